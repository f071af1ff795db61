// The control procedures on real widgets: date boxes, list filling and
// selection, resizing, windows kept inside the screen.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QtTest>

#include "control_utils.h"

namespace ambrix {

// Checks the control helpers on real widgets that are built in each test and never shown. Qt Test
// runs the private slots; a slot whose name ends in _data supplies the rows for the slot of the
// same name, which fetches the columns by name and runs once for each row. The other slots hold
// their cases in their own bodies. Results are read back from the widgets, and for dates from the
// returned value too.
class ControlUtilsTest : public QObject {
    Q_OBJECT
private slots:
    void dateBoxNormalize_data();
    void dateBoxNormalize();
    void listItemsFill();
    void listTextSelect();
    void controlResize_data();
    void controlResize();
    void lineControlResize();
    void keepInsideScreen();
};

void ControlUtilsTest::dateBoxNormalize_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("in");    // year, month, day, hour
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QDateTime>("date");
    // Builds expected dates in UTC because RollDateHour returns UTC; a local time could be a
    // different instant.
    auto at = [](int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC); };
    // 2009 * 12 + 12 months is 24120, which is month 1 of 2010. Mode 1 leaves the hour box at 7
    // and returns hour 0.
    QTest::newRow("month 13 is next January") << 1 << QStringList{"2009", "13", "1", "7"}
                                               << QStringList{"2010", "1", "1", "7"} << at(2010, 1, 1, 0);
    // 1 March 2008 less one day is 29 February, as 2008 is a leap year.
    QTest::newRow("day 0 is the last of the month before")
        << 1 << QStringList{"2008", "3", "0", ""} << QStringList{"2008", "2", "29", ""} << at(2008, 2, 29, 0);
    // Month 0 steps back to December 2008. The day box keeps its 15 although the date returned is
    // the 1st.
    QTest::newRow("mode 0 reads no day") << 0 << QStringList{"2009", "0", "15", ""}
                                          << QStringList{"2008", "12", "15", ""} << at(2008, 12, 1, 0);
    QTest::newRow("hour 24 is the next day") << 2 << QStringList{"2009", "12", "31", "24"}
                                              << QStringList{"2010", "1", "1", "0"} << at(2010, 1, 1, 0);
    // The boxes and the returned date differ on purpose: 31 March hour 24 is the same instant as 1
    // April hour 0.
    QTest::newRow("mode 3 shows hour 0 as 24 of the day before")
        << 3 << QStringList{"2009", "4", "1", "0"} << QStringList{"2009", "3", "31", "24"} << at(2009, 4, 1, 0);
    // Hour 24 first carries day 0 to 1 January 2010, hour 0; the display step then goes back over
    // the year's end.
    QTest::newRow("mode 3 across a year") << 3 << QStringList{"2010", "1", "0", "24"}
                                           << QStringList{"2009", "12", "31", "24"} << at(2010, 1, 1, 0);
    // 2009 has no 29 February, so the date rolls to 1 March. The blanks around the year are gone
    // after the write back.
    QTest::newRow("mode 3 other hours as mode 2") << 3 << QStringList{" 2009 ", "2", "29", "5"}
                                                   << QStringList{"2009", "3", "1", "5"} << at(2009, 3, 1, 5);
    // A refused date writes nothing, so even the unreadable text stays in its box.
    QTest::newRow("a box that is no number reads 0: year 0 is refused")
        << 1 << QStringList{"abc", "1", "1", ""} << QStringList{"abc", "1", "1", ""} << QDateTime();
    // The mode is checked before any box is read, so month 13 is not rolled.
    QTest::newRow("other modes do nothing") << 4 << QStringList{"2009", "13", "1", "1"}
                                             << QStringList{"2009", "13", "1", "1"} << QDateTime();
}

void ControlUtilsTest::dateBoxNormalize() {
    QFETCH(int, mode);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QFETCH(QDateTime, date);
    QLineEdit year(in[0]), month(in[1]), day(in[2]), hour(in[3]);
    const QDateTime got = DateBoxNormalize(mode, &year, &month, &day, &hour);
    // For refused rows both sides are default-constructed, invalid QDateTimes.
    QCOMPARE(got, date);
    // All four boxes are compared, so a write to a box the mode does not use would fail as well.
    QCOMPARE(QStringList({year.text(), month.text(), day.text(), hour.text()}), out);
}

void ControlUtilsTest::listItemsFill() {
    QComboBox box;
    box.addItem("old");
    // The box already holds "old", so a count of 1 shows that the fill cleared it first.
    ListItemsFill(&box, 0, {}, true);
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.currentText(), QStringLiteral("(なし)"));
    // The count decides, not the texts given: 0 without the none item leaves the box empty, with
    // no current item.
    ListItemsFill(&box, 0, {"a"}, false);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    ListItemsFill(&box, 5, {"a", "b"}, true);  // a count past the texts takes what there is
    QCOMPARE(box.count(), 3);
    // The none item takes row 0, so the second text is at row 2.
    QCOMPARE(box.itemText(2), QStringLiteral("b"));
    QCOMPARE(box.currentIndex(), 0);

    QListWidget list;
    ListItemsFill(&list, 1, {"a", "b"}, false);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.currentRow(), 0);
    ListItemsFill(&list, 0, {}, false);
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentRow(), -1);
}

