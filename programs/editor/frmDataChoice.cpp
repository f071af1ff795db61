// The choice of the data to edit.
#include "frmDataChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "common_texts.h"
#include "control_utils.h"
#include "data_file_names.h"
#include "date_roll.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "file_utils.h"
#include "frmItemMenu.h"
#include "message_sink.h"
#include "registry_settings.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::MessageButtons;
using ambrix::MessageIcon;

// Lets the user choose a station, a month and an item, and records them in EditTarget() once the
// month's file has been checked. DialogLoad fills the controls from the previous target. A change
// of item goes through ItemSelectorSet, which sets the level list, the count limit and the group
// that the tick box and OkRun then use. OK runs OkRun, which may make, pull or extend the month's
// confirmed file after asking and fills the target's fields after its last check. The flags in
// HourSet() change at once with the tick box, so Cancel does not take them back.
constexpr std::array<ChoiceItem, 50> kItems{{
    {u"二酸化硫黄", 1},     {u"浮遊粉じん", 2},     {u"一酸化窒素", 3},       {u"二酸化窒素", 4},
    {u"一酸化炭素", 6},     {u"メタン", 19},        {u"非メタン炭化水素", 8}, {u"オキシダント", 9},
    {u"オゾン", 10},        {u"浮遊粒子状物質", 11}, {u"風速", 12},           {u"風向", 13},
    {u"気温", 14},          {u"湿度", 15},          {u"降水量", 16},          {u"日射量", 17},
    {u"放射収支量", 20},    {u"大気_予備1", 21},    {u"大気_予備2", 22},      {u"大気_予備3", 23},
    {u"大気_予備4", 24},    {u"大気_予備5", 25},    {u"大気_予備6", 26},      {u"大気_予備7", 27},
    {u"大気_予備8", 28},    {u"大気_予備9", 29},    {u"騒音１", 33},          {u"騒音２", 133},
    {u"騒音３", 233},       {u"低周波空気振動", 333}, {u"振動", 533},         {u"ｐH", 1001},
    {u"DO", 1002},          {u"濁度", 1003},        {u"導電率", 1005},        {u"ORP", 1006},
    {u"BOD", 1007},         {u"COD", 1008},         {u"水温", 1009},          {u"水位", 1010},
    {u"降雨量（水象）", 1012}, {u"水象_予備1", 1013}, {u"水象_予備2", 1014},  {u"水象_予備3", 1015},
    {u"水象_予備4", 1016},  {u"水象_予備5", 1017},  {u"水象_予備6", 1018},    {u"水象_予備7", 1019},
    {u"流量", 1011},        {u"SS", 1004},
}};

// The text is what the list shows; the number is stored as the entry's data and becomes the level
// part of the item code in OkRun.
struct SubItem {
    const char16_t* text;
    int16_t number;
};
// The number counts, not the position: L50 is 33 in this list and in the vibration list. The first
// entry is the one CmBoxItem2 selects.
constexpr SubItem kNoiseLevels[] = {{u"L5", 31},  {u"L50", 33},  {u"L95", 35},
                                    {u"Lmin", 37}, {u"Lmax", 36}, {u"Leq", 38}};
constexpr SubItem kVibrationLevels[] = {{u"L10", 32}, {u"L50", 33}, {u"L90", 34}, {u"Lmin", 37}, {u"Lmax", 36}};

// The entry the dialog offers when there is no previous choice: nitric oxide.
constexpr int kDefaultItemEntry = 2;

