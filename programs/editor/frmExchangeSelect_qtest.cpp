// The item grid and the exchange selection dialog on a copy of the sample
// job: the item numbers of ticks (L-value cells, locked rows), the dialog's
// month boxes, OK and Cancel, the items found in import files, and the
// station-management program started from it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "common_texts.h"
#include "data_file_test_support.h"
#include "edit_target.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "exchange_selection.h"
#include "external_exchange.h"
#include "frmExchangeSelect.h"
#include "item_grid.h"
#include "item_list.h"
#include "program_start.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::testing::RecordingSink;

std::vector<int16_t> Codes(std::initializer_list<int> codes) {
    std::vector<int16_t> v;
    for (int c : codes) v.push_back(static_cast<int16_t>(c));
    return v;
}

void Leave(QLineEdit* box, const QString& typed) {
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(box, &in);
    box->setText(typed);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

void ChooseStation(frmExchangeSelect& d, int station) {
    for (int i = 1; i < d.csbStaName()->count(); ++i)
        if (d.csbStaName()->itemData(i).toInt() == station) d.csbStaName()->setCurrentIndex(i);
}

void Months(frmExchangeSelect& d, int y0, int m0, int y1, int m1) {
    d.txtDate(0)->setText(QString::number(y0));
    d.txtDate(1)->setText(QString::number(m0));
    d.txtDate(2)->setText(QString::number(y1));
    d.txtDate(3)->setText(QString::number(m1));
}

}  // namespace

class ExchangeSelectionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;

