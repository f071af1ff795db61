// The linear conversion window.
#include "frmLineConvert.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "control_utils.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "exchange_selection.h"
#include "file_utils.h"
#include "frmFennor.h"
#include "grid_units.h"
#include "item_grid.h"
#include "item_list.h"
#include "message_sink.h"
#include "month_grid_model.h"
#include "number_boxes.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::Inform;
using ambrix::Warn;

// A box that holds no number counts 0.
double ValueOf(const QLineEdit* box) { return ambrix::ParseDecimal(box->text()).value_or(0.0); }

// The cells of the grid conversion, (column, row) from 1: the selected data
// cells, or the whole month when the user selected none. Whole rows (days)
// or whole columns (hours) selected through their headers cover the month's
// hours of those days or the days of those hours.
struct GridRange {
    // Column and row pairs, both counted from 1. RangeOf fills them day by day, and by hour within
    // a day.
    std::vector<std::pair<int, int>> cells;
    // True when no usable cell was selected; cells then lists every hour of the month.
    bool whole = true;
    // Inclusive bounds of the rectangle around the cells. It can enclose hours that were not
    // selected, so the bounds serve the range label while the conversion goes by cells.
    int firstCol = 1, lastCol = kHourColumns, firstRow = 1, lastRow = 1;
};

