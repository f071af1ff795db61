// "Scale.opt": the 92 lines in the engine's order, a round trip, and the
// faults that stop the reading or the writing.
#include "scale_options.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "text_codec.h"

namespace ambrix {
namespace {

// Checks the file order by comparing pointers, the text form against exact lines, and what stays
// in place when reading or writing fails. Numbered supplies a record whose 92 entries all differ,
// so a swapped or lost line shows. FileLines decodes a written file and cuts the last CR LF before
// splitting, as the split would otherwise yield a 93rd, empty line.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = FromCp932(file.readAll());
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

ScaleOptions Numbered() {
    ScaleOptions record;
    auto entries = ScaleEntriesInFileOrder(record);
    for (int k = 0; k < kScaleOptLines; ++k) {
        ScaleEntry& e = *entries[k];
        // Entry k = 0 starts at 10 / 8 = 1.25 and entry k = 91 at 920 / 8 = 115. Eighths are exact
        // in binary, so the expected texts need no rounding.
        for (int i = 0; i < 6; ++i) e.values[i] = static_cast<float>((k + 1) * 10 + i) / 8.0f;
        e.label = QStringLiteral("行%1").arg(k + 1);
    }
    return record;
}

TEST(ScaleOptions, LinesMeanWhatTheEngineReadsThemAs) {
    ScaleOptions record;
    auto entries = ScaleEntriesInFileOrder(record);
    // Line numbers (from 1) of the first entry of each group.
    EXPECT_EQ(entries[0], &record.airChange[0]);
    EXPECT_EQ(entries[13], &record.airScatter[0]);
    EXPECT_EQ(entries[26], &record.airWindRose[0]);   // line 27: rose maxima
    EXPECT_EQ(entries[39], &record.airHighValue[0]);  // line 40: high-value thresholds
    EXPECT_EQ(entries[51], &record.airHighValue[12]);
    EXPECT_EQ(entries[52], &record.weatherChange[0]);
    EXPECT_EQ(entries[58], &record.noise[0]);
    EXPECT_EQ(entries[64], &record.vibration[0]);
    EXPECT_EQ(entries[65], &record.lowFrequency[0]);
    EXPECT_EQ(entries[66], &record.waterChange[0]);
    EXPECT_EQ(entries[78], &record.waterScatter[0]);
    EXPECT_EQ(entries[90], &record.waterTargets[0]);
    EXPECT_EQ(entries[91], &record.waterTargets[1]);
    // Every entry once, and no spare slot.
    QSet<const ScaleEntry*> seen(entries.begin(), entries.end());
    // Equal pointers collapse in the set, so a size of 92 proves that no entry is listed twice.
    EXPECT_EQ(seen.size(), kScaleOptLines);
    for (const ScaleEntry* spare : {&record.airChange[13], &record.airHighValue[13], &record.weatherChange[6],
                                    &record.noise[6], &record.vibration[1], &record.lowFrequency[1],
                                    &record.waterChange[12], &record.waterTargets[2]}) {
        EXPECT_FALSE(seen.contains(spare));
    }
}

TEST(ScaleOptions, RoundTripOfAll92EntriesWithACommaInALabel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Scale.opt");
    ScaleOptions written = Numbered();
    // The comma stands inside the quotes and must come back as part of the label, not as a field
    // separator.
    written.airWindRose[4].label = QStringLiteral("0.100,  0.020");
    written.noise[5].values = {30.0f, 80.0f, 25.0f, 75.0f, 20.0f, 70.0f};
    // 0.1 and 0.02 have no exact binary form, so they show whether the shortest text is chosen.
    written.airChange[0].values = {0.0f, 0.1f, 0.02f, 0.0f, 0.0f, 0.0f};
    // This slot is not among the 92 entries, so its label must not turn up in the file.
    written.airChange[13].label = "spare";
    ASSERT_TRUE(ScaleOptWriteFile(written, path));

    const QStringList lines = FileLines(path);
    // Ends the test on a wrong count, which keeps the fixed indexes below within the list.
    ASSERT_EQ(lines.size(), kScaleOptLines);
    // Shortest single-precision forms, not the double's expansion.
    EXPECT_EQ(lines[0], QStringLiteral("0,0.1,0.02,0,0,0,\"行1\""));
    // Index 30 is airWindRose[4], as that group starts at 26. Its values are still those of
    // Numbered, from 310 / 8 = 38.75 to 315 / 8 = 39.375.
    EXPECT_EQ(lines[30], QStringLiteral("38.75,38.875,39,39.125,39.25,39.375,\"0.100,  0.020\""));
    // Index 63 is noise[5], as noise starts at 58; its label is still the one from Numbered.
    EXPECT_EQ(lines[63], QStringLiteral("30,80,25,75,20,70,\"行64\""));
    EXPECT_FALSE(lines.join(u'\n').contains("spare"));

    ScaleOptions read;
    read.airChange[13].label = "left alone";
    ASSERT_TRUE(ScaleOptReadFile(read, path));
    auto a = ScaleEntriesInFileOrder(written);
    auto b = ScaleEntriesInFileOrder(read);
    for (int k = 0; k < kScaleOptLines; ++k) {
        EXPECT_EQ(a[k]->values, b[k]->values) << "line " << k + 1;
        EXPECT_EQ(a[k]->label, b[k]->label) << "line " << k + 1;
    }
    EXPECT_EQ(read.airChange[13].label, "left alone");
}

TEST(ScaleOptions, AShortFileLeavesTheRestAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Scale.opt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is complete. The second gives two good numbers before the x, which shows that
    // an entry is not half replaced.
    file.write("1,2,3,0,0,0,\"a\"\r\n.5,1,x,0,0,0,\"b\"\r\n");
    file.close();
    ScaleOptions record = Numbered();
    EXPECT_FALSE(ScaleOptReadFile(record, path));
    EXPECT_EQ(record.airChange[0].values[1], 2.0f);
    EXPECT_EQ(record.airChange[0].label, "a");
    EXPECT_EQ(record.airChange[1].label, QStringLiteral("行2"));  // its line broke off
    // Still 20 / 8 = 2.5, although .5 had been read from the file by then.
    EXPECT_EQ(record.airChange[1].values[0], Numbered().airChange[1].values[0]);
    EXPECT_FALSE(ScaleOptReadFile(record, dir.filePath("missing.opt")));
}

TEST(ScaleOptions, AnUnwritableLabelWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Scale.opt");
    // A good file comes first, so that the refused write has something to leave alone.
    ASSERT_TRUE(ScaleOptWriteFile(Numbered(), path));
    ScaleOptions bad = Numbered();
    // This is the last of the 92 entries: a fault there must hold back the 91 good lines before it
    // too.
    bad.waterTargets[1].label = "a\"b";
    EXPECT_FALSE(ScaleOptWriteFile(bad, path));
    // value(91) gives an empty string if the file is shorter, so the check fails instead of
    // reading outside the list.
    EXPECT_EQ(FileLines(path).value(91), QStringLiteral("115,115.125,115.25,115.375,115.5,115.625,\"行92\""));
}

}  // namespace
}  // namespace ambrix
