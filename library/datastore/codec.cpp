// CP932 <-> UTF-8 through iconv. "CP932" rather than "SHIFT_JIS": the NEC and
// IBM extensions and the full-width tilde must survive a round trip.
#include "codec.h"

#include <cerrno>
#include <iconv.h>

namespace tovrin {
namespace {

// iconv handles carry shift state and are not thread-safe, so each thread
// keeps its own pair; they live as long as the thread.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. Each unconvertible sequence is replaced with
    // "?" when lenient, else the conversion fails. skip tells how many input
    // bytes make up the bad character at a given position.
    template <typename Skip>
    std::optional<std::string> Run(std::string_view in, bool lenient, Skip skip) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 3 / 2 + 8);
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (!lenient) return std::nullopt;
            // EILSEQ or EINVAL (a truncated sequence at the end).
            size_t n = skip(std::string_view(src, srcLeft));
            if (n == 0 || n > srcLeft) n = srcLeft;
            src += n;
            srcLeft -= n;
            out.push_back('?');
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t handle_;
};

Converter& ToUtf8() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& ToCp932() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

size_t SkipCp932(std::string_view s) {
    auto c = static_cast<unsigned char>(s[0]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && s.size() >= 2 ? 2 : 1;
}

size_t SkipUtf8(std::string_view s) {
    auto c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Never swallow more than the bytes that really continue the character.
    size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    return ToUtf8().Run(cp932, false, SkipCp932);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return ToCp932().Run(utf8, false, SkipUtf8);
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
    return ToUtf8().Run(cp932, true, SkipCp932).value_or(std::string());
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
    return ToCp932().Run(utf8, true, SkipUtf8).value_or(std::string());
}

}  // namespace tovrin