// Both callers first make sure that a month is loaded, since with MonRow at 0 the whole-month case
// would give no cells at all.
GridRange RangeOf(const frmFennor& editor) {
    GridRange r;
    const int days = editor.MonRow;
    r.lastRow = days;
    for (const QModelIndex& at : editor.vaSpread1()->selectionModel()->selectedIndexes()) {
        const int col = at.column() + 1, row = at.row() + 1;
        // A column selected through its header also brings the rows after the month's last day,
        // for instance rows 29 to 31 in a 28-day February. They are dropped here. If nothing is
        // left after that, the whole month is taken.
        if (col <= kHourColumns && row <= days) r.cells.emplace_back(col, row);
    }
    if (!r.cells.empty()) {
        r.whole = false;
        // With the row as the first sort key, the front and back cells give the first and last day
        // without another search. The columns still need the loop below.
        std::sort(r.cells.begin(), r.cells.end(),
                  [](const auto& a, const auto& b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        r.firstRow = r.cells.front().second;
        r.lastRow = r.cells.back().second;
        // The bounds start at the opposite ends so that the first cell replaces both. The cells
        // (5, 3) and (2, 4) give columns 2 to 5 and rows 3 to 4.
        r.firstCol = kHourColumns;
        r.lastCol = 1;
        for (const auto& [col, row] : r.cells) {
            r.firstCol = std::min(r.firstCol, col);
            r.lastCol = std::max(r.lastCol, col);
        }
        return r;
    }
    for (int row = 1; row <= days; ++row)
        for (int col = 1; col <= kHourColumns; ++col) r.cells.emplace_back(col, row);
    return r;
}

// "3～5", or "3" for one.
QString Span(const QString& first, const QString& last) { return first == last ? first : first + u'～' + last; }

}  // namespace

// Builds all widgets once and leaves their start values to FormLoad. The editor is not owned and
// may be null, which is why the methods using it test it first. Widgets are freed by Qt through
// their parents.
frmLineConvert::frmLineConvert(frmFennor* editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), editor_(editor) {
    setObjectName(QStringLiteral("frmLineConvert"));
    setWindowTitle(text::kConvCaption);
    setModal(true);
    boxes_ = new NumberBoxes(this);

    auto* formula = new QLabel(text::kConvFormula, this);
    formula->setObjectName(QStringLiteral("Label7"));
    convA_ = new QLineEdit(QStringLiteral("0"), this);
    convA_->setObjectName(QStringLiteral("txtConvA"));
    convB_ = new QLineEdit(QStringLiteral("0"), this);
    convB_->setObjectName(QStringLiteral("txtConvB"));
    for (QLineEdit* box : {convA_, convB_}) {
        box->setMaximumWidth(90);
        box->setAlignment(Qt::AlignRight);
    }
    // A non-number in A goes back silently; B warns first.
    boxes_->Add(convA_, {convB_, {}, false});
    boxes_->Add(convB_, {convA_, {}, true});

    const QString captions[3] = {QStringLiteral("実行"), QStringLiteral("閉じる"), QStringLiteral("オプション >>")};
    for (size_t i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(captions[i], this);
        buttons_[i]->setObjectName(QStringLiteral("cmdOKCancel%1").arg(i));
        // In a dialog, Enter would otherwise press an auto-default button, and here Enter has to
        // move between the number boxes without starting a run.
        buttons_[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(buttons_[i], &QPushButton::clicked, this, [this, index] { cmdOKCancel_Click(index); });
    }

    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("lblRange"));

    auto* top = new QGridLayout;
    top->addWidget(formula, 0, 0, 1, 5);
    top->addWidget(range_, 2, 0, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("A："), this), 1, 0);
    top->addWidget(convA_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("B："), this), 1, 2);
    top->addWidget(convB_, 1, 3);
    top->setColumnStretch(4, 1);
    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* b : buttons_) buttonColumn->addWidget(b);
    auto* head = new QHBoxLayout;
    head->addLayout(top, 1);
    head->addLayout(buttonColumn);

    // The stored-file part, shown when the window is expanded.
    options_ = new QWidget(this);
    options_->setObjectName(QStringLiteral("options"));
    auto* frame = new QGroupBox(QStringLiteral("変換対象"), options_);
    frame->setObjectName(QStringLiteral("Frame1"));
    const QString kindNames[3] = {QStringLiteral("大気・気象"), QStringLiteral("騒音・振動・低周波空気振動"),
                                  QStringLiteral("水象")};
    auto* kindRow = new QHBoxLayout(frame);
    for (size_t i = 0; i < 3; ++i) {
        kinds_[i] = new QRadioButton(kindNames[i], frame);
        kinds_[i]->setObjectName(QStringLiteral("optItemMode%1").arg(i));
        const int index = static_cast<int>(i);
        // The clicked signal comes from the user and not from setChecked, so the handler can check
        // the button itself without calling itself again.
        connect(kinds_[i], &QRadioButton::clicked, this, [this, index] { optItemMode_Click(index); });
        kindRow->addWidget(kinds_[i]);
    }
    kindRow->addStretch();
    station_ = new QComboBox(options_);
    station_->setObjectName(QStringLiteral("csbStation"));
    station_->setMinimumWidth(220);

    auto* period = new QVBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("　　日付                                      時刻"), options_));
    for (size_t group = 0; group < 2; ++group) {
        auto* row = new QHBoxLayout;
        auto* lead = new QLabel(group == 0 ? QString() : QStringLiteral("～"), options_);
        // Both lead labels get the same width, so the boxes of the start row and the end row stand
        // in line.
        lead->setFixedWidth(QFontMetrics(lead->font()).horizontalAdvance(QStringLiteral("～ ")));
        row->addWidget(lead);
        for (size_t k = 0; k < 4; ++k) {
            const size_t i = 4 * group + k;
            // Boxes 0 to 3 are the start's year, month, day and hour, 4 to 7 the end's. Each box
            // owns two step buttons: the end's day is box 6 with steps 12 and 13.
            std::tie(date_[i], steps_[2 * i], steps_[2 * i + 1]) = AddDatePartBox(row, options_, i, k == 0);
            if (k < 2) row->addWidget(new QLabel(QStringLiteral("/"), options_));
            if (k == 2) row->addWidget(new QLabel(QStringLiteral(","), options_));
            if (k == 3) row->addWidget(new QLabel(QStringLiteral(":00"), options_));
        }
        row->addStretch();
        period->addLayout(row);
    }
    for (size_t i = 0; i < 8; ++i) {
        // Enter steps through the group's four boxes, from the hour back to
        // the year.
        const size_t first = i < 4 ? 0 : 4;
        // For the end's hour, i is 7 and first is 4, so (3 + 1) % 4 is 0 and the focus goes to box
        // 4, the end's year.
        boxes_->Add(date_[i], {date_[first + (i - first + 1) % 4],
                               [this, first] {
                                   // dateMode_ is read when the callback runs, so a change of item
                                   // kind applies here without registering the boxes again.
                                   ambrix::DateBoxNormalize(dateMode_, date_[first], date_[first + 1],
                                                            date_[first + 2], date_[first + 3]);
                               },
                               true});
        boxes_->AddSteps(date_[i], steps_[2 * i], steps_[2 * i + 1]);
    }

    grid_ = new ItemGrid(options_);
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    progress_ = new QProgressBar(options_);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(500);
    // The progress is polled twice a second, and just while FilesConvert has the timer running.
    // The ticks arrive because the library lets events run during its work.
    connect(timer_, &QTimer::timeout, this, [this] { progress_->setValue(ProgressStatus()); });

    auto* form = new QGridLayout;
    form->addWidget(frame, 0, 0, 1, 2);
    form->addWidget(new QLabel(text::kStationLabel, options_), 1, 0);
    form->addWidget(station_, 1, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("測定期間："), options_), 2, 0, Qt::AlignTop);
    form->addLayout(period, 2, 1);
    form->addWidget(new QLabel(text::kItemLabel, options_), 3, 0, Qt::AlignTop);
    form->addWidget(grid_, 3, 1);
    auto* optionsLayout = new QVBoxLayout(options_);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addLayout(form);
    optionsLayout->addWidget(progress_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(options_);
    // The window is held to its layout's size hint, so it grows and shrinks by itself when the
    // options part is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This has to come last, because it fills and hides widgets created above.
    FormLoad();
}

