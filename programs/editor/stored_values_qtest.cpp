// The editor changes no stored value that the user did not change, on a
// copy of the sample job, every saved file read back with the tests' own
// reader: a save writes the hours edited (typed, imported, moved by Lock)
// and every other value keeps its bits, whatever the grid shows of it; a
// year of a water station edited item by item; an added instantaneous
// series and the hourly values made from it; a typed water level split
// into its two parts; an import that must be saved; a month only looked at
// and a damaged month file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "edit_target.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "exchange_database.h"
#include "file_dialog.h"
#include "frmFennor.h"
#include "host_bridge.h"
#include "month_grid_model.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::testing::FileBytes;
using ambrix::testing::MonthFile;
using ambrix::testing::ReadMonthFile;
using ambrix::testing::RecordingSink;
using testing::Choice;
using testing::Choose;
using testing::Type;

QString TFile(int year, int month, int station, int kind = 1) {
    return ambrix::DataFileNameGet(year, month, station, kind);
}

QStringList DataFolderNames() { return QDir(ambrix::CurrentJob().dataFolder).entryList(QDir::Files, QDir::Name); }

// A stored cell: item code, day (from 1) and hour (0 to 23).
using Cell = std::tuple<int, int, int>;

// The cells of the codes both readings hold whose values differ.
std::vector<Cell> Changed(const MonthFile& before, const MonthFile& after, int days) {
    std::vector<Cell> cells;
    for (int16_t code : before.codes) {
        if (after.Column(code) < 0) {
            cells.emplace_back(code, 0, 0);  // a column lost is a change too
            continue;
        }
        for (int d = 1; d <= days; ++d)
            for (int h = 0; h < 24; ++h)
                if (before.Value(code, d, h) != after.Value(code, d, h)) cells.emplace_back(code, d, h);
    }
    return cells;
}

// The cells without those of one code (a derived item that follows the
// edited one, at the edited hours).
std::vector<Cell> Without(std::vector<Cell> cells, int code) {
    cells.erase(std::remove_if(cells.begin(), cells.end(), [code](const Cell& c) { return std::get<0>(c) == code; }),
                cells.end());
    return cells;
}

QString CellsText(const std::vector<Cell>& cells) {
    QStringList out;
    for (const auto& [code, day, hour] : cells) {
        if (out.size() == 8) {
            out << QStringLiteral("... %1 in all").arg(cells.size());
            break;
        }
        out << QStringLiteral("%1@%2/%3").arg(code).arg(day).arg(hour);
    }
    return out.join(u' ');
}

// How the water items show in the grid, written down here on their own:
// the items kept in tenths show a tenth of their stored hundredths (or of
// main x factor + second), the two-part items join their parts.
bool Tenths(int item) { return item >= 1001 && item <= 1008 && item != 1006; }
int TwoPartFactor(int item) {
    switch (item) {
    case 1003:
    case 1004:
        return 10;
    case 1005:
        return 100;
    case 1010:
    case 1011:
        return 1000;
    default:
        return 0;
    }
}
// The stored parts of a whole number typed into the grid of a water item.
std::pair<int16_t, int16_t> StoredOfTyped(int item, int typed) {
    const int whole = Tenths(item) ? typed * 10 : typed;
    const int factor = TwoPartFactor(item);
    if (factor == 0) return {static_cast<int16_t>(whole), int16_t{-999}};
    return {static_cast<int16_t>(whole / factor), static_cast<int16_t>(whole % factor)};
}

bool Measurement(int v) { return v >= -990 && v != 991 && v != 992 && v != 993 && v != 999; }

class FakeDialogs : public ambrix::FileDialogs {
public:
    FakeDialogs() { ambrix::SetFileDialogs(this); }
    ~FakeDialogs() override { ambrix::SetFileDialogs(nullptr); }
    std::optional<ambrix::FileDialogAnswer> Show(const ambrix::FileDialogRequest&) override {
        if (files.isEmpty()) return std::nullopt;
        return ambrix::FileDialogAnswer{files.takeFirst(), 0};
    }
    QStringList files;
};

}  // namespace

class StoredValuesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;

    std::unique_ptr<frmFennor> Loaded(const Choice& c) {
        auto w = job->NewWindow();
        w->SetChoiceRunner(Choose(c));
        w->mnuFile_Click(2);
        w->SetChoiceRunner({});
        return w;
    }

private slots:
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
        // The library's own messages reach the user as the program's do.
        ambrix::HostCallbacksRegister();
    }
    void cleanup() {
        SetHostCallbacks(nullptr, nullptr, nullptr);
        job.reset();
    }

    // Station 1 has hourly SO2 but no instantaneous SO2. The third
    // instantaneous value added, one value typed, the hourly values made
    // from the series: only the hour of that value changes.
    void anAddedSeriesNeverReplacesMeasuredHours() {
        const MonthFile june = *ReadMonthFile(2003, 6, 1, 1), july = *ReadMonthFile(2003, 7, 1, 1);
        QVERIFY(june.Column(661) < 0);
        QVERIFY(*june.Value(1, 10, 5) != 10);
        RecordingSink sink;
        sink.answers = {MessageAnswer::Yes};  // add the item
        auto w = Loaded(Choice{1, 2003, 6, 1, {}, 3});
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kAddItemQuestion);
        QCOMPARE(int(ItemCodeMake(-1, -1, -1)), 661);
        QCOMPARE(int(w->MonRow), 30);
        for (int d = 1; d <= 30; ++d)
            for (int c = 1; c <= 24; ++c) QCOMPARE(w->grid()->table().Text(c, d), QStringLiteral("-999"));
        QCOMPARE(w->MonthCheck().count, 0);

        Type(*w, 5, 10, QStringLiteral("10"));  // 10 June, hour 5
        sink.answers = {MessageAnswer::Yes};    // make the hourly values
        QVERIFY(w->FileSave());
        QCOMPARE(sink.shown.last().text, text::kHourlyQuestion);

        const MonthFile saved = *ReadMonthFile(2003, 6, 1, 1);
        // The hour's only instantaneous value is 10: so is its mean.
        QCOMPARE(CellsText(Changed(june, saved, 30)), QStringLiteral("1@10/5"));
        QCOMPARE(int(*saved.Value(1, 10, 5)), 10);
        for (int k = 1; k <= 12; ++k) {
            const auto code = static_cast<int16_t>(600 + 30 * (k - 1) + 1);
            for (int d = 1; d <= 30; ++d)
                for (int h = 0; h < 24; ++h)
                    QCOMPARE(int(*saved.Value(code, d, h)), code == 661 && d == 10 && h == 5 ? 10 : -999);
        }
        // Hour 24 of 30 June is 1 July 00:00: kept, like every July value.
        QCOMPARE(CellsText(Changed(july, *ReadMonthFile(2003, 7, 1, 1), 31)), QString());
    }

    // The water items kept in tenths show one digit less than they store: a
    // save writes the typed hour as the grid shows it and nothing else.
    void aMonthInTenthsKeepsEveryDigit_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("typed");
        QTest::newRow("pH") << 1001 << 74;
        QTest::newRow("DO") << 1002 << 80;
        QTest::newRow("conductivity, two parts") << 1005 << 231;
        QTest::newRow("BOD") << 1007 << 17;
        QTest::newRow("COD") << 1008 << 25;
    }
    void aMonthInTenthsKeepsEveryDigit() {
        QFETCH(int, item);
        QFETCH(int, typed);
        const MonthFile before = *ReadMonthFile(2003, 6, 3, 1);
        RecordingSink sink;
        auto w = Loaded(Choice{3, 2003, 6, static_cast<int16_t>(item), {}, 0});
        QCOMPARE(int(w->MonRow), 30);
        Type(*w, 1, 1, QString::number(typed));
        QCOMPARE(w->grid()->table().Text(1, 1), QString::number(typed));
        QVERIFY(w->FileSave());
        QVERIFY(sink.shown.isEmpty());
        const MonthFile after = *ReadMonthFile(2003, 6, 3, 1);
        const auto [main, second] = StoredOfTyped(item, typed);
        QCOMPARE(int(*after.Value(static_cast<int16_t>(item), 1, 0)), int(main));
        std::vector<Cell> expected;
        if (*before.Value(static_cast<int16_t>(item), 1, 0) != main) expected.emplace_back(item, 1, 0);
        if (TwoPartFactor(item) != 0) {
            QCOMPARE(int(*after.Value(static_cast<int16_t>(-item), 1, 0)), int(second));
            if (*before.Value(static_cast<int16_t>(-item), 1, 0) != second) expected.emplace_back(-item, 1, 0);
        }
        std::sort(expected.begin(), expected.end(), [](const Cell& a, const Cell& b) {
            return std::get<0>(a) > std::get<0>(b);  // the file's column order: the item before its second part
        });
        QCOMPARE(CellsText(Changed(before, after, 30)), CellsText(expected));
    }

    // Lock moves stored values, not the grid's shorter numbers, to an item
    // kept in the same units; to an item kept in others, the numbers the
    // grid shows.
    void aLockMovesStoredValuesAsTheyAre() {
        const MonthFile june = *ReadMonthFile(2003, 6, 3, 1), july = *ReadMonthFile(2003, 7, 3, 1);
        RecordingSink sink;
        auto w = Loaded(Choice{3, 2003, 6, 1001, {}, 0});
        const QString shownDay2Hour3 = w->grid()->table().Text(4, 2);
        w->SetChoiceRunner(Choose(Choice{3, 2003, 7, 1002, {}, 0}));  // DO, kept like pH
        w->mnuEdit_Click(2);
        QCOMPARE(int(w->MonRow), 31);
        QVERIFY(w->FileSave());
        const MonthFile saved = *ReadMonthFile(2003, 7, 3, 1);
        for (int d = 1; d <= 31; ++d)
            for (int h = 0; h < 24; ++h)
                QCOMPARE(*saved.Value(1002, d, h), d <= 30 ? *june.Value(1001, d, h) : int16_t{-999});
        QCOMPARE(CellsText(Without(Changed(july, saved, 31), 1002)), QString());

        // Water temperature shows its stored tenths of a degree as they are:
        // the grid's pH number is what it takes.
        w->SetChoiceRunner(Choose(Choice{3, 2003, 8, 1009, {}, 0}));
        w->mnuEdit_Click(2);
        QVERIFY(w->FileSave());
        QCOMPARE(QString::number(*ReadMonthFile(2003, 8, 3, 1)->Value(1009, 2, 3)), shownDay2Hour3);
    }

    // Every item of the twelve month files of station 3's fiscal year 2003:
    // loaded, one hour typed, saved. That hour takes what was typed and
    // every other stored value of the file keeps its bits.
    void everyItemOfAYearRoundTrips() {
        RecordingSink sink;
        auto w = job->NewWindow();
        int edits = 0;
        for (QDate month(2003, 4, 1); month <= QDate(2004, 3, 1); month = month.addMonths(1)) {
            const MonthFile start = *ReadMonthFile(month.year(), month.month(), 3, 1);
            for (int16_t code : start.codes) {
                if (code < 0) continue;
                // The list item and instantaneous number of a stored code.
                const int item = code < 1020 ? code : 1000 + (code - 1000) % 20;
                const int inst = code < 1020 ? 0 : (code - 1000) / 20;
                const QString where = QStringLiteral("%1/%2 code %3").arg(month.year()).arg(month.month()).arg(code);
                const MonthFile before = *ReadMonthFile(month.year(), month.month(), 3, 1);
                const QByteArray next = FileBytes(TFile(month.addMonths(1).year(), month.addMonths(1).month(), 3));
                w->SetChoiceRunner(Choose(Choice{3, month.year(), month.month(), static_cast<int16_t>(item), {}, inst}));
                w->mnuFile_Click(2);
                QVERIFY2(int(ItemCodeMake(-1, -1, -1)) == code, qPrintable(where));
                QVERIFY2(sink.shown.isEmpty(), qPrintable(where));
                // Day 2, hour 2: one more than shown, or 5 for an hour
                // without a measurement.
                const int shown = w->grid()->table().Text(3, 2).toInt();
                const int typed = Measurement(*before.Value(code, 2, 2)) ? shown + 1 : 5;
                Type(*w, 3, 2, QString::number(typed));
                if (inst > 0) sink.answers = {MessageAnswer::No};  // no hourly values made
                QVERIFY2(w->FileSave(), qPrintable(where));
                sink.shown.clear();

                const MonthFile after = *ReadMonthFile(month.year(), month.month(), 3, 1);
                const auto [main, second] = StoredOfTyped(item, typed);
                QVERIFY2(*after.Value(code, 2, 2) == main, qPrintable(where));
                std::vector<Cell> changed = Changed(before, after, month.daysInMonth());
                const int factor = TwoPartFactor(item);
                if (factor != 0) QVERIFY2(*after.Value(static_cast<int16_t>(-code), 2, 2) == second, qPrintable(where));
                changed.erase(std::remove_if(changed.begin(), changed.end(),
                                             [&](const Cell& c) {
                                                 return std::get<1>(c) == 2 && std::get<2>(c) == 2 &&
                                                        (std::get<0>(c) == code || (factor && std::get<0>(c) == -code));
                                             }),
                              changed.end());
                QVERIFY2(changed.empty(), qPrintable(where + u' ' + CellsText(changed)));
                QVERIFY2(FileBytes(TFile(month.addMonths(1).year(), month.addMonths(1).month(), 3)) == next,
                         qPrintable(where));
                ++edits;
            }
        }
        QVERIFY(edits >= 12 * 24);  // every hourly item and every instantaneous series
    }

    // An import of the displayed item is an edit: its hours turn red, the
    // month is marked edited and closing asks to save it, edits typed before
    // it included.
    void anImportIsAnEditToSave() {
        RecordingSink sink;
        FakeDialogs dialogs;
        QTemporaryDir out;
        auto w = Loaded(Choice{1, 2003, 4, 4, {}, 0});
        const MonthFile before = *ReadMonthFile(2003, 4, 1, 1);
        // A database with two hours other than stored: 5 April hour 4 and
        // 10 April hour 8 (memory's hour i stands at i hours after the
        // month's first midnight).
        const MonthValues stored = MonthData();
        const QString path = out.filePath(QStringLiteral("two hours.MDB"));
        const struct {
            int day, hour, index, added;
        } rows[2] = {{5, 3, 4 * 24 + 3, 11}, {10, 7, 9 * 24 + 7, 22}};
        for (int r = 0; r < 2; ++r) {
            DataKey key = MonthKey(1, QDate(2003, 4, rows[r].day));
            key.startDay = static_cast<int16_t>(rows[r].day);
            key.startHour = static_cast<int16_t>(rows[r].hour);
            const int16_t value = static_cast<int16_t>(stored[static_cast<size_t>(rows[r].index)] + rows[r].added);
            QVERIFY(MdbDataWrite(key, 4, 1, &value, path, r));
        }

        Type(*w, 12, 3, QStringLiteral("33"));  // typed before the import
        dialogs.files = {path};
        w->mnuFile_Click(5);
        QCOMPARE(sink.shown.last().text, text::kDone);
        QCOMPARE(int(w->EditFlag), 1);
        QCOMPARE(w->grid()->table().Text(4, 5), QString::number(stored[4 * 24 + 3] + 11));
        const QColor red(255, 0, 0);
        QCOMPARE(w->grid()->CellColor(4, 5), red);
        QCOMPARE(w->grid()->CellColor(8, 10), red);
        QCOMPARE(w->grid()->CellColor(12, 3), red);
        QCOMPARE(w->grid()->CellColor(5, 5), QColor(Qt::black));
        QCOMPARE(w->grid()->table().Text(12, 3), QStringLiteral("33"));

        sink.shown.clear();
        sink.answers = {MessageAnswer::Yes, MessageAnswer::Yes};  // end the program, save first
        QVERIFY(w->close());
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[1].text, text::kSaveQuestion);
        const MonthFile after = *ReadMonthFile(2003, 4, 1, 1);
        // Display hour h of day d is record h of that day; NOx (5) follows
        // NO2 at those hours and nowhere else.
        const std::vector<Cell> changed = Changed(before, after, 30);
        QCOMPARE(CellsText(Without(changed, 5)), CellsText({{4, 3, 12}, {4, 5, 4}, {4, 10, 8}}));
        for (const Cell& c : changed) {
            const int day = std::get<1>(c), hour = std::get<2>(c);
            QVERIFY((day == 3 && hour == 12) || (day == 5 && hour == 4) || (day == 10 && hour == 8));
        }
        QCOMPARE(int(*after.Value(4, 3, 12)), 33);
        QCOMPARE(int(*after.Value(4, 5, 4)), stored[4 * 24 + 3] + 11);
        QCOMPARE(int(*after.Value(4, 10, 8)), stored[9 * 24 + 7] + 22);
    }

    // A fraction typed into water level is rounded to the item's step and
    // then split: 1999.6 is 2000 (main 2, second 0), 999.5 is 1000.
    void aTypedWaterLevelIsRoundedBeforeItIsSplit() {
        RecordingSink sink;
        auto w = Loaded(Choice{3, 2003, 6, 1010, {}, 0});
        Type(*w, 1, 1, QStringLiteral("1999.6"));
        Type(*w, 2, 1, QStringLiteral("999.5"));
        Type(*w, 3, 1, QStringLiteral("-12.5"));
        QCOMPARE(w->grid()->table().Text(1, 1), QStringLiteral("2000"));
        QCOMPARE(w->grid()->table().Text(2, 1), QStringLiteral("1000"));
        QCOMPARE(w->grid()->table().Text(3, 1), QStringLiteral("-12"));
        QVERIFY(w->FileSave());
        const MonthFile saved = *ReadMonthFile(2003, 6, 3, 1);
        const int expected[3][2] = {{2, 0}, {1, 0}, {0, -12}};
        for (int h = 0; h < 3; ++h) {
            QCOMPARE(int(*saved.Value(1010, 1, h)), expected[h][0]);
            QCOMPARE(int(*saved.Value(-1010, 1, h)), expected[h][1]);
        }
    }

    // A month without data only looked at makes no file; the first save
    // into it makes that month's file alone, with the item it needs.
    void aMonthOnlyLookedAtMakesNoFile() {
        RecordingSink sink;
        const QStringList files = DataFolderNames();
        QVERIFY(!QFile::exists(TFile(2009, 3, 1)) && !QFile::exists(TFile(2009, 3, 1, 0)));
        auto w = Loaded(Choice{1, 2009, 4, 4, {}, 0});
        QCOMPARE(int(w->MonRow), 30);
        QCOMPARE(w->grid()->table().Text(7, 7), QStringLiteral("-999"));
        QCOMPARE(DataFolderNames(), files);
        QVERIFY(sink.shown.isEmpty());

        Type(*w, 7, 7, QStringLiteral("12"));
        QVERIFY(w->FileSave());
        QCOMPARE(int(*ReadMonthFile(2009, 4, 1, 1)->Value(4, 7, 7)), 12);
        QStringList made = files;
        made << QFileInfo(TFile(2009, 4, 1)).fileName();
        made.sort();
        QCOMPARE(DataFolderNames(), made);  // not May's

        // An instantaneous series the new file's default items lack: no
        // question while nothing is saved, the series added by the save.
        w->SetChoiceRunner(Choose(Choice{1, 2009, 6, 1, {}, 3}));
        w->mnuFile_Click(2);
        QVERIFY(sink.shown.isEmpty());
        QVERIFY(!QFile::exists(TFile(2009, 6, 1)));
        Type(*w, 2, 2, QStringLiteral("7"));
        sink.answers = {MessageAnswer::No};
        QVERIFY(w->FileSave());
        QCOMPARE(int(*ReadMonthFile(2009, 6, 1, 1)->Value(661, 2, 2)), 7);

        // A month with a preliminary file only shows that file; a save makes
        // the confirmed file from it with the typed hour alone different.
        QVERIFY(QFile::remove(TFile(2003, 8, 1)));
        const MonthFile preliminary = *ReadMonthFile(2003, 8, 1, 0);
        w->SetChoiceRunner(Choose(Choice{1, 2003, 8, 4, {}, 0}));
        w->mnuFile_Click(2);
        QVERIFY(!QFile::exists(TFile(2003, 8, 1)));
        QCOMPARE(w->grid()->table().Text(5, 6), QString::number(*preliminary.Value(4, 6, 5)));
        Type(*w, 5, 6, QString::number(*preliminary.Value(4, 6, 5) + 1));
        QVERIFY(w->FileSave());
        const MonthFile made8 = *ReadMonthFile(2003, 8, 1, 1);
        const std::vector<Cell> changed = Changed(preliminary, made8, 31);
        QCOMPARE(CellsText(Without(changed, 5)), CellsText({{4, 6, 5}}));
        QVERIFY(Without(changed, 4).size() <= 1);
    }

    // A damaged month file is named as damaged; nothing that would write
    // to it is offered, and it stays as it is.
    void aDamagedMonthFileIsNamedAndKept_data() {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("cut short") << true;
        QTest::newRow("item count 0x7FFF") << false;
    }
    void aDamagedMonthFileIsNamedAndKept() {
        QFETCH(bool, truncated);
        const QString t = TFile(2003, 4, 1);
        QByteArray damaged = FileBytes(t);
        if (truncated) {
            damaged.truncate(damaged.size() / 2);
        } else {
            damaged[0] = '\xff';
            damaged[1] = '\x7f';
        }
        QVERIFY(ambrix::testing::WriteBytes(t, damaged));
        const QStringList files = DataFolderNames();
        RecordingSink sink;
        sink.answers = {MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::Yes};
        frmDataChoice d;
        testing::Fill(d, Choice{1, 2003, 4, 4, {}, 0});
        d.cmdOKCancel_Click(0);
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(!sink.shown.isEmpty());
        QCOMPARE(sink.shown.last().text, text::kMonthFileDamaged + u'\n' + t);
        for (const auto& shown : sink.shown) QVERIFY(shown.text != text::kAddItemQuestion);
        QCOMPARE(FileBytes(t), damaged);
        QCOMPARE(DataFolderNames(), files);

        // A month damaged after it was chosen is named when it is read.
        sink.shown.clear();
        EditTarget().StationNo = 1;
        EditTarget().Month = QDate(2003, 4, 1);
        EditTarget().Item = 4;
        auto w = job->NewWindow();
        QVERIFY(!w->MonthLoad());
        QCOMPARE(sink.shown.last().text, text::kMonthFileDamaged + u'\n' + t);
        QCOMPARE(int(w->MonRow), 0);
        QCOMPARE(FileBytes(t), damaged);
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::StoredValuesTest)
#include "stored_values_qtest.moc"
