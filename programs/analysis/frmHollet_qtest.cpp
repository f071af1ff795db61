// The analysis program's main window on a copy of the sample job: the start
// state, the date boxes, the enabling of the toolbar and Window menu by tab,
// and the exit question.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "day_graph.h"
#include "frmHollet.h"
#include "hollet_texts.h"
#include "instance_flags.h"
#include "item_list.h"
#include "station_table.h"

namespace hollet {

using ambrix::MessageAnswer;
using ambrix::testing::RecordingSink;
using ambrix::testing::SampleJobCopy;

class HolletWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SampleJobCopy> job;
    std::unique_ptr<RecordingSink> sink;

    std::unique_ptr<frmHollet> LoadedWindow() {
        auto w = std::make_unique<frmHollet>();
        w->Form_Load();
        return w;
    }

private slots:
    void init() {
        job = std::make_unique<SampleJobCopy>();
        if (!job->valid()) QSKIP("the sample job has no monthly data files (run scripts/setup)");
        ambrix::ProgramStart();
        sink = std::make_unique<RecordingSink>();
    }
    void cleanup() {
        sink.reset();
        job.reset();
    }

    void startState() {
        auto w = LoadedWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("AMBRIX - データ解析"));
        QCOMPARE(w->TabStrip1()->count(), 4);
        const QStringList keys = {QStringLiteral("Ana1"), QStringLiteral("Ana2"), QStringLiteral("DBView"),
                                  QStringLiteral("Search")};
        for (int i = 0; i < 4; ++i) QCOMPARE(w->TabStrip1()->tabBar()->tabData(i).toString(), keys[i]);
        QCOMPARE(w->SelectedTabKey(), QStringLiteral("Ana1"));
        // Every date starts at 1 April 2009.
        for (int i = 0; i < frmHollet::kDateBoxes; ++i) {
            if (i == 9) {
                QVERIFY(w->txtDate(9) == nullptr);
                continue;
            }
            const QString expected = (i == 0 || i == 3 || i == 6 || i == 10 || i == 11 || i == 14) ? QStringLiteral("2009")
                                     : (i == 1 || i == 4 || i == 7 || i == 12 || i == 15) ? QStringLiteral("4")
                                                                                           : QStringLiteral("1");
            QCOMPARE(w->txtDate(i)->text(), expected);
        }
        QCOMPARE(w->StDate, QDate(2009, 4, 1));
        QCOMPARE(w->EdDate, QDate(2009, 4, 1));
        QCOMPARE(w->MaxRow, 1);
        QCOMPARE(w->lblDataDate()->text(), QStringLiteral("2009/04/01 (水)"));
        // Station table entry 1, "確報値", the third item entry.
        QCOMPARE(w->csbStaName(0)->currentIndex(), 1);
        QCOMPARE(w->csbStaName(0)->itemText(0), QStringLiteral("(なし)"));
        QCOMPARE(w->csbStaName(0)->currentData().toInt(), ambrix::Stations().records[1].stationNumber());
        QCOMPARE(w->csbStaName(1)->currentIndex(), 1);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(w->csbDataType(k)->count(), 3);
            QCOMPARE(w->csbDataType(k)->currentText(), QStringLiteral("確報値"));
            QCOMPARE(w->csbDataType(k)->itemText(2), QStringLiteral("確定値"));
        }
        QCOMPARE(w->csbItemName()->currentIndex(), 2);
        QCOMPARE(w->csbItemName()->currentData().toInt(), 3);
        // The check lists: stations without "(なし)", the items of ItemNo.txt.
        const ambrix::ItemNoList& items = ambrix::ItemNos();
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(w->lstStaName(k)->count(), ambrix::Stations().count);
            QCOMPARE(w->lstStaName(k)->item(0)->data(Qt::UserRole).toInt(), ambrix::Stations().records[1].stationNumber());
            QCOMPARE(w->lstItemName(k)->count(), items.count);
            for (int i = 0; i < items.count; ++i) {
                QCOMPARE(w->lstItemName(k)->item(i)->text(), items.names[i]);
                QCOMPARE(w->lstItemName(k)->item(i)->data(Qt::UserRole).toInt(), items.numbers[static_cast<size_t>(i)]);
                QCOMPARE(w->lstItemName(k)->item(i)->checkState(), Qt::Unchecked);
            }
        }
        QCOMPARE(w->lstItemName(0)->currentRow(), 2);
        // The item box: the picker's entries, then the installation's names
        // without an item number.
        QCOMPARE(w->csbItemName()->count(), 49 + items.count);
        QCOMPARE(w->csbItemName()->itemData(49).toInt(), 0);
        // The sample job ends in 2005: the first day has no value, so the
        // drawing stops early and the item-changed mark stays.
        QCOMPARE(w->ItmChgFlg, 1);
        QCOMPARE(w->StaItemFlg, 0);
        QCOMPARE(w->AllSelFlg, 0);
        for (int k = 1; k < frmHollet::kGraphKinds; ++k) QCOMPARE(w->GraphOpen[static_cast<size_t>(k)], 0);
        QCOMPARE(w->minimumSize(), w->size());
        // The window's line in the flag file.
        QVERIFY(QFile::exists(ambrix::CurrentJob().workFolder + QStringLiteral("Hollet.flg")));
        QVERIFY(sink->shown.isEmpty());
    }
};

}  // namespace hollet

QTEST_MAIN(hollet::HolletWindowTest)
#include "frmHollet_qtest.moc"
