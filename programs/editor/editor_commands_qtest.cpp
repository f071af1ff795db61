// The editor's commands on a copy of the sample job: the choice of the data
// (station, month, item codes, preparing the confirmed file), load, edit,
// save and reload checked against the data files' bytes, a save that cannot
// write, Lock, the hourly values of an instantaneous series, back-up and
// restore.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "edit_target.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "file_dialog.h"
#include "frmDataChoice.h"
#include "frmFennor.h"
#include "item_list.h"
#include "month_grid_model.h"
#include "registry_settings.h"
#include "started_programs.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::testing::FileBytes;
using ambrix::testing::MonthFile;
using ambrix::testing::ReadMonthFile;
using ambrix::testing::RecordingSink;
using testing::Cancel;
using testing::Choice;
using testing::Choose;
using testing::Fill;
using testing::Type;

QString TFile(int year, int month, int station, int kind = 1) { return ambrix::DataFileNameGet(year, month, station, kind); }

// The bytes of every file of the data folder.
QMap<QString, QByteArray> DataFolderBytes() {
    QMap<QString, QByteArray> files;
    const QDir dir(ambrix::CurrentJob().dataFolder);
    for (const QString& name : dir.entryList(QDir::Files)) files[name] = FileBytes(dir.filePath(name));
    return files;
}

// Byte offset of a stored value in a month file.
qsizetype ValueOffset(const MonthFile& m, int16_t code, int day, int hour) {
    const qsizetype count = static_cast<qsizetype>(m.codes.size());
    return 2 + 2 * count + ((static_cast<qsizetype>(day) - 1) * 24 + hour) * 2 * count + 2 * m.Column(code);
}

class FakeDialogs : public ambrix::FileDialogs, public ambrix::FolderDialogs {
public:
    FakeDialogs() {
        ambrix::SetFileDialogs(this);
        ambrix::SetFolderDialogs(this);
    }
    ~FakeDialogs() override {
        ambrix::SetFileDialogs(nullptr);
        ambrix::SetFolderDialogs(nullptr);
    }
    std::optional<ambrix::FileDialogAnswer> Show(const ambrix::FileDialogRequest& request) override {
        requests.append(request);
        if (files.isEmpty()) return std::nullopt;
        return ambrix::FileDialogAnswer{files.takeFirst(), 0};
    }
    QString Pick(const QString&, const QString&, QWidget*) override { return folder; }
    QStringList files;  // one dialog result each
    QString folder;
    QList<ambrix::FileDialogRequest> requests;
};

QString Several(const QString& folder, const QStringList& names) {
    QString s = folder;
    for (const QString& n : names) s += QChar(u'\0') + n;
    return s;
}

}  // namespace

class EditorCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;

    std::unique_ptr<frmFennor> NewWindow() { return job->NewWindow(); }

    // A window with the choice loaded through the File menu.
    std::unique_ptr<frmFennor> Loaded(const Choice& c) {
        auto w = NewWindow();
        w->SetChoiceRunner(Choose(c));
        w->mnuFile_Click(2);
        w->SetChoiceRunner({});
        return w;
    }

