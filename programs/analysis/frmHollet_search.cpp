// The main window's value-range search tab ("Search"): its controls, the
// search over the ticked stations and items, the result list, a row opening
// its day in the day view, and the range boxes.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "control_utils.h"
#include "damaged_months.h"
#include "date_roll.h"
#include "chart_texts.h"
#include "file_utils.h"
#include "frmHollet.h"
#include "hollet_texts.h"
#include "message_sink.h"
#include "period_series.h"
#include "station_table.h"
#include "value_search.h"

namespace hollet {
namespace {

using ambrix::MessageIcon;

// Columns of the result list read back by the row's handlers.
constexpr int kDateColumn = 0;
// RowOf takes the hour from the first two characters of this column's text, so the text must begin
// with it.
constexpr int kTimeColumn = 1;
constexpr int kStationNoColumn = 5;
constexpr int kItemNoColumn = 6;

// Qt keeps override cursors on a stack, so each one set needs exactly one restore. Copying is
// barred because a copy would restore a second time.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

double BoxValue(const QLineEdit* box) { return ambrix::ValueConv(box->text(), 0).toDouble(); }

// A list row as the day view needs it; none for a row whose texts do not
// name a day.
std::optional<SearchRow> RowOf(const QTreeWidgetItem* row) {
    if (row == nullptr) return std::nullopt;
    // Only the first ten characters are parsed, so whatever the label carries after the date does
    // not matter.
    const QDate listed = QDate::fromString(row->text(kDateColumn).left(10), QStringLiteral("yyyy/MM/dd"));
    if (!listed.isValid()) return std::nullopt;
    SearchRow r;
    r.stationNumber = row->text(kStationNoColumn).toInt();
    r.itemNo = row->text(kItemNoColumn).toInt();
    // The day to open may depend on the hour and the item as well as the listed date, so itemNo
    // has to be filled in before this call.
    r.day = SearchOpenDay(listed, row->text(kTimeColumn).left(2).toInt(), r.itemNo);
    return r;
}

}  // namespace

// The station list, the item list and the data type box are only placed here, so they must have
// been created before this runs.
void frmHollet::BuildSearchPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);

    auto* top = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    auto* heads = new QHBoxLayout;
    heads->addWidget(new QLabel(QStringLiteral("測定局："), panel));
    heads->addWidget(new QLabel(QStringLiteral("測定項目："), panel));
    lists->addLayout(heads);
    auto* pair = new QHBoxLayout;
    pair->addWidget(stationLists_[1]);
    pair->addWidget(itemLists_[1]);
    lists->addLayout(pair);
    top->addLayout(lists, 1);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("検索データ範囲："), panel), 0, 0, 1, 4);
    const QString ends[2] = {QStringLiteral("最小："), QStringLiteral("～ 最大：")};
    for (int k = 0; k < 2; ++k) {
        auto* box = new QLineEdit(QStringLiteral("0"), panel);
        box->setObjectName(QStringLiteral("txtSearch%1").arg(k));
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(80);
        box->installEventFilter(this);
        searchBoxes_[static_cast<size_t>(k)] = box;
        // Label and box take neighbouring grid columns: k = 0 uses columns 0 and 1, k = 1 uses
        // columns 2 and 3.
        form->addWidget(new QLabel(ends[k], panel), 1, 2 * k);
        form->addWidget(box, 1, 2 * k + 1);
    }
    form->addWidget(new QLabel(QStringLiteral("検索期間："), panel), 2, 0, 1, 4);
    const QString parts[3] = {QStringLiteral("/"), QStringLiteral("/"), QString()};
    for (int row = 0; row < 2; ++row) {
        auto* date = new QHBoxLayout;
        if (row == 1) date->addWidget(new QLabel(QStringLiteral("～"), panel));
        for (int k = 0; k < 3; ++k) {
            // Row 0 gets date boxes 11 to 13 and row 1 gets 14 to 16, each as year, month, day.
            // cmdSearch_Click relies on this numbering when it reads the boxes from 11 and from
            // 14.
            date->addWidget(DateBoxWithUpDown(11 + 3 * row + k, panel));
            if (!parts[k].isEmpty()) date->addWidget(new QLabel(parts[k], panel));
        }
        date->addStretch(1);
        form->addLayout(date, 3 + row, 0, 1, 4);
    }
    form->addWidget(new QLabel(QStringLiteral("データ種別："), panel), 5, 0);
    form->addWidget(dataTypes_[2], 5, 1, 1, 2);
    searchButton_ = new QPushButton(text::kSearchButton, panel);
    searchButton_->setObjectName(QStringLiteral("cmdSearch"));
    connect(searchButton_, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    form->addWidget(searchButton_, 6, 3);
    // The empty row 7 takes the spare height, which keeps the controls together at the top.
    form->setRowStretch(7, 1);
    top->addLayout(form);
    column->addLayout(top, 2);

    column->addWidget(new QLabel(text::kSearchResults, panel));
    searchList_ = new QTreeWidget(panel);
    searchList_->setObjectName(QStringLiteral("lsvSearch"));
    searchList_->setRootIsDecorated(false);
    // Lets the view measure one row for all of them, which matters with long result lists; it
    // requires every row to stay equally high.
    searchList_->setUniformRowHeights(true);
    searchList_->setAllColumnsShowFocus(true);
    searchList_->setSelectionMode(QAbstractItemView::SingleSelection);
    searchList_->setColumnCount(7);
    QStringList headings;
    for (const QString& h : text::kSearchHeadings) headings << h;
    searchList_->setHeaderLabels(headings);
    searchList_->header()->setStretchLastSection(false);
    searchList_->setColumnWidth(kDateColumn, 130);
    searchList_->setColumnWidth(3, 150);
    searchList_->setColumnWidth(4, 130);
    // Activation, for instance with the Enter key, leads to the same handler as a click, so the
    // list also works from the keyboard.
    connect(searchList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { lsvSearch_ItemClick(row); });
    connect(searchList_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* row) { lsvSearch_ItemClick(row); });
    column->addWidget(searchList_, 3);
}

