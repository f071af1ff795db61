// The secondary computed items window.
#include "frmSecondaryItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "control_utils.h"
#include "data_file_names.h"
#include "date_roll.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "file_utils.h"
#include "frmFennor.h"
#include "message_sink.h"
#include "number_boxes.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::Inform;
using ambrix::Warn;

// One target has twelve instantaneous codes, spaced 20 apart: target + 20 up to target + 240, so
// 1024 to 1244 for target 1004.
constexpr int kInstantCount = 12;
// Slot 4 lies between the two formulas' coefficients and doubles as the on/off mark of the second
// formula: 0 there means only the first is in use.
constexpr int kThresholdSlot = 4;

// Any target other than 1004 gets 1010, which suits the item list because it offers only 1004 and
// 1011.
int SourceOf(int target) { return target == 1004 ? 1003 : 1010; }

// The block slot of coefficient box k (A, B, C, N of the first formula,
// then of the second).
int SlotOf(int k) { return k < 4 ? k : k + 1; }

// Fifteen significant digits let a typed decimal come back as it was entered: 0.1 shows as 0.1,
// where 17 digits would show the binary remainder.
QString NumberText(double v) { return QString::number(v, 'g', 15); }

// Text that is no number gives 0, so Conv checks that each date box parses before it fills the key
// through this.
int16_t Part(const QLineEdit* box) {
    return static_cast<int16_t>(ambrix::ParseDecimal(box->text()).value_or(0));
}

}  // namespace

// Lays two separate arrays of the record out as one run of nine slots: 0 to 3 from the first, 4 to
// 8 from the second, whose element 0 is the threshold. The pointers lead into the record itself,
// so writing through them changes it, and they are good only as long as it stays in place. For a
// target other than 1004 or 1011 all nine are null, and the callers here dereference without a
// check.
std::array<double*, 9> CoefficientBlock(StationRecord& record, int target) {
    std::array<double*, 9> block{};
    double* first = target == 1004 ? record.ssCoefficients1 : target == 1011 ? record.flowCoefficients1 : nullptr;
    double* second = target == 1004 ? record.ssCoefficients2 : target == 1011 ? record.flowCoefficients2 : nullptr;
    if (first == nullptr) return block;
    for (size_t i = 0; i < 4; ++i) block[i] = &first[i];
    for (size_t i = 0; i < 5; ++i) block[4 + i] = &second[i];
    return block;
}

// Steps from the first day of the start's month, so a month counts even if the period only touches
// it: 15 April to 1 June gives April, May and June. Starting on day 1 also keeps addMonths from
// shortening a date such as the 31st. The list is empty when end lies before the start's month.
QList<QDate> SecondaryMonths(const QDate& start, const QDate& end) {
    QList<QDate> months;
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1)) months << month;
    return months;
}

