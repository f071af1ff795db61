// The library's page writer and the report program's page reader as a
// pair: whatever records the engine writes, the page reads back whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <vector>

#include "atomic_file.h"
#include "draw/draw_file.h"
#include "draw/page_format_settings.h"
#include "draw_page.h"
#include "fuzz_support.h"

// Plays the input as a script of at most 64 record writes on one page, closes the page and parses
// the file with the report program's reader. The writer and the page format keep their state
// between calls, so both are reset before the page is begun. The run stops if the parse fails or
// the page does not count as complete. Pages are deleted last, once the reader has seen them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    FuzzedDataProvider in(data, size);
    tovrin::DrawWriter() = tovrin::DrawWriterState{};
    tovrin::ResetPageFormat();
    if (tovrin::BeginDrawFile(in.ConsumeIntegralInRange(0, 1), in.ConsumeIntegralInRange(0, 2)) != 0) return 0;
    auto coordinate = [&] { return in.ConsumeFloatingPointInRange(-500.0, 500.0); };
    int written = 0;
    // An input that ends in the middle of a record still yields a full one, because the provider
    // then returns the lower bound of each range, such as -500 for a coordinate.
    while (in.remaining_bytes() > 0 && written < 64) {
        ++written;
        switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            // Separate declarations fix the order in which the values are taken from the input.
            const double x = coordinate(), y = coordinate();
            const int32_t kind = in.ConsumeIntegralInRange(0, 6);
            const std::string text = in.ConsumeRandomLengthString(40);
            tovrin::WriteTX(x, y, text, kind, in.ConsumeIntegralInRange(0, 3));
            break;
        }
        case 1:
            tovrin::WriteLN(coordinate(), coordinate(), coordinate(), coordinate(), in.ConsumeIntegralInRange(0, 20));
            break;
        case 2:
            tovrin::WriteCR(coordinate(), coordinate(), coordinate(), in.ConsumeIntegralInRange(0, 20));
            break;
        case 3: {
            std::vector<double> xs, ys;
            // Both lists get the same length, and 0 gives a shape without points.
            const int n = in.ConsumeIntegralInRange(0, 8);
            for (int k = 0; k < n; ++k) {
                xs.push_back(coordinate());
                ys.push_back(coordinate());
            }
            tovrin::WriteRE(xs, ys, in.ConsumeIntegralInRange(-1, 9), in.ConsumeIntegralInRange(-1, 9));
            break;
        }
        case 4:
            tovrin::WriteSizeMode(in.ConsumeIntegralInRange(0, 3));
            break;
        case 5:
            tovrin::WriteExportType(in.ConsumeIntegralInRange(0, 9));
            break;
        default:
            tovrin::WriteFT(in.ConsumeIntegral<uint32_t>(), in.ConsumeIntegralInRange(-9, 99),
                            in.ConsumeIntegralInRange(-9, 99), in.ConsumeRandomLengthString(32));
            break;
        }
    }
    tovrin::CloseDrawFile();
    std::string bytes;
    if (tovrin::ReadWholeFile(tovrin::DrawPagePath(1), bytes)) {
        garvel::DrawPage page;
        const bool read = garvel::ParseDrawPage(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), page);
        // Printed before the check, which aborts the process and would lose the page text.
        if (!read || !page.complete())
            std::fprintf(stderr, "line %d: %s\n%s\n", page.errorLine, qPrintable(page.error), bytes.c_str());
        fuzz::Check(read && page.complete(), "a page the engine wrote reads back whole");
    }
    tovrin::DeleteDrawPages();
    return 0;
}