// Sets the start state: both ends of the period on the target's month at hour 0, the air items
// chosen and the options part folded away.
void frmLineConvert::FormLoad() {
    ambrix::StationListFill(station_, false);
    timer_->stop();
    progress_->setValue(0);
    const QDate month = EditTarget().Month.isValid() ? EditTarget().Month : QDate(2009, 4, 1);
    for (size_t group = 0; group < 2; ++group) {
        date_[4 * group]->setText(QString::number(month.year()));
        date_[4 * group + 1]->setText(QString::number(month.month()));
        date_[4 * group + 2]->setText(QString::number(month.day()));
        date_[4 * group + 3]->setText(QStringLiteral("0"));
    }
    const auto& flags = ambrix::ItemNos().groupFlags;
    kinds_[0]->setEnabled(flags[0] != 0);
    // The middle kind joins three item groups and is offered as soon as the job has one of them.
    kinds_[1]->setEnabled(flags[1] != 0 || flags[2] != 0 || flags[3] != 0);
    kinds_[2]->setEnabled(flags[4] != 0);
    // This does not emit clicked, so the row locks and the date mode that go with the air items
    // are set by hand below.
    kinds_[0]->setChecked(true);
    expanded_ = false;
    options_->setVisible(false);
    SSMenuChange(-1);
    // The mode must be set before the dates are normalized. Hour 0 of 2009/4/1 then shows as hour
    // 24 of 2009/3/31.
    dateMode_ = 3;
    DatesNormalize();
    RangeShow();
}

// Tells the user what a run on the grid would convert. It uses RangeOf just as GridConvert does,
// so label and conversion follow the same rule.
void frmLineConvert::RangeShow() {
    if (editor_ == nullptr || EditTarget().StationNo <= 0 || editor_->MonRow <= 0) {
        range_->setText(text::kRangeNothing);
        return;
    }
    const GridRange r = RangeOf(*editor_);
    // The hours as the grid's headers name them (1 to 24 for air items).
    auto hour = [this](int col) { return editor_->grid()->headerData(col - 1, Qt::Horizontal).toString(); };
    if (r.whole)
        range_->setText(text::kRangeMonth.arg(1).arg(editor_->MonRow).arg(hour(1), hour(kHourColumns)));
    else
        range_->setText(text::kRangeCells.arg(static_cast<int>(r.cells.size()))
                            .arg(Span(QString::number(r.firstRow), QString::number(r.lastRow)),
                                 Span(hour(r.firstCol), hour(r.lastCol))));
}

void frmLineConvert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ambrix::KeepInsideScreen(this);
}