// Reads a box as a whole number, dropping decimals toward zero: "4.9" gives 4. Text that is no
// number, or a value beyond 1e9 either way, gives nullopt. The limit keeps the cast within int and
// leaves room for Step to add its delta.
std::optional<int> BoxNumber(const QLineEdit* box) {
    const std::optional<double> v = ambrix::ParseDecimal(box->text());
    if (!v || *v < -1e9 || *v > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

const std::array<ChoiceItem, 50>& ChoiceItems() { return kItems; }

// Only a title is asked for, so the window has no close button; Escape still ends the dialog
// through reject(). The lists' signals are connected after the item list is filled, and DialogLoad
// comes last because it sets every control and relies on those handlers.
frmDataChoice::frmDataChoice(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmDataChoice"));
    setWindowTitle(text::kChoiceCaption);
    setModal(true);

    station_ = new QComboBox(this);
    station_->setObjectName(QStringLiteral("csbStaName"));
    station_->setMinimumWidth(200);

    auto stepButton = [this](const char* name, Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        // Without focus of its own, a step button leaves the focus in the text box, so a click on
        // it does not set off the check for a box being left.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        return b;
    };
    auto upDown = [](QToolButton* up, QToolButton* down) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(up);
        box->addWidget(down);
        return box;
    };

    auto* dates = new QHBoxLayout;
    for (size_t i = 0; i < 2; ++i) {
        date_[i] = new QLineEdit(this);
        date_[i]->setObjectName(QStringLiteral("txtDate%1").arg(i));
        date_[i]->setMaximumWidth(i == 0 ? 52 : 32);
        date_[i]->setAlignment(Qt::AlignRight);
        date_[i]->installEventFilter(this);
        // The buttons lie in pairs, up at 2 * i and down at 2 * i + 1. updDate relies on this
        // layout.
        dateSteps_[2 * i] = stepButton(i == 0 ? "updDate0Up" : "updDate1Up", Qt::UpArrow);
        dateSteps_[2 * i + 1] = stepButton(i == 0 ? "updDate0Down" : "updDate1Down", Qt::DownArrow);
        QLineEdit* box = date_[i];
        connect(dateSteps_[2 * i], &QToolButton::clicked, this, [this, box] { Step(box, 1); });
        connect(dateSteps_[2 * i + 1], &QToolButton::clicked, this, [this, box] { Step(box, -1); });
        dates->addWidget(date_[i]);
        dates->addLayout(upDown(dateSteps_[2 * i], dateSteps_[2 * i + 1]));
        if (i == 0) dates->addWidget(new QLabel(QStringLiteral("/"), this));
    }
    dates->addStretch();

    frame_ = new QGroupBox(text::kItemLabel, this);
    frame_->setObjectName(QStringLiteral("fraItem"));
    item_ = new QComboBox(frame_);
    item_->setObjectName(QStringLiteral("csbItemName"));
    // The item number travels as the entry's data. The handlers read it from there, so the order
    // of the table is free except for kDefaultItemEntry, which is a position.
    for (const ChoiceItem& c : kItems) item_->addItem(QString::fromUtf16(c.text), static_cast<int>(c.itemNo));
    // The item picker stands in for the list: every item shows at once.
    item_->installEventFilter(this);
    subItem_ = new QComboBox(frame_);
    subItem_->setObjectName(QStringLiteral("csbItemName2"));
    auto_ = new QCheckBox(text::kAutoHourly, frame_);
    auto_->setObjectName(QStringLiteral("chkAutoDataSet"));
    group_ = new QLabel(frame_);
    group_->setObjectName(QStringLiteral("lblAutoDataSet"));
    instLabel_ = new QLabel(QStringLiteral("瞬時値："), frame_);
    inst_ = new QLineEdit(frame_);
    inst_->setObjectName(QStringLiteral("txtItemName"));
    inst_->setMaximumWidth(36);
    inst_->setAlignment(Qt::AlignRight);
    inst_->installEventFilter(this);
    instSteps_[0] = stepButton("updItemNameUp", Qt::UpArrow);
    instSteps_[1] = stepButton("updItemNameDown", Qt::DownArrow);
    connect(instSteps_[0], &QToolButton::clicked, this, [this] { Step(inst_, 1); });
    connect(instSteps_[1], &QToolButton::clicked, this, [this] { Step(inst_, -1); });
    instUnit_ = new QLabel(QStringLiteral("回"), frame_);

    auto* frameLayout = new QGridLayout(frame_);
    frameLayout->addWidget(item_, 0, 0);
    frameLayout->addWidget(subItem_, 0, 1);
    frameLayout->addWidget(auto_, 1, 0);
    frameLayout->addWidget(group_, 1, 1);
    auto* instRow = new QHBoxLayout;
    instRow->addWidget(instLabel_);
    instRow->addWidget(inst_);
    instRow->addLayout(upDown(instSteps_[0], instSteps_[1]));
    instRow->addWidget(instUnit_);
    instRow->addStretch();
    frameLayout->addLayout(instRow, 2, 0, 1, 2);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOKCancel0"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("cmdOKCancel1"));
    connect(ok_, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(0); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(1); });

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(text::kStationLabel, this), 0, 0);
    form->addWidget(station_, 0, 1);
    form->addWidget(new QLabel(text::kMonthLabel, this), 1, 0);
    form->addLayout(dates, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    // Ties the window to its size hint, so it follows when ItemSelectorSet shows or hides the
    // level list.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The position is kept because OkRun uses it as the index into the station table. The list and
    // the table must therefore have the same order.
    connect(station_, &QComboBox::currentIndexChanged, this, [this](int index) { stationPos_ = index; });
    // The index is -1 when nothing is selected, and then there is no item to read.
    connect(item_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ItemSelectorSet(item_->itemData(index).toInt());
    });
    connect(auto_, &QCheckBox::clicked, this, [this] { chkAutoDataSet_Click(); });

    DialogLoad();
}

