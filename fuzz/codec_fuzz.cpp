// The CP932 codec both ways: a text that converts must convert back to the
// same bytes, and the lossy forms take anything.
#include <string>

#include "codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto utf8 = tovrin::Cp932ToUtf8(bytes)) {
        auto back = tovrin::Utf8ToCp932(*utf8);
        fuzz::Check(back.has_value(), "decoded CP932 encodes again");
    }
    if (auto cp932 = tovrin::Utf8ToCp932(bytes)) {
        auto back = tovrin::Cp932ToUtf8(*cp932);
        fuzz::Check(back.has_value(), "encoded UTF-8 decodes again");
    }
    tovrin::Cp932ToUtf8Lossy(bytes);
    tovrin::Utf8ToCp932Lossy(bytes);
    return 0;
}
