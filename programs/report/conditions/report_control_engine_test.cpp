// The conditions window's reader and the listing engine's reader of a
// report definition take the same condition items and lists: a line of
// section C laid out by the authoring rule gives each field to both, and
// every definition of the sample job reads alike in both. Linked with the
// library's internal objects, as the library's own tests are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "job/report_definition.h"
#include "report_control.h"
#include "text_codec.h"

namespace garvel {
namespace {

struct Both {
    ReportControlRecord window;
    std::unique_ptr<tovrin::ScwTables> engine = std::make_unique<tovrin::ScwTables>();
};

bool ReadBoth(const QString& path, Both& both) {
    auto report = std::make_unique<tovrin::ListReport>();
    const bool engine = tovrin::ReadScwFile(std::filesystem::path(path.toStdString()), *both.engine, *report, 1);
    return ReportControlReadFile(path, both.window) && engine;
}

// Offset in columns 1-2, each number right-aligned in two columns from
// column 13 with one blank between.
QString AuthoredLine(const std::array<int, 7>& f) {
    return QString::asprintf("%2d          %2d %2d %2d %2d %2d %2d", f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
}

void ExpectSameItem(const ControlItemRow& w, const tovrin::SelectionNode& e, const std::string& where) {
    EXPECT_EQ(w.FirstPlace, e.offset) << where;
    EXPECT_EQ(w.Kind, e.kind) << where;
    EXPECT_EQ(w.Mode, e.subKind) << where;
    EXPECT_EQ(w.Count, e.count) << where;
    EXPECT_EQ(w.Limit, e.nested) << where;
    EXPECT_EQ(w.Spare, e.list) << where;
    EXPECT_EQ(w.TextList, e.spare) << where;
}

TEST(ReportControlAcrossTheLibrary, AnAuthoredItemLineReadsAlike) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::array<int, 7> lines[] = {
        {0, 1, 1, 10, -1, 0, 0}, {15, 2, 0, 3, -1, 1, 1}, {49, 4, 2, 5, 1, -1, 0},
        {7, 5, 0, 2, -9, 12, 99}, {10, 6, 3, 1, 0, -1, 3}, {3, 3, -1, 0, 99, 98, -9},
    };
    QStringList text{QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"\""), QStringLiteral("* C")};
    for (const auto& f : lines) text << AuthoredLine(f);
    const QString path = dir.filePath(QStringLiteral("T.SCW"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ambrix::ToCp932(text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.close();

    Both both;
    ASSERT_TRUE(ReadBoth(path, both));
    ASSERT_EQ(both.window.ItemLast + 1, static_cast<int>(std::size(lines)));
    ASSERT_EQ(both.engine->nodeCount, static_cast<int>(std::size(lines)));
    for (size_t i = 0; i < std::size(lines); ++i) {
        const ControlItemRow& w = both.window.Items[i];
        EXPECT_EQ(w.FirstPlace, lines[i][0]);
        EXPECT_EQ(w.Kind, lines[i][1]);
        EXPECT_EQ(w.Mode, lines[i][2]);
        EXPECT_EQ(w.Count, lines[i][3]);
        EXPECT_EQ(w.Limit, lines[i][4]);
        EXPECT_EQ(w.Spare, lines[i][5]);
        EXPECT_EQ(w.TextList, lines[i][6]);
        ExpectSameItem(w, both.engine->nodes[i], "line " + std::to_string(i));
    }
}

TEST(ReportControlAcrossTheLibrary, EverySampleDefinitionReadsAlike) {
    const QDir folder(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Window"));
    const QStringList files = folder.entryList({QStringLiteral("*_*.SCW")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const std::string where = name.toStdString();
        Both both;
        ASSERT_TRUE(ReadBoth(folder.filePath(name), both)) << where;
        const ReportControlRecord& w = both.window;
        EXPECT_EQ(w.WindowFound, 1) << where;
        EXPECT_EQ(w.ItemLast + 1, both.engine->nodeCount) << where;
        for (int i = 0; i <= w.ItemLast; ++i)
            ExpectSameItem(w.Items[i], both.engine->nodes[i], where + " item " + std::to_string(i));
        // Each list's number is its line's place, so both readers number it alike.
        for (int k = 0; k < both.engine->nameListCount; ++k) {
            const tovrin::ListSpan span = both.engine->nameLists[k];
            EXPECT_EQ(w.TextLists[k].Count, span.count) << where << " text list " << k;
            // The engine keeps the first bytes of a caption that it holds.
            for (int p = 0; p < span.count; ++p) {
                const QByteArray caption = ambrix::ToCp932(w.TextAt(k, p));
                const QByteArray held(both.engine->NameAt(k, p));
                EXPECT_EQ(held.size(), std::min<qsizetype>(caption.size(), tovrin::kListNameSize - 1)) << where;
                EXPECT_TRUE(caption.startsWith(held)) << where << " list " << k << " name " << p;
            }
        }
        for (int k = 0; k < both.engine->intListCount; ++k) {
            const auto values = both.engine->IntList(k);
            ASSERT_EQ(w.ValueLists[k].Count, static_cast<int>(values.size())) << where << " value list " << k;
            for (size_t p = 0; p < values.size(); ++p)
                EXPECT_EQ(w.ValueLists[k].Values[p], static_cast<float>(values[p])) << where << " list " << k;
        }
        // Every caption an item shows is there.
        for (int i = 0; i <= w.ItemLast; ++i) {
            const ControlItemRow& item = w.Items[i];
            if (item.Kind != kItemCheck && item.Kind != kItemOption && item.Kind != kItemLabel &&
                !(item.Kind == kItemCombo && item.Mode == kComboList))
                continue;
            if (item.Kind == kItemCombo) {
                EXPECT_GT(w.TextLists[item.TextList].Count, 0) << where << " item " << i;
                continue;
            }
            for (int j = 0; j < item.Count; ++j)
                EXPECT_FALSE(w.TextAt(item.TextList, j).isEmpty()) << where << " item " << i << " box " << j;
        }
    }
}

}  // namespace
}  // namespace garvel
