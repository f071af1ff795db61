// The report program's page reader on any bytes of a page file.
#include <QByteArray>

#include "draw_page.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    garvel::DrawPage page;
    garvel::ParseDrawPage(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), page);
    garvel::DrawFileText(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