// Index 0 is the year and 1 the month: the month's down button is entry 2 * 1 + 1 = 3.
QToolButton* frmDataChoice::updDate(int index, bool up) const {
    return dateSteps_[static_cast<size_t>(2 * index + (up ? 0 : 1))];
}

// Fills the controls from the recorded target. Where that holds nothing usable, it offers April
// 2009 and a count of 1. A count of 0 is what OkRun records with the tick box off, so it also
// comes back as 1.
void frmDataChoice::DialogLoad() {
    const EditTargetRecord& t = EditTarget();
    ambrix::StationListFill(station_, false);
    date_[0]->setText(QString::number(t.Month.isValid() ? t.Month.year() : 2009));
    date_[1]->setText(QString::number(t.Month.isValid() ? t.Month.month() : 4));
    inst_->setText(QString::number(t.InstCount != 0 ? t.InstCount : 1));

    // The previous choice is offered again; without one, the first station
    // and nitric oxide.
    int stationEntry = station_->count() > 1 ? 1 : 0;
    // Entry 0 is left out of the search, as OkRun refuses it as no station. If no entry matches,
    // the one chosen above stays.
    for (int i = 1; i < station_->count(); ++i)
        if (t.StationNo >= 1 && station_->itemData(i).toInt() == t.StationNo) stationEntry = i;
    station_->setCurrentIndex(stationEntry);
    stationPos_ = stationEntry;

    int itemEntry = kDefaultItemEntry;
    for (int i = 0; i < item_->count(); ++i)
        if (t.Item != 0 && item_->itemData(i).toInt() == t.Item) itemEntry = i;
    item_->setCurrentIndex(itemEntry);
    // setCurrentIndex() sends no signal when the index stays the same, as with entry 0 in a
    // freshly filled list. The direct call makes sure that the group and limits are set in that
    // case too.
    ItemSelectorSet(item_->itemData(itemEntry).toInt());
    // Must follow ItemSelectorSet, which refills the level list and selects its first entry; an
    // earlier selection would be lost.
    ambrix::ListTextSelect(subItem_, t.SubItemName);
    chkAutoDataSet_Click();
}

// Kind 1 gives the vibration levels, any other value the noise levels. The list is rebuilt each
// time, so a level chosen for the previous item is not carried over.
void frmDataChoice::CmBoxItem2(int kind) {
    subItem_->clear();
    if (kind == 1) {
        for (const SubItem& s : kVibrationLevels) subItem_->addItem(QString::fromUtf16(s.text), static_cast<int>(s.number));
    } else {
        for (const SubItem& s : kNoiseLevels) subItem_->addItem(QString::fromUtf16(s.text), static_cast<int>(s.number));
    }
    subItem_->setCurrentIndex(0);
}