// Called for its effect on the boxes, which are rewritten in the form of the current mode; the
// returned times are not needed here.
void frmLineConvert::DatesNormalize() {
    ambrix::DateBoxNormalize(dateMode_, date_[0], date_[1], date_[2], date_[3]);
    ambrix::DateBoxNormalize(dateMode_, date_[4], date_[5], date_[6], date_[7]);
}

// Of the rows 1 to 7, kind 0 leaves row 1 open, kind 1 rows 2 to 6 and kind 2 row 7. The grid is
// reset first, then the locks for the new kind are set.
void frmLineConvert::SSMenuChange(int kind) {
    if (kind == -1) kind = 0;
    grid_->Reset();
    std::set<int> locked;
    if (kind == 0) locked = {2, 3, 4, 5, 6, 7};
    if (kind == 1) locked = {1, 7};
    if (kind == 2) locked = {1, 2, 3, 4, 5, 6};
    for (int row : locked) grid_->SetRowLocked(row, true);
    grid_->show();
}

void frmLineConvert::optItemMode_Click(int index) {
    if (index < 0 || index > 2) return;
    kinds_[static_cast<size_t>(index)]->setChecked(true);
    // Air items are days of hours 1 to 24: the start of a day shows as hour
    // 24 of the day before.
    dateMode_ = index == 0 ? 3 : 2;
    // dateMode_ is already the new one here, so DatesNormalize rewrites both ends of the period in
    // the new kind's hours.
    SSMenuChange(index);
    DatesNormalize();
}

void frmLineConvert::cmdOKCancel_Click(int index) {
    switch (index) {
    case 0:
        // The folded window converts the month in the grid, the expanded one the stored files.
        ConvPro(expanded_ ? 1 : 0);
        break;
    case 1:
        // Closing gives the Accepted result even when nothing was converted, so the result does
        // not tell a caller whether data changed.
        accept();
        break;
    case 2:
        expanded_ = !expanded_;
        options_->setVisible(expanded_);
        // The range of the grid is not what the stored-file part converts.
        range_->setVisible(!expanded_);
        buttons_[2]->setText(expanded_ ? QStringLiteral("<< オプション") : QStringLiteral("オプション >>"));
        // The window grows at once, and stays inside the screen as it does.
        layout()->activate();
        if (isVisible()) ambrix::KeepInsideScreen(this);
        break;
    default:
        break;
    }
}

void frmLineConvert::ConvPro(int index) {
    if (index == 0)
        GridConvert();
    else if (index == 1)
        FilesConvert();
}

// Converts the loaded month in memory and leaves the files alone; the new values reach them with
// the next save.
void frmLineConvert::GridConvert() {
    const double a = ValueOf(convA_), b = ValueOf(convB_);
    if (editor_ == nullptr || EditTarget().StationNo <= 0 || editor_->MonRow <= 0) {
        Warn(text::kLoadFirst, this);
        return;
    }
    const std::vector<std::pair<int, int>> cells = RangeOf(*editor_).cells;

    const EditTargetRecord& t = EditTarget();
    const bool twoPart = t.TwoPart == 1;
    int converted = 0, refused = 0;
    for (const auto& [col, row] : cells) {
        // Memory holds the days one after another: column 5 of day 3 is at 2 * 24 + 4 = 52.
        const size_t i = static_cast<size_t>((row - 1) * kDayHours + (col - 1));
        const LinearResult r = LinearConvertStored(t.Item, twoPart, a, b, {MonthData()[i], MonthData2()[i]});
        if (r.outcome == LinearOutcome::Converted) {
            // A converted hour is an edit: marked, and written by the next
            // save, when its value changed.
            if (r.value.main != MonthData()[i] || (twoPart && r.value.second != MonthData2()[i])) MonthEdited().set(i);
            // The old value is compared above before it is overwritten here. For a one-part item
            // the second part is neither compared nor written.
            MonthData()[i] = r.value.main;
            if (twoPart) MonthData2()[i] = r.value.second;
            // Hours whose value came out the same are counted too, though they are not marked as
            // edited.
            ++converted;
        } else if (r.outcome == LinearOutcome::NotStorable) {
            // An hour whose result cannot be stored keeps its old value and is reported in the
            // message. An hour with a further outcome is left alone and appears in neither count.
            ++refused;
        }
    }
    // Redrawing clears the edit flag: edits made before stay unsaved, so
    // the flag stays with them.
    const int16_t edited = editor_->EditFlag;
    editor_->DataSet(0);
    editor_->EditFlag = converted > 0 ? 1 : edited;
    QString message = QString::number(converted) + text::kConverted;
    if (refused > 0) message += u'\n' + QString::number(refused) + text::kNotStorable;
    Inform(message, this);
}

