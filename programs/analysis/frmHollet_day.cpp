// The main window's day tab ("Ana1"): the shown day, the choice of the item
// and sub-item, and the drawing of the day.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include "control_utils.h"
#include "damaged_months.h"
#include "day_graph.h"
#include "file_utils.h"
#include "frmHollet.h"
#include "frmItemMenu.h"
#include "hollet_texts.h"
#include "item_table.h"
#include "station_table.h"

namespace hollet {
namespace {

// The measurement points whose sub-items are the eight L-values.
bool LevelItem(int item) { return item == 33 || item == 133 || item == 233 || item == 333 || item == 533; }

// Reads through double and clamps before the cast, because converting a double outside the int16_t
// range is undefined: "40000" gives 32767. A fraction is cut towards zero.
int16_t BoxNumber(const QLineEdit* box) {
    const double v = ambrix::ValueConv(box->text(), 0).toDouble();
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

// Qt numbers the weekdays 1 (Monday) to 7 (Sunday), hence the - 1: 1 April 2009 is day 3 and takes
// entry 2, 水. An invalid date has weekday 0 and must leave before the lookup.
QString DayLabelText(const QDate& day) {
    static const QString kWeekdays[7] = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                         QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"),
                                         QStringLiteral("日")};
    if (!day.isValid()) return QString();
    return day.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" (") + kWeekdays[day.dayOfWeek() - 1] +
           QStringLiteral(")");
}

// StDate is shared with the period tab, whose ListFileChange overwrites it.
void frmHollet::TimeListChange() {
    const QDateTime day = ambrix::DateBoxNormalize(1, txtDate(0), txtDate(1), txtDate(2), nullptr);
    StDate = day.date();
    lblDataDate()->setText(DayLabelText(StDate));
    // Painted at once, so that the new date is on screen before a following TimeGraphSet starts
    // reading.
    lblDataDate()->repaint();
}

// Index 0 goes a day back, any other index a day forward. The day box may briefly hold 0 or 32;
// TimeListChange carries that over, so 31 May becomes 32 and then 1 June. It has to run before
// TimeGraphSet, which reads the boxes and not StDate.
void frmHollet::cmdPageChange_Click(int index) {
    QLineEdit* day = txtDate(2);
    const int16_t n = BoxNumber(day);
    day->setText(QString::number(index == 0 ? n - 1 : n + 1));
    TimeListChange();
    TimeGraphSet();
}

void frmHollet::TimeGraphSet() {
    DataKey key{};
    key.startYear = BoxNumber(txtDate(0));
    key.startMonth = BoxNumber(txtDate(1));
    key.startDay = BoxNumber(txtDate(2));
    key.kind = static_cast<int16_t>(csbDataType(0)->currentIndex());
    const int p = csbStaName(0)->currentIndex();
    const ambrix::StationTable& stations = ambrix::Stations();
    // Position 0 is the box's "no station" entry and the table counts from 1. Leaving here keeps
    // the grid and graph as they were.
    if (p <= 0 || p > stations.count || p >= static_cast<int>(stations.records.size())) return;
    const ambrix::StationEntry& station = stations.records[static_cast<size_t>(p)];
    key.station = static_cast<int16_t>(station.stationNumber());
    // Numbers that form no date make this invalid, and the day then never counts as before the
    // station's start.
    const QDate shown(key.startYear, key.startMonth, key.startDay);
    const bool beforeStart = shown.isValid() && station.measureStart.isValid() &&
                             QDateTime(shown, QTime(0, 0), Qt::UTC) < station.measureStart;

    if (csbItemName()->currentIndex() < 0) return;
    const auto item = static_cast<int16_t>(csbItemName()->currentData().toInt());
    const SubItems sub = SubItemSet(item, ItemFlag1, ItemFlag2, chkDataMinMax()->isChecked());
    DamagedMonthReport damaged(this);
    DayMonthsAdd(damaged, key, item);
    DayData day;
    TimeDataRead(item, sub, key, day);

    lblPanel()->setText(beforeStart ? text::kBeforeStart : QString());
    // The item-changed mark is cleared only when DayShow reports success. A day without values
    // leaves it set, so the next day drawn still counts as the first of the new item.
    if (DayShow(item, sub, day, beforeStart, ItmChgFlg != 0, vaSpread1(), picGraphFrame())) ItmChgFlg = 0;
    damaged.Report();
}

void frmHollet::vaSpread_Resize(QTableWidget* grid, int col) { SpreadColumns(grid, col); }

// The index the picker returns is not used here: whatever runs it must set the box's entry itself.
void frmHollet::csbItemName_DropDown() {
    ambrix::frmItemMenu menu(ambrix::ItemMenuSet::Analysis, this);
    QWidget* owner = csbItemName()->parentWidget();
    const QPoint at = owner->mapToGlobal(QPoint(0, 0));
    if (itemMenuRunner_)
        itemMenuRunner_(menu, csbItemName(), at.x() * 15, at.y() * 15);
    else
        menu.ItemMenuWindow(csbItemName(), at.x() * 15, at.y() * 15);
}

// The flags start one step early because the two cmdItemName_Click calls below advance them:
// ItemFlag1 from -1 to 0 (the hour value), ItemFlag2 from 0 to 1 (the first L-value, or wind
// speed).
void frmHollet::csbItemName_Click() {
    ItemFlag1 = -1;
    ItemFlag2 = 0;
    const int item = csbItemName()->currentData().toInt();
    picGraphFrame()->StripShow(item == 12);
    cmdItemName(0)->setEnabled(true);
    cmdItemName(1)->setEnabled(item == 12 || LevelItem(item));
    cmdItemName_Click(0);
    cmdItemName_Click(1);
    lblTani()->setText(ItemUnitGet(static_cast<int16_t>(item), 0));
    // Set after the two clicks, since each of them draws the day and may clear the mark.
    ItmChgFlg = 1;
    TimeGraphSet();
}

void frmHollet::cmdItemName_Click(int index) {
    const int item = csbItemName()->currentData().toInt();
    if (index == 0) {
        ++ItemFlag1;
        const bool level = LevelItem(item);
        chkDataMinMax()->setEnabled(!level);
        // Level items cycle through 0 to 6, the others through 0 to 12; 0 is the hour value. A
        // level item at 6 steps to 7 and returns to 0.
        if (ItemFlag1 >= (level ? 7 : 13)) ItemFlag1 = 0;
        cmdItemName(0)->setText(ItemFlag1 == 0 ? text::kHourValue : text::kInstantValue.arg(ItemFlag1));
    } else if (index == 1) {
        ++ItemFlag2;
        if (LevelItem(item)) {
            // L-values run from 1 to 8, so the text lookup below stays within entries 0 to 7.
            if (ItemFlag2 > 8) ItemFlag2 = 1;
            cmdItemName(1)->setText(text::kLValues[ItemFlag2 - 1]);
            lblTani()->setText(ItemUnitGet(ItemFlag2 == 8 ? 38 : 31, 0));
        } else if (item == 12) {
            // For wind, 1 is the speed and 0 the direction: a click on speed gives 2, which wraps
            // to direction.
            if (ItemFlag2 > 1) ItemFlag2 = 0;
            cmdItemName(1)->setText(ItemFlag2 == 1 ? text::kWindSpeed : text::kWindDirection);
            lblTani()->setText(ItemUnitGet(ItemFlag2 == 1 ? 12 : 13, 0));
        } else {
            cmdItemName(1)->setText(text::kNoSubItem);
        }
    }
    TimeGraphSet();
}

void frmHollet::chkDataMinMax_Click() { TimeGraphSet(); }

// The two axis labels hold the range remembered from day to day. Zeroing both before drawing lets
// the range fall back to the shown day's own.
void frmHollet::cmdGraphReset_Click() {
    picGraphFrame()->lblYAxis(0)->setText(QStringLiteral("0"));
    picGraphFrame()->lblYAxis(1)->setText(QStringLiteral("0"));
    TimeGraphSet();
}

void frmHollet::updMaxScale_Change(int) { TimeGraphSet(); }

}  // namespace hollet