// Sorts an item number into its group: 0 to 29 is air, 33, 133 and 233 noise, 333 low frequency,
// 533 vibration, and the rest water. Item 233, for example, gets the noise levels, a limit of 6
// and group 1, while 1001 gets no levels, a limit of 12 and group 4. An item added to kItems with
// a number outside these cases would be treated as water.
void frmDataChoice::ItemSelectorSet(int item) {
    bool levels = true;
    if (item >= 0 && item <= 29) {
        levels = false;
        instMax_ = 12;
        group_->setText(text::kGroupAir);
        itemGroup_ = 0;
    } else if (item == 33 || item == 133 || item == 233) {
        CmBoxItem2(0);
        instMax_ = 6;
        group_->setText(text::kGroupNoise);
        itemGroup_ = 1;
    } else if (item == 333) {
        CmBoxItem2(0);
        instMax_ = 6;
        group_->setText(text::kGroupLowFrequency);
        itemGroup_ = 3;
    } else if (item == 533) {
        CmBoxItem2(1);
        instMax_ = 6;
        group_->setText(text::kGroupVibration);
        itemGroup_ = 2;
    } else {
        levels = false;
        instMax_ = 12;
        group_->setText(text::kGroupWater);
        itemGroup_ = 4;
    }
    subItem_->setVisible(levels);
    // itemGroup_ must be set by now, as it picks the flag read here. setChecked() does not emit
    // clicked, so the handler is called by hand to bring the count controls in line.
    auto_->setChecked(HourSet()[static_cast<size_t>(itemGroup_)] != 0);
    chkAutoDataSet_Click();
}

// Enables the count controls to match the tick box and writes its state into the current group's
// flag. The flag belongs to the group, so ticking the box for one air item shows it ticked for the
// other air items as well.
void frmDataChoice::chkAutoDataSet_Click() {
    const bool on = auto_->isChecked();
    inst_->setEnabled(on);
    instSteps_[0]->setEnabled(on);
    instSteps_[1]->setEnabled(on);
    instLabel_->setEnabled(on);
    instUnit_->setEnabled(on);
    HourSet()[static_cast<size_t>(itemGroup_)] = on ? 1 : 0;
}

void frmDataChoice::ItemPickerShow() {
    ambrix::frmItemMenu menu(ambrix::ItemMenuSet::Editor, this);
    const QPoint frameAt = frame_->mapToGlobal(QPoint(0, 0));
    menu.ItemMenuWindow(item_, frameAt.x() * 15, frameAt.y() * 15);
    station_->setFocus();
}

void frmDataChoice::DatesNormalize() { ambrix::DateBoxNormalize(0, date_[0], date_[1], nullptr, nullptr); }

// Adds delta to a box and does nothing if the box holds no number. The count is held between 1 and
// instMax_, so 12 + 1 stays 12 for an air item. Year and month are written without a limit, so
// December + 1 is first set as 13 and then handed to DatesNormalize.
void frmDataChoice::Step(QLineEdit* box, int delta) {
    const std::optional<int> v = BoxNumber(box);
    if (!v) return;
    if (box == inst_) {
        box->setText(QString::number(std::clamp(*v + delta, 1, instMax_)));
        return;
    }
    box->setText(QString::number(*v + delta));
    DatesNormalize();
}

// Tells whether the box being left holds a number; if not, it warns, puts back the text kept at
// FocusIn and returns the focus. Range is not checked here: a count of 99 passes and is refused by
// OkRun.
bool frmDataChoice::BoxLeft(QLineEdit* box) {
    if (BoxNumber(box)) return true;
    // The message box and setFocus() move the focus themselves. While this flag is set,
    // eventFilter passes over those events; otherwise the check would start again from within
    // itself.
    checking_ = true;
    ambrix::ShowMessage(text::kBadInput, MessageIcon::Warning, MessageButtons::Ok, this);
    box->setText(keptText_);
    box->setFocus();
    box->selectAll();
    checking_ = false;
    return false;
}