// Converts the stored files for one station, a period and the ticked items. All input is checked
// before the user is asked and before anything is written, so each early return leaves the files
// untouched.
void frmLineConvert::FilesConvert() {
    const double a = ValueOf(convA_), b = ValueOf(convB_);
    for (QLineEdit* box : date_) {
        if (!ambrix::ParseDecimal(box->text())) {
            Warn(text::kBadInput, this);
            box->setFocus();
            return;
        }
    }
    // This also rewrites the boxes. The key's parts are read from them afterwards, so they agree
    // with start and end; for air items midnight goes into the key as hour 24 of the day before.
    const QDateTime start = ambrix::DateBoxNormalize(dateMode_, date_[0], date_[1], date_[2], date_[3]);
    const QDateTime end = ambrix::DateBoxNormalize(dateMode_, date_[4], date_[5], date_[6], date_[7]);
    if (!start.isValid() || !end.isValid()) {
        Warn(text::kBadInput, this);
        return;
    }
    auto part = [this](int i) { return static_cast<int16_t>(ambrix::ParseDecimal(date_[static_cast<size_t>(i)]->text()).value_or(0)); };
    DataKey key{};
    // Without a current station the data converts to 0, which the check for a station below turns
    // away.
    key.station = static_cast<int16_t>(station_->currentData().toInt());
    key.kind = 1;
    key.startYear = part(0);
    key.startMonth = part(1);
    key.startDay = part(2);
    key.startHour = part(3);
    key.endYear = part(4);
    key.endMonth = part(5);
    key.endDay = part(6);
    key.endHour = part(7);
    // A reference to the shared selection, not a copy: the ticked items stay there after this
    // method, even when a check below ends it.
    std::vector<int16_t>& items = ExchangeSelection().Items;
    ItemGridCheckedGet(*grid_, items);

    // Equal start and end pass, so a period of a single hour can be converted.
    if (start > end) {
        Warn(text::kPeriodReversed, this);
        return;
    }
    if (key.station <= 0) {
        Warn(text::kNoStationChosen, this);
        return;
    }
    if (items.empty()) {
        Warn(text::kNoItemChosen, this);
        return;
    }
    // Found out before the run, because the answer is needed twice: for the question about the
    // month open in the editor and for reading that month again afterwards.
    const bool touched = editor_ != nullptr && editor_->EditedMonthTouched(key.station, start, end, items);
    if (editor_ != nullptr && !editor_->StoredChangeAllowed(touched, this)) return;

    // The library lets events run while it works: the buttons stay off so
    // that no second run starts inside the first.
    for (QPushButton* button : buttons_) button->setEnabled(false);
    timer_->start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the disabled buttons and the wait cursor be drawn before the long call begins.
    QApplication::processEvents();
    const int32_t result = LineConvertA(&key, a, b, static_cast<int16_t>(items.size()), items.data());
    // Override cursors are stacked, so each one set needs one restore. No return may come between
    // the two, or the wait cursor would stay.
    QApplication::restoreOverrideCursor();
    timer_->stop();
    for (QPushButton* button : buttons_) button->setEnabled(true);
    progress_->setValue(0);
    if (result != 0) {
        // The library changes every month of a call or none.
        Warn(text::kConvertFailed, this);
        return;
    }
    // The editor still holds the values from before the run, so its month is read again from the
    // files. After a failure this is not needed, as nothing was changed.
    if (touched) editor_->EditedMonthReload();
    Inform(text::kConvertDone, this);
}

}  // namespace fennor