private slots:
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
        EditTarget().Month = QDate(2009, 4, 1);
    }
    void cleanup() { job.reset(); }

    // A cell's item numbers: the air and water rows one hourly item, an
    // L-value cell its hourly value and six instantaneous values.
    void cellsStandForTheirItems() {
        QCOMPARE(ItemGridCellItems(3, 3), Codes({133, 143, 153, 163, 173, 183, 193}));  // L50 of point 2
        QCOMPARE(ItemGridCellItems(2, 1), Codes({31, 41, 51, 61, 71, 81, 91}));         // L5 of point 1
        QCOMPARE(ItemGridCellItems(5, 8), Codes({538, 548, 558, 568, 578, 588, 598}));  // vibration Leq
        QCOMPARE(ItemGridCellItems(6, 2), Codes({332, 342, 352, 362, 372, 382, 392}));  // low frequency L10
        QCOMPARE(ItemGridCellItems(1, 29), Codes({29}));
        QCOMPARE(ItemGridCellItems(7, 19), Codes({1019}));
        QVERIFY(ItemGridCellItems(2, 9).empty());   // the L-value rows have 8 columns
        QVERIFY(ItemGridCellItems(7, 20).empty());  // the water row 19
    }

    // Ticks become lists in grid order; a locked L-value row lists nothing
    // even with a tick, a locked water row still lists its ticks.
    void ticksBecomeItemLists() {
        ItemGrid grid;
        grid.SetValue(7, 3, 1);
        grid.SetValue(1, 12, 1);
        grid.SetValue(3, 3, 1);
        grid.SetValue(2, 8, 1);
        grid.SetValue(1, 4, 1);
        std::vector<int16_t> items;
        QCOMPARE(ItemGridCheckedGet(grid, items), int16_t(2 + 14 + 1));
        QCOMPARE(items, Codes({4, 12, 38, 48, 58, 68, 78, 88, 98, 133, 143, 153, 163, 173, 183, 193, 1003}));

        grid.SetRowLocked(3, true);
        grid.SetRowLocked(7, true);
        ItemGridCheckedGet(grid, items);
        QCOMPARE(items, Codes({4, 12, 38, 48, 58, 68, 78, 88, 98, 1003}));
        // A locked row takes no tick from the user.
        const QModelIndex water = grid.model()->index(6, 4);
        QVERIFY(!(grid.model()->flags(water) & Qt::ItemIsUserCheckable));
        QVERIFY(!grid.model()->setData(water, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(grid.Value(7, 5), 0);
        QVERIFY(grid.model()->setData(grid.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(grid.Value(1, 1), 1);

        // Every cell that is not locked, ticked or not.
        QCOMPARE(ItemGridEnabledGet(grid, items), int16_t(29 + 4 * 8 * 7));
        QCOMPARE(items.front(), int16_t(1));
        QCOMPARE(items.back(), int16_t(398));
    }

    // Marking ticks the cells of listed items, keeps ticks there, and leaves
    // locked L-value rows alone.
    void listsMarkTheirCells() {
        ItemGrid grid;
        grid.SetValue(1, 1, 1);
        grid.SetRowLocked(4, true);
        ItemGridMark(grid, Codes({10, 163, 253, 1010, 555}));
        QCOMPARE(grid.Value(1, 1), 1);
        QCOMPARE(grid.Value(1, 10), 1);
        QCOMPARE(grid.Value(3, 3), 1);   // 163: an instantaneous L50 of point 2
        QCOMPARE(grid.Value(4, 3), 0);   // 253: point 3 is locked
        QCOMPARE(grid.Value(7, 10), 1);
        QCOMPARE(grid.Value(5, 5), 1);   // 555: vibration L95
        QCOMPARE(grid.Value(1, 2), 0);
    }

    // Month boxes: 13 rolls into January; one file per month is offered only
    // for more than one month.
    void monthBoxesRollOverAndOfferMonthlyFiles() {
        RecordingSink sink;
        frmExchangeSelect d;
        d.WinShow(1, [](QDialog&) { return 0; });
        QCOMPARE(d.txtDate(0)->text(), QStringLiteral("2009"));
        QCOMPARE(d.txtDate(1)->text(), QStringLiteral("4"));
        QVERIFY(!d.chkMonth()->isEnabled());
        Leave(d.txtDate(3), QStringLiteral("4"));
        QVERIFY(!d.chkMonth()->isEnabled());  // 2009/04 to 2009/04
        d.updDate(3, true)->click();
        QCOMPARE(d.txtDate(3)->text(), QStringLiteral("5"));
        QVERIFY(d.chkMonth()->isEnabled());  // 2009/04 to 2009/05
        QVERIFY(d.Label4()->isEnabled());
        d.chkMonth()->setChecked(true);
        Leave(d.txtDate(3), QStringLiteral("13"));
        QCOMPARE(d.txtDate(2)->text(), QStringLiteral("2010"));
        QCOMPARE(d.txtDate(3)->text(), QStringLiteral("1"));
        QVERIFY(d.chkMonth()->isChecked());
        Leave(d.txtDate(2), QStringLiteral("2009"));
        Leave(d.txtDate(3), QStringLiteral("3"));  // before the start: cleared
        QVERIFY(!d.chkMonth()->isEnabled());
        QVERIFY(!d.chkMonth()->isChecked());
        QVERIFY(sink.shown.isEmpty());
        Leave(d.txtDate(1), QStringLiteral("x"));
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kBadInput);
        QCOMPARE(d.txtDate(1)->text(), QStringLiteral("4"));
    }

    // WinShow adapts the dialog to import or export and locks absent groups.
    void importAndExportShowTheirParts() {
        ambrix::ItemNos().groupFlags[2] = 0;  // no vibration
        {
            frmExchangeSelect d;
            QCOMPARE(d.WinShow(0, [](QDialog&) { return 0; }), 0);
            QCOMPARE(d.windowTitle(), text::kSelectionImportCaption);
            QVERIFY(!d.cmdPreRead()->isHidden());
            QVERIFY(d.chkMonth()->isHidden());
            QVERIFY(d.vaSpread1()->RowLocked(7));  // the readable layouts hold no water items
            QVERIFY(d.vaSpread1()->RowLocked(5));
            QVERIFY(!d.vaSpread1()->RowLocked(1));
        }
        frmExchangeSelect d;
        const int monthly = d.WinShow(1, [](QDialog& dialog) {
            auto& s = static_cast<frmExchangeSelect&>(dialog);
            s.txtDate(3)->setText(QStringLiteral("6"));
            s.chkMonth()->setEnabled(true);
            s.chkMonth()->setChecked(true);
            return 0;
        });
        QCOMPARE(monthly, 1);
        QCOMPARE(d.windowTitle(), text::kSelectionExportCaption);
        QVERIFY(d.cmdPreRead()->isHidden());
        QVERIFY(!d.chkMonth()->isHidden());
        QVERIFY(!d.vaSpread1()->RowLocked(7));
        QVERIFY(d.vaSpread1()->RowLocked(5));
    }

    // OK records the choice; what it refuses keeps the dialog and the
    // selection; Cancel reports the cancel number.
    void okRecordsTheSelection() {
        ExchangeSelection().StationNo = 9;
        struct Case {
            const char* why;
            int station, y0, m0, y1, m1;
            QString message;
        } refusals[] = {
            {"reversed months", 1, 2009, 5, 2009, 4, text::kMonthsReversed},
            {"no station", 0, 2009, 4, 2009, 5, text::kNoStationChosen},
            {"more days than the hour count holds", 1, 2009, 1, 2012, 12, text::kPeriodTooLong.arg(kExchangeMaxDays)},
        };
        for (const Case& c : refusals) {
            RecordingSink sink;
            frmExchangeSelect d;
            d.WinShow(1, [&](QDialog&) {
                if (c.station > 0) ChooseStation(d, c.station);
                Months(d, c.y0, c.m0, c.y1, c.m1);
                d.cmdOKCancel_Click(0);
                return d.result();
            });
            QVERIFY2(d.result() != QDialog::Accepted, c.why);
            QCOMPARE(sink.shown.size(), 1);
            QCOMPARE(sink.shown[0].text, c.message);
            QCOMPARE(int(ExchangeSelection().StationNo), 9);
        }
        RecordingSink sink;
        frmExchangeSelect d;
        d.WinShow(1, [&](QDialog&) {
            ChooseStation(d, 2);
            Months(d, 2003, 11, 2004, 2);
            d.vaSpread1()->SetValue(3, 3, 1);
            d.vaSpread1()->SetValue(1, 4, 1);
            d.cmdOKCancel_Click(0);
            return d.result();
        });
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.errorNumber(), 0);
        QVERIFY(sink.shown.isEmpty());
        const ExchangeSelectionRecord& s = ExchangeSelection();
        QCOMPARE(int(s.StationNo), 2);
        QCOMPARE(s.Start, QDate(2003, 11, 1));
        QCOMPARE(s.End, QDate(2004, 2, 29));  // the end month's last day
        QCOMPARE(s.Items, Codes({4, 133, 143, 153, 163, 173, 183, 193}));

        // The longest period the hour count holds is accepted.
        frmExchangeSelect longest;
        longest.WinShow(1, [&](QDialog&) {
            ChooseStation(longest, 1);
            Months(longest, 2001, 1, 2004, 8);  // 1339 days
            longest.cmdOKCancel_Click(0);
            return longest.result();
        });
        QCOMPARE(longest.result(), int(QDialog::Accepted));

        frmExchangeSelect cancelled;
        cancelled.WinShow(0, [&](QDialog&) {
            ChooseStation(cancelled, 3);
            cancelled.cmdOKCancel_Click(1);
            return cancelled.result();
        });
        QCOMPARE(cancelled.errorNumber(), ambrix::kCancelErrNumber);
        QCOMPARE(int(ExchangeSelection().StationNo), 1);
    }

    // 項目検出: the items of two import files holding the same items are
    // ticked, and listed once each in the order they were first found.
    void itemsFoundInTwoFilesAreListedOnce() {
        auto write = [](const QString& path, std::vector<int16_t> items) {
            DataKey key{};
            key.station = 1;
            key.kind = 1;
            key.startYear = 2003;
            key.startMonth = 4;
            key.startDay = 1;
            key.endYear = 2003;
            key.endMonth = 4;
            key.endDay = 30;
            const int16_t ownCodes[] = {-1};
            int16_t fromFiles[] = {-1};
            const QByteArray p = path.toUtf8();
            return WriteDB2TextA(&key, kLayoutEws, static_cast<int16_t>(items.size()), items.data(), ownCodes,
                                 fromFiles, p.constData());
        };
        const QString a = job->path(QStringLiteral("a.txt")), b = job->path(QStringLiteral("b.txt"));
        QCOMPARE(write(a, Codes({10, 4})), int16_t(0));
        QCOMPARE(write(b, Codes({4, 12, 10})), int16_t(0));

        RecordingSink sink;
        frmExchangeSelect d;
        d.TypFlg = kLayoutEws;
        d.FileName = job->path() + QChar(u'\0') + QStringLiteral("a.txt") + QChar(u'\0') + QStringLiteral("b.txt");
        d.WinShow(0, [&](QDialog&) {
            d.cmdPreRead_Click();  // no station yet
            ChooseStation(d, 1);
            Months(d, 2003, 4, 2003, 4);
            d.cmdPreRead_Click();
            return 0;
        });
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kNoStationChosen);
        QCOMPARE(ExchangeSelection().Items, Codes({10, 4, 12}));
        for (int col = 1; col <= 29; ++col)
            QCOMPARE(d.vaSpread1()->Value(1, col), col == 4 || col == 10 || col == 12 ? 1 : 0);

        // A file that cannot be read is named.
        frmExchangeSelect missing;
        missing.FileName = job->path(QStringLiteral("none.txt"));
        missing.WinShow(0, [&](QDialog&) {
            ChooseStation(missing, 1);
            missing.cmdPreRead_Click();
            return 0;
        });
        QCOMPARE(sink.shown.size(), 2);
        QVERIFY(sink.shown[1].text.startsWith(text::kDetectFailed));
        QVERIFY(sink.shown[1].text.contains(QStringLiteral("none.txt")));

        // A file without the station's items says so.
        frmExchangeSelect other;
        other.TypFlg = kLayoutEws;
        other.FileName = a;
        other.WinShow(0, [&](QDialog&) {
            ChooseStation(other, 2);
            Months(other, 2003, 4, 2003, 4);
            other.cmdPreRead_Click();
            return 0;
        });
        QCOMPARE(sink.shown.size(), 3);
        QCOMPARE(sink.shown[2].text, text::kDetectNone);
        QVERIFY(ExchangeSelection().Items.empty());
    }

    // 項目検出 on an exchange database: the items it holds for the station
    // and the months are ticked; for another station or other months it
    // says that it found none.
    void itemsFoundInADatabase() {
        const QString path = job->path(QStringLiteral("april.MDB"));
        ExchangeSelection().StationNo = 1;
        ExchangeSelection().Start = QDate(2003, 4, 1);
        ExchangeSelection().End = QDate(2003, 4, 30);
        ExchangeSelection().Items = Codes({12, 4});
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        sink.shown.clear();
        ExchangeSelection().Items.clear();

        struct Case {
            int station, month;
            std::vector<int16_t> found;
        } cases[] = {{1, 4, Codes({4, 12})}, {2, 4, {}}, {1, 6, {}}};
        for (const Case& c : cases) {
            frmExchangeSelect d;
            d.TypFlg = 0;
            d.FileName = path;
            d.vaSpread1()->SetValue(1, 3, 1);  // a tick from before stays
            d.WinShow(0, [&](QDialog&) {
                ChooseStation(d, c.station);
                Months(d, 2003, c.month, 2003, c.month);
                d.cmdPreRead_Click();
                return 0;
            });
            QCOMPARE(ExchangeSelection().Items, c.found);
            for (int col = 1; col <= 29; ++col)
                QCOMPARE(d.vaSpread1()->Value(1, col), col == 3 || (!c.found.empty() && (col == 4 || col == 12)) ? 1 : 0);
            if (c.found.empty()) {
                QCOMPARE(sink.shown.size(), 1);
                QCOMPARE(sink.shown[0].text, text::kDetectNone);
                sink.shown.clear();
            } else {
                QVERIFY(sink.shown.isEmpty());
            }
        }
    }

    // 新規作成 starts the station-management program without a shell and
    // waits for it; without it nothing runs and the user is told.
    void theNewStationButtonStartsTheStationProgram() {
        RecordingSink sink;
        frmExchangeSelect d;
        ChooseStation(d, 2);
        d.cmdNewSta_Click();
        QCOMPARE(sink.shown.size(), 1);
        QVERIFY(sink.shown[0].text.startsWith(text::kStationProgramMissing));
        QCOMPARE(d.csbStaName()->currentData().toInt(), 2);

        const QString record = job->path(QStringLiteral("args.txt"));
        const QString program = ambrix::ProgramFolder() + QStringLiteral("Pardel");
        const QByteArray script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + record.toUtf8() + "'; done\n";
        QVERIFY(ambrix::testing::WriteBytes(program, script));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        d.cmdNewSta_Click();
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(ambrix::testing::ReadBytes(record), QByteArray("/C1\n"));
        QVERIFY(d.cmdNewSta()->isEnabled());
        // The station table was read again and the list refilled.
        QCOMPARE(d.csbStaName()->count(), ambrix::Stations().count + 1);
        QCOMPARE(d.csbStaName()->currentIndex(), 0);
    }

    // The dialog offscreen, as an export of a few items.
    void aScreenshotOfTheDialog() {
        frmExchangeSelect d;
        d.WinShow(1, [&](QDialog&) {
            ChooseStation(d, 1);
            Months(d, 2003, 4, 2003, 6);
            Leave(d.txtDate(3), QStringLiteral("6"));
            for (int col : {3, 4, 10, 12, 13}) d.vaSpread1()->SetValue(1, col, 1);
            d.vaSpread1()->SetValue(2, 8, 1);
            d.show();
            QCoreApplication::processEvents();
            const QImage shot = d.grab().toImage();
            const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
            if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/fennor-exchange-selection.png"));
            return 0;
        });
        // The whole grid lies inside the dialog.
        QVERIFY(d.vaSpread1()->geometry().right() < d.width());
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::ExchangeSelectionTest)
#include "frmExchangeSelect_qtest.moc"
