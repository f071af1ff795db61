// The programs' reader of one block of the standard-value table ("Road.tbt")
// for every category letter and the codes the input names.
#include "program_fuzz_support.h"
#include "road_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("Road.tbt", data, size);
    const auto picked = static_cast<qint16>(fuzz::Pick(data, size, 100));
    for (char16_t kind : u"ANCVSWE") {
        if (kind == 0) break;
        for (qint16 code : {qint16(0), qint16(1), picked}) {
            qint16 count = 0;
            qint16 second = 0;
            QStringList names;
            ambrix::RoadTableReadFile(folder + QStringLiteral("Road.tbt"), QChar(kind), code, count, second, names);
            fuzz::Check(count >= 0 && names.size() >= (count > 0 ? count + 1 : 0), "names fewer than the rows");
        }
    }
    return 0;
}