// Builds the controls first, connects the two lists next and loads the starting values last, so
// that the handlers find the boxes they write to. The window flags leave a title bar without a
// close button.
frmSecondaryItems::frmSecondaryItems(frmFennor* editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), editor_(editor) {
    setObjectName(QStringLiteral("frmSecondaryItems"));
    setWindowTitle(text::kSecondaryCaption);
    setModal(true);
    boxes_ = new NumberBoxes(this);

    auto* formula = new QLabel(text::kSecondaryFormula, this);
    formula->setObjectName(QStringLiteral("Label7"));
    stations_ = new QComboBox(this);
    stations_->setObjectName(QStringLiteral("csbStaName"));
    stations_->setMinimumWidth(220);
    items_ = new QComboBox(this);
    items_->setObjectName(QStringLiteral("cmbItem"));
    // The item's data is the target code that cmbItem_Click reads back. A further item here also
    // needs its case in SourceOf and CoefficientBlock.
    items_->addItem(QStringLiteral("SS"), 1004);
    items_->addItem(QStringLiteral("流量"), 1011);

    const char* names[4] = {"txtConvA", "txtConvB", "txtConvC", "txtConvN"};
    for (size_t k = 0; k < 8; ++k) {
        coef_[k] = new QLineEdit(QStringLiteral("0"), this);
        coef_[k]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(names[k % 4])).arg(k / 4));
        coef_[k]->setMaximumWidth(80);
        coef_[k]->setAlignment(Qt::AlignRight);
    }
    // A second loop, because each box is registered with the one that follows it and that one must
    // already exist. For k = 5, first is 4 and the next box is 4 + 2 % 4 = 6; for k = 7 it wraps
    // to 4.
    for (size_t k = 0; k < 8; ++k) {
        // Enter runs A, B, C, n and back to A within one formula.
        const size_t first = k < 4 ? 0 : 4;
        QLineEdit* box = coef_[k];
        const int slot = SlotOf(static_cast<int>(k));
        boxes_->Add(box, {coef_[first + (k - first + 1) % 4], [this, slot, box] { CoefficientStore(slot, box); }, true});
    }
    second_ = new QCheckBox(text::kSecondFormula, this);
    second_->setObjectName(QStringLiteral("chkFunction"));
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // cmbItem_Click calls the handler itself after setting the tick.
    connect(second_, &QCheckBox::clicked, this, [this] { chkFunction_Click(); });
    threshold_ = new QLineEdit(QStringLiteral("0"), this);
    threshold_->setObjectName(QStringLiteral("txtArg"));
    threshold_->setMaximumWidth(80);
    threshold_->setAlignment(Qt::AlignRight);
    boxes_->Add(threshold_, {nullptr, [this] { CoefficientStore(kThresholdSlot, threshold_); }, true});
    unit_ = new QLabel(QStringLiteral("度"), this);
    unit_->setObjectName(QStringLiteral("lblUnit"));
    from_ = new QLabel(QStringLiteral("から"), this);
    from_->setObjectName(QStringLiteral("Label5"));
    secondLabel_ = new QLabel(QStringLiteral("換算式："), this);
    secondLabel_->setObjectName(QStringLiteral("Label81"));

    auto formulaRow = [this](int f) {
        auto* row = new QHBoxLayout;
        const QString letters[4] = {QStringLiteral("A："), QStringLiteral("B："), QStringLiteral("C："),
                                    QStringLiteral("n：")};
        for (int k = 0; k < 4; ++k) {
            row->addWidget(new QLabel(letters[k], this));
            row->addWidget(coef_[static_cast<size_t>(4 * f + k)]);
        }
        row->addStretch();
        return row;
    };

    auto* period = new QHBoxLayout;
    for (size_t i = 0; i < 8; ++i) {
        // Boxes 0 to 3 are year, month, day and hour of the start, 4 to 7 those of the end; box i
        // owns the step buttons 2i and 2i + 1.
        std::tie(date_[i], steps_[2 * i], steps_[2 * i + 1]) = AddDatePartBox(period, this, i, i % 4 == 0);
        const size_t k = i % 4;
        if (k < 2) period->addWidget(new QLabel(QStringLiteral("/"), this));
        if (k == 2) period->addWidget(new QLabel(QStringLiteral(","), this));
        if (k == 3) period->addWidget(new QLabel(QStringLiteral(":00"), this));
        if (i == 3) period->addWidget(new QLabel(QStringLiteral("　～　"), this));
    }
    period->addStretch();
    // Also a separate loop, since the following box must exist. The callback passes the whole
    // group of four, as whether a day is valid depends on its month and year.
    for (size_t i = 0; i < 8; ++i) {
        const size_t first = i < 4 ? 0 : 4;
        QLineEdit* y = date_[first];
        boxes_->Add(date_[i], {date_[first + (i - first + 1) % 4],
                               [this, y, first] {
                                   ambrix::DateBoxNormalize(2, y, date_[first + 1], date_[first + 2], date_[first + 3]);
                               },
                               true});
        boxes_->AddSteps(date_[i], steps_[2 * i], steps_[2 * i + 1]);
    }

    buttons_[0] = new QPushButton(QStringLiteral("実行"), this);
    buttons_[1] = new QPushButton(QStringLiteral("閉じる"), this);
    for (size_t i = 0; i < 2; ++i) {
        buttons_[i]->setObjectName(QStringLiteral("cmdOKCancel%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter in a box could press 実行; switching
        // this off leaves Enter free for moving between boxes.
        buttons_[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(buttons_[i], &QPushButton::clicked, this, [this, index] { cmdOKCancel_Click(index); });
    }

    auto* form = new QGridLayout;
    form->addWidget(formula, 0, 0, 1, 2);
    form->addWidget(new QLabel(text::kStationLabel, this), 1, 0);
    form->addWidget(stations_, 1, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("2次演算項目："), this), 2, 0);
    form->addWidget(items_, 2, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("換算式："), this), 3, 0);
    form->addLayout(formulaRow(0), 3, 1);
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(second_);
    secondRow->addSpacing(12);
    secondRow->addWidget(threshold_);
    secondRow->addWidget(unit_);
    secondRow->addWidget(from_);
    secondRow->addStretch();
    form->addLayout(secondRow, 4, 1);
    form->addWidget(secondLabel_, 5, 0);
    form->addLayout(formulaRow(1), 5, 1);
    form->addWidget(new QLabel(QStringLiteral("測定期間："), this), 6, 0);
    form->addLayout(period, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttons_[0]);
    buttons->addWidget(buttons_[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(stations_, &QComboBox::currentIndexChanged, this, [this] { csbStaName_Click(); });
    connect(items_, &QComboBox::currentIndexChanged, this, [this] { cmbItem_Click(); });

    // Form load: no station chosen, SS, the edited month's first hour.
    ambrix::StationListFill(stations_, false);
    // The first addItem already made index 0 current, so this emits no change signal. The direct
    // call below it is what sets station_ and target_ and fills the boxes.
    items_->setCurrentIndex(0);
    csbStaName_Click();
    // Without a valid edited month the window falls back to April 2009. Start and end receive the
    // same values, which Conv accepts since it refuses only a start later than the end.
    const QDate month = EditTarget().Month.isValid() ? EditTarget().Month : QDate(2009, 4, 1);
    for (size_t first : {size_t{0}, size_t{4}}) {
        date_[first]->setText(QString::number(month.year()));
        date_[first + 1]->setText(QString::number(month.month()));
        date_[first + 2]->setText(QString::number(month.day()));
        date_[first + 3]->setText(QStringLiteral("0"));
    }
}

// Returns a pointer into the shared station table, so what the handlers write through it changes
// the table at once. Entries count from 1, and the loop is held by both count and the size of the
// vector. Null means that no station is chosen or none has that number, and callers must test for
// it.
StationRecord* frmSecondaryItems::ChosenRecord() {
    if (station_ <= 0) return nullptr;
    // Found by its number: positions and numbers differ when numbers have gaps.
    ambrix::StationTable& table = ambrix::Stations();
    for (int i = 1; i <= table.count && i < static_cast<int>(table.records.size()); ++i)
        if (table.records[static_cast<size_t>(i)].stationNumber() == station_)
            return &table.records[static_cast<size_t>(i)].record;
    return nullptr;
}

// An empty selection becomes station 0, which ChosenRecord answers with null. The coefficients
// belong to a station and item together, so a new station reloads them through cmbItem_Click.
void frmSecondaryItems::csbStaName_Click() {
    station_ = stations_->currentIndex() >= 0 ? stations_->currentData().toInt() : 0;
    cmbItem_Click();
}

// Reloads the boxes from the chosen record, or with zeros when there is none. target_ must be set
// before CoefficientBlock is asked, or the boxes would show the previous item's values.
void frmSecondaryItems::cmbItem_Click() {
    target_ = items_->currentData().toInt();
    unit_->setText(target_ == 1004 ? QStringLiteral("度") : QStringLiteral("ｍ"));
    StationRecord* record = ChosenRecord();
    double values[9] = {};
    if (record != nullptr) {
        const auto block = CoefficientBlock(*record, target_);
        for (size_t i = 0; i < 9; ++i) values[i] = *block[i];
    }
    // SlotOf steps over the threshold: box 3 shows slot 3, but box 4 shows slot 5.
    for (size_t k = 0; k < 8; ++k) coef_[k]->setText(NumberText(values[SlotOf(static_cast<int>(k))]));
    threshold_->setText(NumberText(values[kThresholdSlot]));
    // The record has no separate flag for the second formula; a threshold other than 0 is what
    // ticks the box.
    second_->setChecked(values[kThresholdSlot] != 0);
    chkFunction_Click();
}

// Besides enabling or greying the second formula's controls, unticking writes 0 to the stored
// threshold, so the formula comes up unticked when the record is next loaded. Its four
// coefficients stay in the record.
void frmSecondaryItems::chkFunction_Click() {
    const bool on = second_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{secondLabel_, from_, unit_, threshold_, coef_[4], coef_[5],
                                                      coef_[6], coef_[7]})
        w->setEnabled(on);
    if (!on)
        if (StationRecord* record = ChosenRecord()) *CoefficientBlock(*record, target_)[kThresholdSlot] = 0;
}

// Writes one box into the chosen station's record under the current item. Text that is no number
// is stored as 0, and without a station nothing is stored.
void frmSecondaryItems::CoefficientStore(int slot, QLineEdit* box) {
    StationRecord* record = ChosenRecord();
    if (record == nullptr) return;
    *CoefficientBlock(*record, target_)[static_cast<size_t>(slot)] =
        ambrix::ParseDecimal(box->text()).value_or(0.0);
}

// Reads the boxes and not the record, so the run uses what is on screen. The slots match
// CoefficientBlock: box 4 goes to slot 5, box 7 to slot 8. With the second formula unticked, slots
// 4 to 8 stay 0.
ConvTable frmSecondaryItems::TableBuild() const {
    ConvTable table{};
    auto value = [](const QLineEdit* box) { return ambrix::ParseDecimal(box->text()).value_or(0.0); };
    for (size_t k = 0; k < 4; ++k) table[k] = value(coef_[k]);
    if (second_->isChecked()) {
        table[4] = value(threshold_);
        for (size_t k = 4; k < 8; ++k) table[k + 1] = value(coef_[k]);
    }
    return table;
}

void frmSecondaryItems::cmdOKCancel_Click(int index) {
    if (index == 0)
        Conv();
    else if (index == 1)
        accept();
}

// Checks the input, asks the editor for leave, converts the instantaneous items and then rebuilds
// the hourly one from month to month. The order matters: the checks come before any stored data
// changes, and the hourly step follows the values it depends on. Each failure warns and ends the
// run, leaving the window open.
void frmSecondaryItems::Conv() {
    const ConvTable table = TableBuild();
    // Checked before normalising, so that the focus can go to the very box that holds no number.
    for (QLineEdit* box : date_) {
        if (!ambrix::ParseDecimal(box->text())) {
            Warn(text::kBadInput, this);
            box->setFocus();
            return;
        }
    }
    const QDateTime start = ambrix::DateBoxNormalize(2, date_[0], date_[1], date_[2], date_[3]);
    const QDateTime end = ambrix::DateBoxNormalize(2, date_[4], date_[5], date_[6], date_[7]);
    if (!start.isValid() || !end.isValid()) {
        Warn(text::kBadInput, this);
        return;
    }
    // The parts are read after DateBoxNormalize has gone through the boxes, so the key takes the
    // texts as that call leaves them.
    DataKey key{};
    key.station = static_cast<int16_t>(station_);
    key.kind = 1;
    key.startYear = Part(date_[0]);
    key.startMonth = Part(date_[1]);
    key.startDay = Part(date_[2]);
    key.startHour = Part(date_[3]);
    key.endYear = Part(date_[4]);
    key.endMonth = Part(date_[5]);
    key.endDay = Part(date_[6]);
    key.endHour = Part(date_[7]);
    if (start > end) {
        Warn(text::kPeriodReversed, this);
        return;
    }
    if (station_ <= 0) {
        Warn(text::kNoStationChosen, this);
        return;
    }

    // Local copies keep one target and source for the whole run, even if events handled during the
    // work change target_.
    const int target = target_, source = SourceOf(target_);
    std::vector<int16_t> instants;
    for (int n = 1; n <= kInstantCount; ++n) instants.push_back(static_cast<int16_t>(target + 20 * n));
    // The instantaneous targets change over the period; the hourly target is
    // rebuilt over whole months, from the start's month to the end's.
    const QDate firstMonth(start.date().year(), start.date().month(), 1);
    const QDate lastMonth(end.date().year(), end.date().month(), 1);
    const QDateTime monthsFirst(firstMonth, QTime(0, 0), Qt::UTC);
    // First hour after the last month; one hour less gives its final hour. A period from 15 April
    // to 3 June is thus tested from 1 April 0:00 to 30 June 23:00. In UTC no clock change can
    // shift that hour.
    const QDateTime monthsLast(lastMonth.addMonths(1), QTime(0, 0), Qt::UTC);
    // Stays false without an editor, which is also what keeps the reload at the end from using a
    // null pointer. Two tests are needed because the hourly item can change in hours of a month
    // that lie outside the period.
    bool touched = false;
    if (editor_ != nullptr) {
        touched = editor_->EditedMonthTouched(station_, start, end, instants) ||
                  editor_->EditedMonthTouched(station_, monthsFirst, monthsLast.addSecs(-3600),
                                              {static_cast<int16_t>(target)});
        if (!editor_->StoredChangeAllowed(touched, this)) return;
    }

    // The library lets events run while it works: the buttons stay off so
    // that no second run starts inside the first.
    for (QPushButton* button : buttons_) button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the greyed buttons and the wait cursor be drawn before the long work begins.
    QApplication::processEvents();
    // The destructor undoes both on each way out below, so the early returns need no clean-up of
    // their own.
    struct Restore {
        frmSecondaryItems* window;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            for (QPushButton* button : window->buttons_) button->setEnabled(true);
        }
    } restore{this};

    const QString startFile = ambrix::DataFileNameGet(key.startYear, key.startMonth, station_, 1);
    std::vector<int16_t> codes(1000);
    int16_t count = 0;
    if (ReadDBHeadA(codes.data(), &count, &key) != 0) {
        Warn(text::kReadFailed + u'\n' + startFile, this);
        return;
    }
    // Keeps only the instantaneous items found in the header read for the period's start. If none
    // is there, the run stops before converting anything.
    std::vector<int16_t> present;
    for (int16_t code : instants)
        if (FindItemA(code, count, codes.data()) >= 0) present.push_back(code);
    if (present.empty()) {
        Warn(text::kNoInstantItems + u'\n' + startFile, this);
        return;
    }
    const int16_t mode = second_->isChecked() ? 1 : 0;
    for (int16_t code : present) {
        // Target and source codes keep the same distance across the series: for target 1004, code
        // 1044 is computed from 1043; for 1011, code 1071 from 1070. A failure stops here, with
        // the codes before it already converted.
        if (DatMakeConvA(&key, mode, code, static_cast<int16_t>(code - target + source), table.data()) != 0) {
            Warn(text::kSecondaryFailed + QStringLiteral("\nItemNo = %1").arg(code), this);
            return;
        }
    }
    const int16_t hourly[] = {static_cast<int16_t>(target + 20)};
    for (const QDate& month : SecondaryMonths(start.date(), end.date())) {
        // A copy for each month, so the run's own key keeps its start.
        DataKey monthKey = key;
        monthKey.startYear = static_cast<int16_t>(month.year());
        monthKey.startMonth = static_cast<int16_t>(month.month());
        monthKey.startDay = 1;
        // Success is 1 here, unlike the two library calls above, where it is 0.
        if (AutoMakeItemA(&monthKey, 1, hourly) != 1) {
            Warn(text::kSecondaryFailed + u'\n' + ambrix::DataFileNameGet(month.year(), month.month(), station_, 1),
                 this);
            return;
        }
    }
    // The stored files now differ from what the editor holds for its month, so it loads that month
    // again.
    if (touched) editor_->EditedMonthReload();
    Inform(text::kSecondaryDone, this);
}

void frmSecondaryItems::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ambrix::KeepInsideScreen(this);
}

}  // namespace fennor
