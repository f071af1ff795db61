// The report program's reader of the scale choices ("Scale.tbt") and the
// labels of what it read, for the codes of every scale page.
#include "program_fuzz_support.h"
#include "scale_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("Scale.tbt", data, size);
    const qint32 picked = static_cast<qint32>(fuzz::Pick(data, size, 1300));
    auto table = std::make_unique<garvel::ScaleChoiceTable>();
    for (qint32 code : {qint32(0), qint32(5), qint32(14), qint32(300), qint32(1005), picked}) {
        if (!garvel::ScaleTableReadFile(code, *table, folder + QStringLiteral("Scale.tbt"))) continue;
        fuzz::Check(table->Count >= 0 && table->Count <= garvel::kMaxScaleChoices, "choice count out of range");
        for (int c = 1; c <= table->Count; ++c)
            (void)garvel::ScaleLabel(code, table->Choices[static_cast<size_t>(c)].values);
    }
    return 0;
}