// Watches the item list and the three text boxes. Returning true swallows the event, so the list
// does not open on its own; other events go on to the control as usual.
bool frmDataChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == item_) {
        // The list never drops down: a click, F4 or Alt+Down opens the picker.
        if (event->type() == QEvent::MouseButtonPress) {
            ItemPickerShow();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // The space bar opens the picker too, since it would otherwise drop the list down.
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) ||
                k->key() == Qt::Key_Space) {
                ItemPickerShow();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || checking_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Keeps the text as it was on entry, which is what BoxLeft restores after bad input.
        keptText_ = box->text();
        box->selectAll();
        break;
    case QEvent::FocusOut:
        // BoxLeft runs for the count box as well; only the dates are normalized, and only if the
        // box held a number.
        if (BoxLeft(box) && box != inst_) DatesNormalize();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves between year and month and is swallowed, so it does not press the default OK
        // button. In the count box it is passed on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box != inst_) {
            date_[box == date_[0] ? 1 : 0]->setFocus();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape ends up here. Going through the Cancel branch sets errorNumber_ as well, and that branch
// closes with done(), so it does not come back to reject().
void frmDataChoice::reject() { cmdOKCancel_Click(1); }

// Index 0 is OK and 1 is Cancel. When OkRun refuses, the dialog stays open for the user to correct
// the input.
void frmDataChoice::cmdOKCancel_Click(int index) {
    if (index == 1) {
        errorNumber_ = ambrix::kCancelErrNumber;
        done(QDialog::Rejected);
        return;
    }
    // TwoPart follows the item only once the choice is recorded.
    const int16_t twoPart = EditTarget().TwoPart;
    if (!OkRun()) {
        EditTarget().TwoPart = twoPart;
        return;
    }
    errorNumber_ = 0;
    done(QDialog::Accepted);
}

// Checks the input, then the month's files, and records the target last; false means that a
// message or question has ended the attempt. The target's fields are then as before, but a month
// already pulled stays pulled, for instance when the user then declines to add the item.
bool frmDataChoice::OkRun() {
    // Boxes that were never left still hold what was typed.
    for (QLineEdit* box : {date_[0], date_[1], inst_}) {
        if (!BoxNumber(box)) {
            keptText_ = box == inst_ ? QStringLiteral("1") : box->text();
            ambrix::ShowMessage(text::kBadInput, MessageIcon::Warning, MessageButtons::Ok, this);
            box->setFocus();
            return false;
        }
    }
    DatesNormalize();

    ambrix::StationTable& stations = ambrix::Stations();
    ambrix::StationTableLoad(stations.count, stations.records, 1);
    const size_t entry = static_cast<size_t>(stationPos_);
    // Refuses entry 0 as well as -1, the position when nothing is selected. The upper bound is
    // needed because the table was just loaded again and may be shorter than the list.
    if (stationPos_ < 1 || entry >= stations.records.size()) {
        ambrix::ShowMessage(text::kNoStationChosen, MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }
    const ambrix::StationEntry& station = stations.records[entry];
    const auto s = static_cast<int16_t>(station.stationNumber());

    const QDate monthStart = ambrix::RollDate(*BoxNumber(date_[0]), *BoxNumber(date_[1]), 1);
    if (!monthStart.isValid()) {
        ambrix::ShowMessage(text::kBadInput, MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }
    // A month that holds the first day of the measurements, whatever its
    // hour, has something to edit.
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    // For April 2009 monthEnd is 30 April: a start on 30 April at 23:00 lets the month through,
    // one on 1 May refuses it. An invalid start date sets no limit.
    if (station.measureStart.isValid() && monthEnd < station.measureStart.date()) {
        ambrix::ShowMessage(text::kBeforeStart + QStringLiteral("\n\n'") + station_->currentText() +
                                text::kBeforeStartName + station.measureStart.date().toString(QStringLiteral("yyyy/MM/dd")) +
                                text::kBeforeStartEnd,
                            MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }

    // Stays 0 when the tick box is off; the count box is then not range checked, though it must
    // still hold a number.
    int16_t n = 0;
    if (auto_->isChecked()) {
        const int count = *BoxNumber(inst_);
        // A count beyond the stored instantaneous values would name another
        // item's code.
        if (count < 1 || count > instMax_) {
            ambrix::ShowMessage(text::kInstCountRange.arg(instMax_), MessageIcon::Warning, MessageButtons::Ok, this);
            inst_->setFocus();
            return false;
        }
        n = static_cast<int16_t>(count);
    }
    const auto item = static_cast<int16_t>(item_->currentData().toInt());
    // isHidden() tells what ItemSelectorSet asked for. isVisible() would also be false whenever
    // the dialog itself is not shown, and the level would be lost.
    const bool levels = !subItem_->isHidden();
    const auto sub = static_cast<int16_t>(levels ? subItem_->currentData().toInt() : 0);
    // The code combines item, count and level, and is what the files are searched for; the target
    // below keeps the three parts separately.
    const int16_t code = ItemCodeMake(item, n, sub);

    const DataKey key = MonthKey(s, monthStart);
    // A damaged file is named, and nothing that would write to it is
    // offered: it stays as it is for the user to restore or replace.
    auto damaged = [this](const MonthFileHeader& h) {
        if (h.state != MonthFileHeader::State::Damaged) return false;
        ambrix::Warn(text::kMonthFileDamaged + u'\n' + h.path, this);
        return true;
    };
    MonthFileHeader confirmed = MonthFileHeaderRead(s, monthStart, 1);
    if (damaged(confirmed)) return false;

    if (confirmed.state == MonthFileHeader::State::Missing) {
        // Nothing is made for a month only looked at: its confirmed file is
        // made when something is saved into it, from the file the library
        // makes it from, so that file tells whether it will hold the item.
        const MonthFileHeader model = MonthFileModelRead(s, monthStart);
        if (damaged(model)) return false;
        // Only a readable model without the item leads to the question. With no model to read, the
        // choice is recorded without asking.
        if (model.state == MonthFileHeader::State::Readable && !model.Holds(code)) {
            if (ambrix::ShowMessage(text::kAddItemQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) ==
                MessageAnswer::No)
                return false;
            // The order matters: the file is made first, and if that fails nothing is added.
            if (!MonthFileMake(s, monthStart) || !ItemAdd(key, code, false)) {
                ambrix::ShowMessage(text::kAddFailed + u'\n' + confirmed.path, MessageIcon::Warning,
                                    MessageButtons::Ok, this);
                return false;
            }
        }
    } else {
        bool pulled = false;
        // The last argument 0 names the preliminary file. The pull is offered only if that file is
        // strictly newer, and the conditions run in order, so the warning about a damaged one
        // appears only then. Such a file, or the answer No, does not end the choice: it goes on
        // with the confirmed file as it is.
        const QFileInfo t(confirmed.path),
            r(ambrix::DataFileNameGet(monthStart.year(), monthStart.month(), s, 0));
        // A damaged preliminary file is named and never pulled over a sound
        // confirmed one.
        if (r.isFile() && r.lastModified() > t.lastModified() && !damaged(MonthFileHeaderRead(s, monthStart, 0)) &&
            ambrix::ShowMessage(text::kPullQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) !=
                MessageAnswer::No) {
            if (!PullPreliminaryMonth(key)) {
                ambrix::ShowMessage(text::kPullFailed + u'\n' + confirmed.path, MessageIcon::Warning,
                                    MessageButtons::Ok, this);
                return false;
            }
            pulled = true;
            // The pull has changed the file, so the header is read again; the old one would answer
            // for the former contents in the check below.
            confirmed = MonthFileHeaderRead(s, monthStart, 1);
            if (damaged(confirmed)) return false;
        }
        if (!confirmed.Holds(code)) {
            if (ambrix::ShowMessage(text::kAddItemQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) ==
                MessageAnswer::No)
                return false;
            if (!ItemAdd(key, code, pulled)) {
                ambrix::ShowMessage(text::kAddFailed + u'\n' + confirmed.path, MessageIcon::Warning,
                                    MessageButtons::Ok, this);
                return false;
            }
        }
    }

    EditTargetRecord& target = EditTarget();
    target.StationNo = s;
    target.StationName = station_->currentText();
    target.Month = monthStart;
    target.ItemName = item_->currentText();
    // Left empty for items without levels. DialogLoad uses this text to select the level again.
    target.SubItemName = levels ? subItem_->currentText() : QString();
    target.InstCount = n;
    target.Item = item;
    target.SubItem = sub;
    // The result is dropped, so the call is made for its effect alone, after the fields above are
    // set.
    ItemCodeMake(-1, -1, -1);
    return true;
}

// The base class handles the event first; then the window is moved, if need be, at every show.
void frmDataChoice::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ambrix::KeepInsideScreen(this);
}

}  // namespace fennor
