// Station choices filled from the station table.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include "common_texts.h"
#include "station_table.h"

using namespace ambrix;

// Checks that both StationListFill overloads turn the shared station table into the right entries,
// numbers and selection. The fill functions read the table from Stations(), not from an argument,
// so init puts two known stations there before each test and data row, and cleanup empties it
// again.
class StationListTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        StationTable& table = Stations();
        table = StationTable();
        table.count = 2;
        // Three slots for two stations, because index 0 is not used and the records run from 1 to
        // count.
        table.records.resize(3);
        // Numbers 3 and 7 differ from the positions 1 and 2, so a fill that stored the position
        // instead would be caught.
        table.records[1].record.stationNumber = 3;
        table.records[1].texts[kStationName] = QStringLiteral("北局");
        table.records[2].record.stationNumber = 7;
        table.records[2].texts[kStationName] = QStringLiteral("南局");
    }
    void cleanup() { Stations() = StationTable(); }

    void comboBox_data() {
        QTest::addColumn<bool>("withoutNone");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("with none") << false
                                   << QStringList{text::kNoStation, QStringLiteral("北局"), QStringLiteral("南局")}
                                   << QList<int>{0, 3, 7};
        QTest::newRow("without none") << true << QStringList{QStringLiteral("北局"), QStringLiteral("南局")}
                                      << QList<int>{3, 7};
    }

    void comboBox() {
        QFETCH(bool, withoutNone);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, numbers);
        QComboBox box;
        box.addItems({"left", "over", "from", "before"});
        box.setCurrentIndex(3);
        // The spy starts after the box is prepared, so it records only changes made by the fill.
        // Clearing reports -1 on the way, which is why the last signal is the one compared.
        QSignalSpy clicked(&box, &QComboBox::currentIndexChanged);
        StationListFill(&box, withoutNone);
        QStringList gotTexts;
        QList<int> gotNumbers;
        for (int i = 0; i < box.count(); ++i) {
            gotTexts << box.itemText(i);
            gotNumbers << box.itemData(i).toInt();
        }
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotNumbers, numbers);
        QCOMPARE(box.currentIndex(), 0);
        // The first item is selected, so the box's selection handler runs.
        QVERIFY(!clicked.isEmpty());
        QCOMPARE(clicked.last().at(0).toInt(), 0);
    }

    void listWidget() {
        QListWidget list;
        list.addItem("old");
        StationListFill(&list, false);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(0)->text(), text::kNoStation);
        QCOMPARE(list.item(2)->text(), QStringLiteral("南局"));
        QCOMPARE(list.item(2)->data(Qt::UserRole).toInt(), 7);
        QCOMPARE(list.currentRow(), 0);
        // A second fill of the same list must replace the first: 2 entries, not 3 + 2 = 5.
        StationListFill(&list, true);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.item(0)->data(Qt::UserRole).toInt(), 3);
        QCOMPARE(list.currentRow(), 0);
    }

    void emptyTable() {
        Stations() = StationTable();
        QComboBox box;
        StationListFill(&box, true);
        QCOMPARE(box.count(), 0);
        // With no entry there is nothing to select, so the index stays -1; the "none" entry alone
        // is enough to make it 0.
        QCOMPARE(box.currentIndex(), -1);
        StationListFill(&box, false);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.currentIndex(), 0);
    }
};

QTEST_MAIN(StationListTest)
#include "station_list_qtest.moc"