// Takes the index of a year box; the month and day boxes must follow it directly. Each number is
// limited to plus or minus 1e6 before the cast, since converting a double too large for the
// integer type is undefined. The numbers go to RollDate without a range check of their own, and
// the caller tests the result with isValid().
QDate frmHollet::DateBoxesDate(int first) const {
    auto number = [this](int box) {
        return static_cast<qint64>(
            std::clamp(ambrix::ValueConv(dates_[static_cast<size_t>(box)]->text(), 0).toDouble(), -1e6, 1e6));
    };
    return ambrix::RollDate(number(first), number(first + 1), number(first + 2));
}

// Runs one search for each ticked station and ticked item, turns the hits into rows and hands all
// rows to the list in one go at the end. A rejected period ends it with the list already empty.
void frmHollet::cmdSearch_Click() {
    if (!GraphDataCheck(1)) return;
    const double minimum = BoxValue(searchBoxes_[0]);
    const double maximum = BoxValue(searchBoxes_[1]);
    // A reversed range still runs, and finds nothing.
    if (minimum > maximum)
        ambrix::ShowMessage(text::kSearchReversed, MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
    // The old rows go at once: the search and its warnings come before
    // anything is shown again.
    searchList_->clear();
    // repaint() draws immediately; a normal update would wait for the event loop, which the search
    // keeps busy.
    searchList_->repaint();

    // Both dates are members of the window and keep the new values even if the period is rejected
    // below. lsvSearch_ItemClick later overwrites StDate with the day it opens.
    StDate = DateBoxesDate(11);
    EdDate = DateBoxesDate(14);
    if (!StDate.isValid() || !EdDate.isValid() || EdDate < StDate) {
        ambrix::ShowMessage(text::kPeriodReversed, MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
        return;
    }

    // Held in an optional so that the wait cursor can be dropped while a message is open and set
    // again afterwards. It is built in place because it cannot be copied.
    std::optional<WaitCursor> wait(std::in_place);
    DamagedMonthReport damaged(this);
    // The period and the kind hold for the whole search; only the station changes from one pass of
    // the outer loop to the next.
    DataKey key{};
    ambrix::PeriodDateSet(key, StDate, 0);
    ambrix::PeriodDateSet(key, EdDate, 1);
    const auto kind = static_cast<int16_t>(dataTypes_[2]->currentIndex());
    key.kind = kind;

    const ambrix::StationTable& stations = ambrix::Stations();
    QListWidget* stationList = stationLists_[1];
    QListWidget* itemList = itemLists_[1];
    // One buffer serves all searches, so after each call only the first entries, up to the
    // returned count, belong to that search.
    std::vector<int32_t> hits(kSearchHitLimit + 1);
    std::vector<QTreeWidgetItem*> rows;
    // Numbers the rows from 1 across all stations and items, and is one ahead of the count: after
    // 3 hits it is 4, and the closing message shows r - 1 = 3.
    int r = 1;
    for (int s = 0; s < stationList->count(); ++s) {
        if (stationList->item(s)->checkState() != Qt::Checked) continue;
        // List position s is station table entry s + 1.
        const size_t entry = static_cast<size_t>(s) + 1;
        // Keeps the index inside the table: with 5 records, s = 3 gives entry 4, the last usable
        // one, and s = 4 is skipped.
        if (entry >= stations.records.size()) continue;
        const int station = stations.records[entry].stationNumber();
        key.station = static_cast<int16_t>(station);
        // Added once per station, outside the item loop; the findings are reported together after
        // the whole search.
        damaged.Add(station, kind, StDate, EdDate);
        for (int i = 0; i < itemList->count(); ++i) {
            if (itemList->item(i)->checkState() != Qt::Checked) continue;
            const auto item = static_cast<int16_t>(itemList->item(i)->data(Qt::UserRole).toInt());
            const int32_t found = SearchDBSinceA(hits.data(), item, &key, minimum, maximum);
            // A count equal to the limit is announced as capped. The hits found are still listed,
            // and the search goes on with the next item once the message is closed.
            if (found == kSearchHitLimit) {
                wait.reset();
                ambrix::ShowMessage(SearchCappedText(station, item), MessageIcon::Warning, ambrix::MessageButtons::Ok,
                                    this);
                wait.emplace();
            }
            for (int32_t k = 0; k < std::min(found, kSearchHitLimit); ++k) {
                // A hit is an hour position counted on from the start of the period. Its remainder
                // by 24 is the hour index within the day: h = 50 gives 2.
                const int32_t h = hits[static_cast<size_t>(k)];
                const QDate day = SearchHitDay(StDate, h);
                auto* row = new QTreeWidgetItem;
                row->setText(0, DayLabelText(day));
                row->setText(1, SearchHourText(h));
                // The search delivers positions only, so the value of each hit is read separately
                // here.
                row->setText(2, SearchValueText(ItemValueRead(day, h % 24, key, item, kind)));
                row->setText(3, stationList->item(s)->text());
                row->setText(4, itemList->item(i)->text());
                row->setText(5, QString::number(station));
                row->setText(6, QString::number(item));
                row->setData(0, Qt::UserRole, r);
                rows.push_back(row);
                ++r;
            }
        }
    }
    QList<QTreeWidgetItem*> list(rows.begin(), rows.end());
    // The rows were made without a parent; from this call on the list owns them and deletes them
    // on clear().
    searchList_->addTopLevelItems(list);
    // The normal pointer must be back before the two messages below wait for the user.
    wait.reset();
    damaged.Report();
    ambrix::ShowMessage(text::kSearchDone.arg(r - 1), MessageIcon::Information, ambrix::MessageButtons::Ok, this);
}

std::optional<SearchRow> frmHollet::SelectedSearchRow() const {
    const QList<QTreeWidgetItem*> selected = searchList_->selectedItems();
    return RowOf(selected.isEmpty() ? nullptr : selected.first());
}

// Carries the row's day, station and item over to the day view's controls, then refreshes that
// view and brings its tab to the front. A row that RowOf cannot read changes nothing.
void frmHollet::lsvSearch_ItemClick(QTreeWidgetItem* item) {
    const std::optional<SearchRow> row = RowOf(item);
    if (!row) return;
    StDate = row->day;
    dates_[0]->setText(QString::number(StDate.year()));
    dates_[1]->setText(QString::number(StDate.month()));
    dates_[2]->setText(QString::number(StDate.day()));
    const int position = StationPositionOf(row->stationNumber);
    // Position 0 and positions beyond the box are not selected; the box then keeps its present
    // station.
    if (position >= 1 && position < stationBoxes_[0]->count()) stationBoxes_[0]->setCurrentIndex(position);
    const int entry = ItemPositionOf(itemBox_, row->itemNo);
    if (entry >= 0) itemBox_->setCurrentIndex(entry);
    TimeListChange();
    TimeGraphSet();
    // The tab is found by its data and not by its index, so the order of the tabs may change.
    for (int t = 0; t < tabs_->count(); ++t)
        if (tabs_->tabBar()->tabData(t).toString() == u"Ana1") tabs_->setCurrentIndex(t);
}

// Keeps the text on entry as the value txtSearch_LostFocus falls back to. Selecting waits for the
// next turn of the event loop, because the mouse click that gives the focus would otherwise clear
// the selection again. With the box as context, the timer does nothing once the box is gone.
void frmHollet::txtSearch_GotFocus(int index) {
    QLineEdit* box = searchBoxes_[static_cast<size_t>(index)];
    searchTags_[static_cast<size_t>(index)] = box->text();
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

// Returns false if the entry is no number; the box then gets back the last accepted text, or the
// one it had on entry.
bool frmHollet::txtSearch_LostFocus(int index) {
    QLineEdit* box = searchBoxes_[static_cast<size_t>(index)];
    if (!ambrix::ParseDecimal(box->text()).has_value()) {
        ambrix::ShowMessage(text::kBadEntry, MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
        box->setText(searchTags_[static_cast<size_t>(index)]);
        // Deferred, since the focus is still on its way to another widget while this runs.
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    searchTags_[static_cast<size_t>(index)] = box->text();
    return true;
}

// Moves between the two boxes: from 0 to 1, and from 1 back to 0. Which key was pressed is not
// looked at here.
void frmHollet::txtSearch_KeyPress(int index) {
    searchBoxes_[static_cast<size_t>(index == 0 ? 1 : 0)]->setFocus(Qt::TabFocusReason);
}

}  // namespace hollet