private slots:
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
        EditTarget().Month = QDate(2009, 4, 1);
        EditTarget().InstCount = 3;
    }
    void cleanup() { job.reset(); }

    // The stored codes of a choice, the group it puts the dialog in, and its
    // largest instantaneous count.
    void theChoiceComposesTheStoredCode_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("inst");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("twoPart");
        QTest::newRow("SO2 hourly") << 1 << "" << 0 << 1 << 0 << 12 << 0;
        QTest::newRow("SO2 third instantaneous") << 1 << "" << 3 << 661 << 0 << 12 << 0;
        QTest::newRow("noise 1 L5 hourly") << 33 << "L5" << 0 << 31 << 1 << 6 << 0;
        QTest::newRow("noise 1 L5 sixth") << 33 << "L5" << 6 << 91 << 1 << 6 << 0;
        QTest::newRow("noise 2 L50 second") << 133 << "L50" << 2 << 153 << 1 << 6 << 0;
        QTest::newRow("vibration L10 hourly") << 533 << "L10" << 0 << 532 << 2 << 6 << 0;
        QTest::newRow("low frequency Leq") << 333 << "Leq" << 0 << 338 << 3 << 6 << 0;
        QTest::newRow("water level, two parts") << 1010 << "" << 0 << 1010 << 4 << 12 << 1;
    }
    void theChoiceComposesTheStoredCode() {
        QFETCH(int, item);
        QFETCH(QString, sub);
        QFETCH(int, inst);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(int, maximum);
        QFETCH(int, twoPart);
        RecordingSink sink;
        sink.answers = {MessageAnswer::Yes, MessageAnswer::Yes};  // add a missing item
        frmDataChoice d;
        Fill(d, Choice{1, 2003, 5, static_cast<int16_t>(item), sub, inst});
        QCOMPARE(d.itemGroup(), group);
        QCOMPARE(d.instantMaximum(), maximum);
        QCOMPARE(d.csbItemName2()->isHidden(), sub.isEmpty());
        d.cmdOKCancel_Click(0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(int(ItemCodeMake(-1, -1, -1)), code);
        QCOMPARE(int(EditTarget().TwoPart), twoPart);
        QCOMPARE(int(EditTarget().InstCount), inst);
        QCOMPARE(EditTarget().Month, QDate(2003, 5, 1));
        const auto file = ReadMonthFile(2003, 5, 1, 1);
        QVERIFY(file && file->Column(static_cast<int16_t>(code)) >= 0);
    }

    // What OK refuses keeps the dialog open and the target as it was.
    void okRefusesAnIncompleteChoice() {
        const ambrix::StationEntry& water = ambrix::Stations().records[3];
        QVERIFY(water.measureStart.isValid());
        const QDate start = water.measureStart.date();
        const QDate before = QDate(start.year(), start.month(), 1).addMonths(-1);
        struct Case {
            const char* why;
            Choice choice;
            bool noStation;
            QString message;
        };
        const Case cases[] = {
            {"no station", Choice{}, true, text::kNoStationChosen},
            {"the month before the measurements", Choice{3, before.year(), before.month(), 1009, {}, 0}, false,
             text::kBeforeStart + QStringLiteral("\n\n'") + water.name() + text::kBeforeStartName +
                 start.toString(QStringLiteral("yyyy/MM/dd")) + text::kBeforeStartEnd},
            {"seven noise instantaneous values", Choice{2, 2003, 5, 33, QStringLiteral("L5"), 7}, false,
             text::kInstCountRange.arg(6)},
            {"thirteen air instantaneous values", Choice{1, 2003, 5, 10, {}, 13}, false, text::kInstCountRange.arg(12)},
        };
        for (const Case& c : cases) {
            EditTarget().StationNo = 0;
            RecordingSink sink;
            frmDataChoice d;
            Fill(d, c.choice);
            if (c.noStation) d.csbStaName()->setCurrentIndex(0);
            d.cmdOKCancel_Click(0);
            QVERIFY2(d.result() != QDialog::Accepted, c.why);
            QCOMPARE(sink.shown.size(), 1);
            QCOMPARE(sink.shown[0].text, c.message);
            QCOMPARE(int(EditTarget().StationNo), 0);
        }
        // The month of the first measurements is accepted.
        RecordingSink sink;
        frmDataChoice d;
        Fill(d, Choice{3, start.year(), start.month(), 1009, {}, 0});
        d.cmdOKCancel_Click(0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(int(EditTarget().StationNo), 3);
    }

    // The dialog offers the previous choice again; month 13 rolls over.
    void theDialogOffersThePreviousTarget() {
        EditTarget().StationNo = 2;
        EditTarget().Month = QDate(2004, 12, 1);
        EditTarget().Item = 133;
        EditTarget().SubItemName = QStringLiteral("L50");
        EditTarget().InstCount = 4;
        frmDataChoice d;
        QCOMPARE(d.csbStaName()->currentData().toInt(), 2);
        QCOMPARE(d.csbItemName()->currentData().toInt(), 133);
        QCOMPARE(d.csbItemName2()->currentText(), QStringLiteral("L50"));
        QCOMPARE(d.txtItemName()->text(), QStringLiteral("4"));
        QCOMPARE(d.lblAutoDataSet()->text(), text::kGroupNoise);
        d.updDate(1, true)->click();
        QCOMPARE(d.txtDate(0)->text(), QStringLiteral("2005"));
        QCOMPARE(d.txtDate(1)->text(), QStringLiteral("1"));

        EditTarget() = EditTargetRecord();
        frmDataChoice fresh;
        QCOMPARE(fresh.csbStaName()->currentIndex(), 1);
        QCOMPARE(fresh.csbItemName()->currentText(), QStringLiteral("一酸化窒素"));
    }

    // A box left with a text that is no number gets its text back; a month
    // beyond 12 rolls into the next year.
    void theDateBoxesRefuseTextAndRollOver() {
        RecordingSink sink;
        frmDataChoice d;
        auto leave = [](QLineEdit* box, const QString& typed) {
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(box, &in);
            box->setText(typed);
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(box, &out);
        };
        d.txtDate(0)->setText(QStringLiteral("2009"));
        leave(d.txtDate(1), QStringLiteral("13"));
        QCOMPARE(d.txtDate(0)->text(), QStringLiteral("2010"));
        QCOMPARE(d.txtDate(1)->text(), QStringLiteral("1"));
        QVERIFY(sink.shown.isEmpty());
        leave(d.txtDate(0), QStringLiteral("20x0"));
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kBadInput);
        QCOMPARE(d.txtDate(0)->text(), QStringLiteral("2010"));
        d.txtItemName()->setEnabled(true);
        leave(d.txtItemName(), QStringLiteral("abc"));
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(d.txtItemName()->text(), QStringLiteral("3"));
    }

    // A newer preliminary file replaces the chosen month's confirmed file
    // only, after asking, and the replaced file stays as the backup.
    void aPullReplacesOnlyTheChosenMonth() {
        const QString t = TFile(2003, 5, 1), r = TFile(2003, 5, 1, 0), k = TFile(2003, 5, 1, 999);
        QByteArray newer = FileBytes(r);
        const MonthFile parsed = *MonthFile::Read(r);
        const qsizetype at = ValueOffset(parsed, 10, 3, 4);
        newer[at] = 0x2A;  // the preliminary data differ from the confirmed
        newer[at + 1] = 0;
        QVERIFY(ambrix::testing::WriteBytes(r, newer));
        QFile(r).setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
        const QByteArray oldT = FileBytes(t);
        auto before = DataFolderBytes();

        {   // No: nothing changes.
            RecordingSink sink;
            sink.answers = {MessageAnswer::No};
            frmDataChoice d;
            Fill(d, Choice{1, 2003, 5, 10, {}, 0});
            d.cmdOKCancel_Click(0);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(sink.shown.size(), 1);
            QCOMPARE(sink.shown[0].text, text::kPullQuestion);
            QCOMPARE(DataFolderBytes(), before);
        }
        RecordingSink sink;
        sink.answers = {MessageAnswer::Yes};
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        QCOMPARE(FileBytes(t), newer);
        QCOMPARE(FileBytes(k), oldT);
        QCOMPARE(w->grid()->table().Text(4, 3), QStringLiteral("42"));  // column h is hour h
        auto after = DataFolderBytes();
        after.remove(QFileInfo(t).fileName());
        after.remove(QFileInfo(k).fileName());
        before.remove(QFileInfo(t).fileName());
        QCOMPARE(after, before);  // June and every other month untouched
    }

    // A confirmed file without the item: No keeps the dialog open, Yes adds
    // the item and the month loads with every hour missing.
    void aMissingItemIsAddedOnlyWhenTheUserAgrees() {
        const QString t = TFile(2003, 5, 1);
        const QByteArray oldT = FileBytes(t);
        {
            RecordingSink sink;
            sink.answers = {MessageAnswer::No};
            frmDataChoice d;
            Fill(d, Choice{1, 2003, 5, 2, {}, 0});
            d.cmdOKCancel_Click(0);
            QVERIFY(d.result() != QDialog::Accepted);
            QCOMPARE(sink.shown.size(), 1);
            QCOMPARE(sink.shown[0].text, text::kAddItemQuestion);
            QCOMPARE(FileBytes(t), oldT);
        }
        RecordingSink sink;
        sink.answers = {MessageAnswer::Yes};
        auto w = Loaded(Choice{1, 2003, 5, 2, {}, 0});
        QCOMPARE(w->MonRow, 31);
        QVERIFY(ReadMonthFile(2003, 5, 1, 1)->Column(2) >= 0);
        QCOMPARE(FileBytes(TFile(2003, 5, 1, 999)), oldT);
        for (int d = 1; d <= 31; ++d)
            for (int c = 1; c <= 24; ++c) QCOMPARE(int(MonthData()[static_cast<size_t>((d - 1) * 24 + c - 1)]), -999);
    }

    // Load, edit, save and reload: the edited hours come back, and nothing
    // else of any data file has changed by a byte.
    void anEditSavedComesBackAndNothingElseChanges() {
        RecordingSink sink;
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        QCOMPARE(w->MonRow, 31);
        QVERIFY(!w->mnuFile(3)->isEnabled() == false);
        const auto before = DataFolderBytes();
        const MonthFile may = *ReadMonthFile(2003, 5, 1, 1);
        Type(*w, 5, 10, QStringLiteral("77"));    // day 10, hour 5
        Type(*w, 1, 31, QStringLiteral("78"));    // day 31, hour 1
        Type(*w, 12, 2, QString());               // day 2, hour 12: missing
        QCOMPARE(w->EditFlag, 1);
        QVERIFY(w->FileSave());
        QCOMPARE(w->EditFlag, 0);
        QVERIFY(sink.shown.isEmpty());

        auto again = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        QCOMPARE(again->grid()->table().Text(5, 10), QStringLiteral("77"));
        QCOMPARE(again->grid()->table().Text(1, 31), QStringLiteral("78"));
        QCOMPARE(again->grid()->table().Text(12, 2), QStringLiteral("-999"));

        auto after = DataFolderBytes();
        const QString name = QFileInfo(TFile(2003, 5, 1)).fileName();
        QByteArray expected = before[name];
        auto put = [&](int day, int hour, int16_t v) {
            const qsizetype at = ValueOffset(may, 10, day, hour);
            expected[at] = static_cast<char>(v & 0xff);
            expected[at + 1] = static_cast<char>((v >> 8) & 0xff);
        };
        put(10, 5, 77);
        put(31, 1, 78);
        put(2, 12, -999);
        QCOMPARE(after[name], expected);
        after.remove(name);
        auto rest = before;
        rest.remove(name);
        QCOMPARE(after, rest);
    }

    // A save that cannot write says so and keeps the edits, which a later
    // save then stores.
    void aFailedSaveKeepsTheEdits() {
        RecordingSink sink;
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        const QString t = TFile(2003, 5, 1);
        Type(*w, 6, 7, QStringLiteral("55"));
        // The month file's place is taken by a folder: nothing can write it,
        // also for a user who may write everywhere.
        QVERIFY(QFile::rename(t, t + QStringLiteral(".away")));
        QVERIFY(QDir().mkdir(t));
        QVERIFY(!w->FileSave());
        QCOMPARE(w->EditFlag, 1);
        QCOMPARE(sink.shown.size(), 1);
        QVERIFY(sink.shown[0].text.startsWith(text::kSaveFailed));
        QCOMPARE(w->grid()->table().Text(6, 7), QStringLiteral("55"));
        QVERIFY(QDir().rmdir(t));
        QVERIFY(QFile::rename(t + QStringLiteral(".away"), t));
        QVERIFY(w->FileSave());
        QCOMPARE(w->EditFlag, 0);
        QCOMPARE(int(*ReadMonthFile(2003, 5, 1, 1)->Value(10, 7, 6)), 55);
    }

    // Lock moves the grid into a month of another length: the save writes
    // the shorter month's days, or -999 on the days the source lacked.
    void lockMovesTheGridIntoAMonthOfAnotherLength() {
        RecordingSink sink;
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        QStringList may;
        for (int d = 1; d <= 31; ++d)
            for (int c = 1; c <= 23; ++c) may << w->grid()->table().Text(c, d);
        w->SetChoiceRunner(Choose(Choice{1, 2003, 6, 10, {}, 0}));
        w->mnuEdit_Click(2);
        QCOMPARE(w->MonRow, 30);
        QCOMPARE(w->EditFlag, 1);
        QCOMPARE(EditTarget().Month, QDate(2003, 6, 1));
        QVERIFY(w->FileSave());
        const auto june = ReadMonthFile(2003, 6, 1, 1);
        for (int d = 1; d <= 30; ++d)
            for (int c = 1; c <= 23; ++c)
                QCOMPARE(QString::number(*june->Value(10, d, c)), may[(d - 1) * 23 + c - 1]);

        // June's 30 days into July: day 31 is stored as missing.
        w->SetChoiceRunner(Choose(Choice{1, 2003, 7, 10, {}, 0}));
        w->mnuEdit_Click(2);
        QCOMPARE(w->MonRow, 31);
        QCOMPARE(w->grid()->table().Text(5, 31), QStringLiteral("-999"));
        QVERIFY(w->FileSave());
        const auto july = ReadMonthFile(2003, 7, 1, 1);
        for (int c = 1; c <= 23; ++c) QCOMPARE(int(*july->Value(10, 31, c)), -999);
        QCOMPARE(int(*ReadMonthFile(2003, 8, 1, 1)->Value(10, 1, 0)), -999);  // day 31, hour 24
        for (int c = 1; c <= 23; ++c) QCOMPARE(QString::number(*july->Value(10, 4, c)), may[3 * 23 + c - 1]);
    }

    // Cancel of the load keeps the edits and the target; Cancel of Lock
    // keeps the target but marks the grid as edited.
    void cancelledChoicesKeepTheTarget() {
        RecordingSink sink;
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        const EditTargetRecord target = EditTarget();
        Type(*w, 3, 3, QStringLiteral("33"));
        sink.answers = {MessageAnswer::No};  // not saved first
        w->SetChoiceRunner(Cancel());
        QVERIFY(!w->FileOpen());
        QCOMPARE(w->EditFlag, 1);
        QCOMPARE(EditTarget().Month, target.Month);
        QCOMPARE(EditTarget().Item, target.Item);
        QCOMPARE(w->grid()->table().Text(3, 3), QStringLiteral("33"));

        auto clean = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        QCOMPARE(clean->EditFlag, 0);
        clean->SetChoiceRunner(Cancel());
        clean->mnuEdit_Click(2);
        QCOMPARE(clean->EditFlag, 1);
        QCOMPARE(EditTarget().StationNo, target.StationNo);
        QCOMPARE(EditTarget().Month, target.Month);
        QCOMPARE(clean->MonRow, 31);
        QVERIFY(!clean->toolButton(QStringLiteral("Lock"))->isChecked());
    }

    // Save and Lock wait for a loaded month.
    void saveAndLockNeedALoadedMonth() {
        auto w = NewWindow();
        for (QAction* a : {w->mnuFile(3), w->mnuEdit(2), w->toolButton(QStringLiteral("Save")),
                           w->toolButton(QStringLiteral("Lock"))})
            QVERIFY(!a->isEnabled());
        RecordingSink sink;
        w->SetChoiceRunner(Choose(Choice{1, 2003, 5, 10, {}, 0}));
        w->Toolbar1_ButtonClick(QStringLiteral("Open"));
        for (QAction* a : {w->mnuFile(3), w->mnuEdit(2), w->toolButton(QStringLiteral("Save")),
                           w->toolButton(QStringLiteral("Lock"))})
            QVERIFY(a->isEnabled());
    }

    // An edited instantaneous series: No to the hourly question saves the
    // series only; Yes makes the hourly values from it.
    void anInstantaneousSeriesMakesHourlyValuesOnlyWhenAsked() {
        RecordingSink sink;
        // Noise point 1, L5, the first instantaneous value (code 41).
        auto w = Loaded(Choice{2, 2003, 5, 33, QStringLiteral("L5"), 1});
        QCOMPARE(int(ItemCodeMake(-1, -1, -1)), 41);
        QCOMPARE(w->HourFlag, 2);
        const QByteArray hourlyBefore = FileBytes(TFile(2003, 5, 2));
        const MonthFile before = *MonthFile::Read(TFile(2003, 5, 2));
        ambrix::LastSavedDataFileSet(QStringLiteral("untouched"));
        Type(*w, 9, 4, QStringLiteral("99"));  // day 4, hour 8
        sink.answers = {MessageAnswer::No};
        QVERIFY(w->FileSave());
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kHourlyQuestion);
        QCOMPARE(ambrix::LastSavedDataFile(), QStringLiteral("untouched"));
        const MonthFile saved = *MonthFile::Read(TFile(2003, 5, 2));
        QCOMPARE(int(*saved.Value(41, 4, 8)), 99);
        for (int d = 1; d <= 31; ++d)
            for (int h = 0; h < 24; ++h) QCOMPARE(*saved.Value(31, d, h), *before.Value(31, d, h));
        QVERIFY(FileBytes(TFile(2003, 5, 2)) != hourlyBefore);

        sink.shown.clear();
        sink.answers = {MessageAnswer::Yes};
        Type(*w, 9, 4, QStringLiteral("98"));
        QVERIFY(w->FileSave());
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(ambrix::LastSavedDataFile(), QFileInfo(TFile(2003, 5, 2)).fileName());
        const MonthFile made = *MonthFile::Read(TFile(2003, 5, 2));
        QVERIFY(*made.Value(31, 4, 8) != *before.Value(31, 4, 8));
    }

    // Back-up then restore gives the same files; a file chosen in the data
    // folder itself is never copied onto itself.
    void backupThenRestoreGivesTheSameFiles() {
        RecordingSink sink;
        FakeDialogs dialogs;
        QTemporaryDir outside;
        const QString data = ambrix::CurrentJob().dataFolder;
        const QStringList names = {QFileInfo(TFile(2003, 5, 1)).fileName(), QFileInfo(TFile(2003, 6, 1)).fileName(),
                                   QFileInfo(TFile(2003, 5, 2)).fileName()};
        QMap<QString, QByteArray> original;
        for (const QString& n : names) original[n] = FileBytes(data + n);
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});

        dialogs.files = {Several(QDir(data).absolutePath(), names)};
        dialogs.folder = outside.path();
        w->mnuFileOption_Click(1);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kDone);
        for (const QString& n : names) QCOMPARE(FileBytes(outside.filePath(n)), original[n]);

        // The files change, then come back from the back-up; the month on
        // screen, unedited, is read again.
        Type(*w, 2, 2, QStringLiteral("11"));
        QVERIFY(w->FileSave());
        for (const QString& n : names)
            if (n.contains(QStringLiteral(".02"))) QFile::remove(data + n);
        sink.shown.clear();
        dialogs.files = {Several(outside.path(), names)};
        w->mnuFileOption_Click(0);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kDone);
        for (const QString& n : names) QCOMPARE(FileBytes(data + n), original[n]);
        QVERIFY(w->grid()->table().Text(2, 2) != QStringLiteral("11"));
        QCOMPARE(w->EditFlag, 0);

        // Chosen from the data folder: skipped, and the file is whole.
        sink.shown.clear();
        dialogs.files = {QDir(data).absoluteFilePath(names[0])};
        w->mnuFileOption_Click(0);
        QCOMPARE(sink.shown.size(), 2);
        QVERIFY(sink.shown[0].text.startsWith(text::kSameFileSkipped));
        QCOMPARE(FileBytes(data + names[0]), original[names[0]]);
    }

    // A restore of the month on screen while it holds edits asks first; No
    // keeps the edits.
    void aRestoreUnderUnsavedEditsAsks() {
        RecordingSink sink;
        FakeDialogs dialogs;
        QTemporaryDir outside;
        const QString name = QFileInfo(TFile(2003, 5, 1)).fileName();
        QVERIFY(QFile::copy(TFile(2003, 5, 1), outside.filePath(name)));
        auto w = Loaded(Choice{1, 2003, 5, 10, {}, 0});
        Type(*w, 2, 2, QStringLiteral("11"));
        dialogs.files = {outside.filePath(name)};
        sink.answers = {MessageAnswer::Ok, MessageAnswer::No};
        w->mnuFileOption_Click(0);
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[1].text, text::kRestoredOnScreen);
        QCOMPARE(w->EditFlag, 1);
        QCOMPARE(w->grid()->table().Text(2, 2), QStringLiteral("11"));
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::EditorCommandsTest)
#include "editor_commands_qtest.moc"