void ControlUtilsTest::listTextSelect() {
    QComboBox box;
    box.addItems({"0.100 0.020", "0.200 0.050", "0.200 0.050"});
    ListTextSelect(&box, "0.200 0.050");
    QCOMPARE(box.currentIndex(), 1);  // the first that equals
    // The start of an item's text is not a match. Index 1 was current before, so the fall back to
    // 0 is visible.
    ListTextSelect(&box, "0.2");
    QCOMPARE(box.currentIndex(), 0);  // none equals: the first item
    QListWidget list;
    list.addItems({"x", "y"});
    ListTextSelect(&list, "y");
    QCOMPARE(list.currentRow(), 1);
    // Case counts: "Y" does not equal "y", and the selection drops from row 1 to row 0.
    ListTextSelect(&list, "Y");
    QCOMPARE(list.currentRow(), 0);
    QComboBox empty;
    // An empty box has no item 0 to fall back on, so the index stays -1.
    ListTextSelect(&empty, "x");
    QCOMPARE(empty.currentIndex(), -1);
}

void ControlUtilsTest::controlResize_data() {
    QTest::addColumn<int>("xMode");
    QTest::addColumn<int>("yMode");
    QTest::addColumn<QRect>("after");
    // The control starts at (10, 20), 100 x 50; the window grew by 30 x 15.
    QTest::newRow("0,0 moves") << 0 << 0 << QRect(40, 35, 100, 50);
    // 100 + 30 gives width 130 and 50 + 15 gives height 65.
    QTest::newRow("1,1 stretches, stays put") << 1 << 1 << QRect(10, 20, 130, 65);
    QTest::newRow("0,1") << 0 << 1 << QRect(40, 20, 100, 65);
    QTest::newRow("1,0") << 1 << 0 << QRect(10, 35, 130, 50);
    QTest::newRow("0,2 widens only") << 0 << 2 << QRect(10, 20, 130, 50);
    QTest::newRow("2,0 heightens only") << 2 << 0 << QRect(10, 20, 100, 65);
    QTest::newRow("0,3 moves right only") << 0 << 3 << QRect(40, 20, 100, 50);
    QTest::newRow("3,0 moves down only") << 3 << 0 << QRect(10, 35, 100, 50);
    // A pair outside the table reaches the final else and returns before setGeometry.
    QTest::newRow("2,2 does nothing") << 2 << 2 << QRect(10, 20, 100, 50);
}

void ControlUtilsTest::controlResize() {
    QFETCH(int, xMode);
    QFETCH(int, yMode);
    QFETCH(QRect, after);
    QWidget window;
    window.resize(400, 300);
    QWidget control(&window);
    control.setGeometry(10, 20, 100, 50);
    // The change is passed in directly; the parent window itself is not resized.
    ControlResize(&control, 30.0f, 15.0f, xMode, yMode);
    QCOMPARE(control.geometry(), after);
}

void ControlUtilsTest::lineControlResize() {
    // A horizontal line stretched at its second end and never below nothing.
    QWidget window;
    QFrame line(&window);
    line.setFrameShape(QFrame::HLine);
    line.setGeometry(5, 40, 200, 3);
    // 200 - 250 would be -50 and is raised to 0. The left end stays at x 5.
    ControlResize(&line, -250.0f, 0.0f, 1, 1);
    QCOMPARE(line.geometry().topLeft(), QPoint(5, 40));
    QCOMPARE(line.width(), 0);
}

// A window beyond the bottom right comes back inside, with room for the
// frame it will get; one larger than the screen shrinks as far as its
// minimum lets it and keeps its title bar in sight.
void ControlUtilsTest::keepInsideScreen() {
    // Used only to find the screen's available area, from which the cases are built so they suit
    // whatever screen the test runs on.
    QWidget probe;
    const QRect room = probe.screen()->availableGeometry();
    struct Case {
        QRect before;
        QSize minimum;
    } cases[] = {
        {QRect(room.right() - 100, room.bottom() - 50, 400, 300), QSize()},
        {QRect(room.left() - 30, room.top() - 30, 400, 300), QSize()},
        {QRect(room.left() + 10, room.top() + 10, room.width() + 200, room.height() + 200), QSize(200, 100)},
        {QRect(room.left() + 10, room.top() + 10, room.width() + 200, room.height() + 200), room.size() + QSize(50, 50)},
    };
    // The cases are a window past the bottom right, one past the top left, one 200 pixels larger
    // than the room, and one whose minimum size exceeds the room by 50.
    for (const Case& c : cases) {
        QWidget window;
        // A default QSize is invalid and stands for a case without a minimum.
        if (c.minimum.isValid()) window.setMinimumSize(c.minimum);
        window.setGeometry(c.before);
        KeepInsideScreen(&window);
        const QRect after = window.geometry();
        if (c.minimum.isValid() && (c.minimum.width() > room.width() || c.minimum.height() > room.height())) {
            // The size is first cut to the room and then raised to the minimum, so it ends exactly
            // at the minimum.
            QCOMPARE(after.size(), c.minimum);
            // Such a window cannot fit, so only its top left corner, less 30 pixels of title bar,
            // must be inside.
            QVERIFY(room.contains(after.topLeft() - QPoint(0, 30)));
            continue;
        }
        // Unframed: four pixels of border and thirty of title bar kept free.
        QVERIFY2(room.contains(after.marginsAdded(QMargins(4, 30, 4, 4))),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(after.x()).arg(after.y()).arg(after.width()).arg(after.height())));
        // Bringing a window inside may shrink it but must not enlarge it.
        QVERIFY(after.width() <= c.before.width() && after.height() <= c.before.height());
    }
}

}  // namespace ambrix

// Creates the application object that widgets need before any is built, then runs the slots.
QTEST_MAIN(ambrix::ControlUtilsTest)
#include "control_utils_qtest.moc"
