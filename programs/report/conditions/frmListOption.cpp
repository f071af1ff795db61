// The per-report conditions window, built at run time from the report's
// definition file.
#include "frmListOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "condition_texts.h"
#include "message_sink.h"
#include "program_records.h"
#include "report_menu.h"
#include "station_table.h"
#include "text_codec.h"

namespace garvel {
namespace {

// Added to a control's row to mark a point box, so 103 is the point box that belongs to the
// station box of row 3. It works because rows stay below kValueCount: division by 100 gives the
// mark and the remainder gives the row.
constexpr int kPointOwner = 100;
// These sizes are twips, at 15 to the pixel: a button is 67 by 21 pixels, and the step less the
// width leaves a gap of 13.
constexpr int kButtonWidth = 1005;
constexpr int kButtonHeight = 315;
constexpr int kButtonStep = 1200;
constexpr int kBarHeight = 405;
// The window's outer height is the file's height and this much for the title
// and the button bar.
constexpr int kWindowExtraHeight = 550;
constexpr int kValueCount = 50;  // condition values 0 to 49 belong to controls

}  // namespace

// There are 1440 twips to the inch, taken at a fixed 96 pixels whatever the screen. Half the
// divisor is added with the sign of the value, because integer division cuts towards zero: 7 gives
// 0, 8 gives 1 and -8 gives -1.
int frmListOption::Pixels(int twips) { return (twips * 96 + (twips >= 0 ? 720 : -720)) / 1440; }

// Builds just the button bar, which lives as long as the window; the controls of a report come and
// go with MenuSet. Each button passes its index to cmdOKCancel_Click, so the order of the captions
// decides what a button does.
frmListOption::frmListOption(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kListOptionCaption);
    setModal(false);
    setSizeGripEnabled(false);
    picture2_ = new QWidget(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture1_ = new QWidget(picture2_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    const QString captions[3] = {text::kOk, text::kCancel, text::kApply};
    // The buttons keep their design size unless a font needs more room.
    int width = Pixels(kButtonWidth);
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(captions[i], picture1_);
        // An auto-default button would be pressed by the Enter key while the user is still typing
        // in a text box.
        buttons_[i]->setAutoDefault(false);
        width = std::max(width, buttons_[i]->sizeHint().width());
    }
    const int height = std::max(Pixels(kButtonHeight), buttons_[0]->sizeHint().height());
    const int gap = Pixels(kButtonStep - kButtonWidth);
    for (int i = 0; i < 3; ++i) {
        buttons_[i]->setGeometry(i * (width + gap), 0, width, height);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { cmdOKCancel_Click(i); });
    }
    picture1_->resize(3 * width + 2 * gap, height);
    // The bar is 27 pixels high, or higher if the buttons need it, with 6 pixels to spare around
    // them.
    picture2_->resize(Pixels(4680), std::max(Pixels(kBarHeight), height + 6));
    // Form Load.
    NextIndex_.fill(0);
}

// This is a reference into the shared list options, not a copy, so whatever a handler writes takes
// effect at once. It depends on group_ and ReportNo_, which MenuSet must have set.
ambrix::ReportSelection& frmListOption::Values() { return ListOpts().Selection(group_, ReportNo_); }

// The report's selection holds the number of its station set, and 0 means that it has none.
// Numbers outside the range also give null, so callers test the pointer before they use a slot.
ambrix::StationSet* frmListOption::ReportSet() {
    const int set = Values()[ambrix::kSelStationSet];
    if (set < 1 || set > ambrix::kEngineOwnStationSets) return nullptr;
    return &ListOpts().stationSets[static_cast<size_t>(set)];
}

void frmListOption::Warn(const QString& message) {
    ambrix::MessageRequest request;
    request.text = message;
    request.caption = windowTitle();
    request.icon = ambrix::MessageIcon::Warning;
    request.parent = this;
    ambrix::Messages().Show(request);
}

// Opens the window for entry n of the current menu group. ReportControlRead fills one shared
// record that nearly all the methods below read again through ReportControl(), so the controls on
// screen must belong to the record loaded last. Pending events run first, and the group is read
// after them. An n of 0 or less leaves the window as it is.
void frmListOption::MenuSet(int n) {
    QCoreApplication::processEvents();
    if (n <= 0) return;
    const int group = CurrentReportGroup();
    // The order of the tests matters: the group is checked before it indexes the menu, and n
    // before it indexes the entries.
    if (group < 1 || group > kMenuGroupCount || n > ReportMenu()[group].lastEntry() ||
        n > ambrix::kGroupReportCount || !ReportMenu()[group].Entries[n].usable()) {
        Unload();
        return;
    }
    const ReportMenuGroup& menu = ReportMenu()[group];
    const ReportMenuEntry& entry = menu.Entries[n];
    setWindowTitle(text::kListOptionCaption + QStringLiteral(" - [") + menu.Caption + QStringLiteral("] ") +
                   entry.Name.trimmed());
    // A window that kept the last report's controls under this report's
    // caption would store into the wrong report: it closes instead.
    if (!ReportControlRead(entry.ScwName)) {
        Warn(text::kControlFileUnreadable.arg(entry.ScwName));
        Unload();
        return;
    }
    const ReportControlRecord& rc = ReportControl();
    if (!rc.WindowTitle.isEmpty()) setWindowTitle(text::kListOptionCaption + QStringLiteral(" - ") + rc.WindowTitle);
    // Both numbers must be set before OptionUndo, which finds the report's values through them.
    // The undo copy in turn comes before the controls are filled, because filling already changes
    // values: it moves stations up and sets defaults. Cancel takes those changes back too.
    group_ = group;
    ReportNo_ = n;
    OptionUndo(0);
    ClearControls();
    if (rc.WindowFound == 0) {
        Unload();
        return;
    }

    move(Pixels(rc.WindowLeft), Pixels(rc.WindowTop));
    const int barHeight = picture2_->height();
    // Of the extra 550 twips, the 145 that are not the bar's come off again and the bar's real
    // height is added, so a bar made taller by its font takes no room from the controls. A file
    // height of 3000 gives 237 - 10 = 227 pixels above the bar.
    resize(std::max(Pixels(rc.WindowWidth), picture1_->width()),
           std::max(Pixels(rc.WindowHeight + kWindowExtraHeight) - Pixels(kWindowExtraHeight - kBarHeight), 0) +
               barHeight);
    // The window is visible before its controls exist. Qt does not show a child that is added to a
    // visible parent, which is why the frames and controls call show() themselves.
    show();

    // Frames come before the controls because PlaceAt looks them up to move controls into them.
    // Frame k of the file is at k - 1 in frames_.
    for (int k = 1; k <= std::min(rc.FrameLast, kControlFrameRows); ++k) {
        const ControlFrameRow& row = rc.Frames[static_cast<size_t>(k)];
        auto* frame = new QGroupBox(row.Caption, this);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(k));
        frame->setGeometry(Pixels(row.Left), Pixels(row.Top), Pixels(row.Width), Pixels(row.Height));
        frame->show();
        frames_.push_back(frame);
    }

    // While Busy_ is set the handlers return without storing, so filling a control cannot write
    // back half-built values. Element numbers start at 1; element 0 of each kind keeps a null
    // pointer and no owner.
    Busy_ = true;
    NextIndex_.fill(1);
    for (int r = 0; r <= std::min(rc.LabelLast, kControlRows); ++r) SetMenuItem(r, 0, kItemLabelRow);
    for (int i = 0; i <= rc.ItemLast; ++i) {
        CurItem_ = i;
        PointPass_ = false;
        const ControlItemRow& item = rc.Items[static_cast<size_t>(i)];
        for (int j = 0; j < item.Count; ++j) SetMenuItem(i, j, item.Kind);
    }
    // The second pass adds a point box for each box of the station items that ask for them.
    // PointPass_ is what tells SetMenuItem to make the point box and not another station box.
    for (int i = 0; i <= rc.ItemLast; ++i) {
        const ControlItemRow& item = rc.Items[static_cast<size_t>(i)];
        if (item.Kind != kItemCombo || item.Mode != kComboStation || item.Limit <= 0) continue;
        CurItem_ = i;
        PointPass_ = true;
        for (int j = 0; j < item.Count; ++j) SetMenuItem(i, j, kItemCombo);
    }
    PointPass_ = false;
    // Filling waits until both passes are done, since filling a station item also fills its point
    // boxes. The argument -1 means fill from the stored values, and CurItem_ says which item.
    for (int i = 0; i <= rc.ItemLast; ++i) {
        CurItem_ = i;
        switch (rc.Items[static_cast<size_t>(i)].Kind) {
        case kItemCheck: CheckItem(-1); break;
        case kItemOption: OptionItem(-1); break;
        case kItemCombo: ComboItem(-1); break;
        case kItemText: TextItem(-1); break;
        default: break;
        }
    }
    Busy_ = false;
    raise();
    activateWindow();
}

// Makes control j of item i, or label row i, and enters it under the next element number of its
// kind. The owner row and the pointer go to the same index in two lists, which lets FindCommand go
// from control to value and ElementFor from value to control.
void frmListOption::SetMenuItem(int i, int j, int kind) {
    if (kind < 0 || kind >= kItemKinds) return;
    const ReportControlRecord& rc = ReportControl();
    const int e = NextIndex_[static_cast<size_t>(kind)];
    // One limit holds for each kind and one for all controls together. A control beyond them is
    // left out without a message, so lookups may find nothing and their callers check for null.
    if (e > kMaxElements || placed_.size() > static_cast<size_t>(kMaxElements)) return;
    if (kind != kItemLabelRow && (i < 0 || i > kControlRows)) return;
    const ControlItemRow& item = rc.Items[static_cast<size_t>(std::max(i, 0))];
    // The row is both the place in the file and the index of the condition value: with FirstPlace
    // 10, control 2 sits at place 12 and stores value 12.
    const int row = kind == kItemLabelRow ? i : item.FirstPlace + j;
    // A control needs a place row and a condition value of its own.
    if (kind != kItemLabelRow && (row < 0 || row > kControlRows || row >= kValueCount)) return;
    auto& owners = ControlOwner_[static_cast<size_t>(kind)];
    auto& elements = elements_[static_cast<size_t>(kind)];
    if (owners.size() <= static_cast<size_t>(e)) {
        owners.resize(static_cast<size_t>(e) + 1, -1);
        elements.resize(static_cast<size_t>(e) + 1, nullptr);
    }
    owners[static_cast<size_t>(e)] = row;
    QWidget* control = nullptr;
    switch (kind) {
    case kItemLabelRow: {
        const ControlLabelRow& l = rc.Labels[static_cast<size_t>(row)];
        auto* label = new QLabel(l.Caption, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(e));
        PlaceAt(label, l.Frame, l.Left, l.Top, 0, 0, false);
        label->adjustSize();
        control = label;
        break;
    }
    case kItemCheck: {
        auto* box = new QCheckBox(rc.TextAt(item.TextList, j), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(e));
        ControlPlace(box, row, false);
        // Qt sends clicked for the user's clicks and not for setChecked, so filling the box does
        // not call the handler. The handler receives the element number and finds the item from
        // it.
        connect(box, &QCheckBox::clicked, this, [this, e] { CheckItem(e); });
        control = box;
        break;
    }
    case kItemOption: {
        auto* button = new QRadioButton(rc.TextAt(item.TextList, j), this);
        button->setObjectName(QStringLiteral("Option1_%1").arg(e));
        // One choice within the item, whatever frame its buttons sit in.
        button->setAutoExclusive(false);
        // The list is indexed by item number and has null entries for items of other kinds. The
        // group is made when the item's first button arrives.
        if (optionGroups_.size() <= static_cast<size_t>(i)) optionGroups_.resize(static_cast<size_t>(i) + 1, nullptr);
        if (optionGroups_[static_cast<size_t>(i)] == nullptr) {
            optionGroups_[static_cast<size_t>(i)] = new QButtonGroup(this);
            optionGroups_[static_cast<size_t>(i)]->setExclusive(true);
        }
        optionGroups_[static_cast<size_t>(i)]->addButton(button);
        ControlPlace(button, row, false);
        connect(button, &QRadioButton::clicked, this, [this, e] { OptionItem(e); });
        control = button;
        break;
    }
    case kItemCombo: {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(e));
        ControlPlace(box, row, true);
        if (item.Mode == kComboList) {
            const int list = item.TextList;
            const int count = list >= 0 && list <= kControlRows ? rc.TextLists[static_cast<size_t>(list)].Count : 0;
            for (int k = 0; k < count; ++k) box->addItem(rc.TextAt(list, k));
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        } else if (PointPass_) {
            // The point box takes the station box's place and moves down by its own height. It
            // stays disabled until PointBoxes finds a chosen station with point names.
            box->move(box->x(), box->y() + box->height());
            box->setEnabled(false);
            owners[static_cast<size_t>(e)] += kPointOwner;
        } else {
            ambrix::StationListFill(box, false);
        }
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, e] { ComboItem(e); });
        control = box;
        break;
    }
    case kItemText: {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(e));
        ControlPlace(edit, row, false);
        // A text is stored when the box loses the focus and not with each key, so half a text is
        // never refused or cut.
        edit->installEventFilter(this);
        control = edit;
        break;
    }
    case kItemLabel: {
        auto* label = new QLabel(rc.TextAt(item.TextList, j), this);
        label->setObjectName(QStringLiteral("Label2_%1").arg(e));
        ControlPlace(label, row, false);
        label->adjustSize();
        control = label;
        break;
    }
    default:
        break;
    }
    // A kind without a case above still uses up its number, with a null pointer that ElementFor
    // passes over.
    elements[static_cast<size_t>(e)] = control;
    ++NextIndex_[static_cast<size_t>(kind)];
}

void frmListOption::ControlPlace(QWidget* control, int row, bool comboStyle) {
    const ControlPlaceRow& p = ReportControl().Places[static_cast<size_t>(row)];
    PlaceAt(control, p.Frame, p.Left, p.Top, p.Width, p.Height, comboStyle);
}

void frmListOption::PlaceAt(QWidget* control, int frame, int left, int top, int width, int height, bool comboStyle) {
    // This must come before the geometry and show(), because setParent hides the widget and the
    // position counts from the new parent. A frame number of 0, or one without a frame, leaves the
    // control in the window itself.
    if (frame > 0 && frame <= static_cast<int>(frames_.size())) control->setParent(frames_[static_cast<size_t>(frame - 1)]);
    if (comboStyle) {
        // A combo box keeps the height its font needs.
        control->setGeometry(Pixels(left), Pixels(top), Pixels(width), control->sizeHint().height());
    } else {
        // A box or button never gets less height than its text needs.
        const int h = std::max(Pixels(height), height > 0 ? control->sizeHint().height() : 0);
        control->setGeometry(Pixels(left), Pixels(top), Pixels(width), h);
    }
    control->show();
    placed_.push_back(control);
}

QWidget* frmListOption::Element(int kind, int e) const {
    const auto& elements = elements_[static_cast<size_t>(kind)];
    return e >= 0 && static_cast<size_t>(e) < elements.size() ? elements[static_cast<size_t>(e)] : nullptr;
}

// Finds the element that stands for a row, or -1 if that control was not made. The search starts
// at 1, and owners of point boxes carry the extra 100, so they do not match a plain row.
int frmListOption::ElementFor(int kind, int owner) const {
    const auto& owners = ControlOwner_[static_cast<size_t>(kind)];
    for (int e = 1; e < NextIndex_[static_cast<size_t>(kind)] && static_cast<size_t>(e) < owners.size(); ++e)
        if (owners[static_cast<size_t>(e)] == owner && Element(kind, e) != nullptr) return e;
    return -1;
}

// The way from an item's control number to its widget: with FirstPlace 10, j = 2 looks for owner
// 12, or 112 for the point box. It gives null for a control that was left out, so the callers test
// the result of their cast.
QWidget* frmListOption::ItemControl(int item, int j, bool pointBox) const {
    const ReportControlRecord& rc = ReportControl();
    if (item < 0 || item > rc.ItemLast || j < 0) return nullptr;
    const ControlItemRow& row = rc.Items[static_cast<size_t>(item)];
    if (j >= row.Count || row.Kind < 0 || row.Kind >= kItemKinds) return nullptr;
    const int e = ElementFor(row.Kind, row.FirstPlace + j + (pointBox ? kPointOwner : 0));
    return e < 0 ? nullptr : Element(row.Kind, e);
}

// The way back from a clicked element to its item. It returns the control's number within the item
// and leaves the item in CurItem_ and the kind of box in PointPass_: owner 112 with FirstPlace 10
// gives 2, with PointPass_ set. A caller must not rely on CurItem_ before this call.
int frmListOption::FindCommand(int e, int kind) {
    const auto& owners = ControlOwner_[static_cast<size_t>(kind)];
    if (e < 0 || static_cast<size_t>(e) >= owners.size()) return -1;
    const int code = owners[static_cast<size_t>(e)];
    PointPass_ = code / kPointOwner != 0;
    const int row = code % kPointOwner;
    const ReportControlRecord& rc = ReportControl();
    for (int i = 0; i <= rc.ItemLast; ++i) {
        const ControlItemRow& item = rc.Items[static_cast<size_t>(i)];
        if (item.FirstPlace <= row && row < item.FirstPlace + item.Count) {
            CurItem_ = i;
            return row - item.FirstPlace;
        }
    }
    return -1;
}

void frmListOption::CheckItem(int e) {
    const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(CurItem_)];
    ambrix::ReportSelection& v = Values();
    if (e == -1) {
        for (int j = 0; j < item.Count; ++j)
            if (auto* box = qobject_cast<QCheckBox*>(ItemControl(CurItem_, j)))
                box->setChecked(v[static_cast<size_t>(item.FirstPlace + j)] != 0);
        return;
    }
    if (Busy_) return;
    const int j = FindCommand(e, kItemCheck);
    if (j < 0) return;
    // The item is fetched again because FindCommand has just moved CurItem_; the reference taken
    // at the top may belong to another item.
    const ControlItemRow& clicked = ReportControl().Items[static_cast<size_t>(CurItem_)];
    if (clicked.Mode != kCheckStored) return;
    auto* box = qobject_cast<QCheckBox*>(Element(kItemCheck, e));
    if (box == nullptr) return;
    // The new tick is stored first so that it is counted below. With a limit of 3 a fourth tick
    // makes 4, and this box and its value are cleared again while the earlier three stay. A limit
    // of -1 means no limit.
    v[static_cast<size_t>(clicked.FirstPlace + j)] = box->isChecked() ? 1 : 0;
    if (clicked.Limit == -1) return;
    int ticked = 0;
    for (int k = 0; k < clicked.Count; ++k) ticked += v[static_cast<size_t>(clicked.FirstPlace + k)] != 0 ? 1 : 0;
    if (ticked <= clicked.Limit) return;
    Warn(text::kListOptionLimit1 + QString::number(clicked.Limit) + text::kListOptionLimit2);
    Busy_ = true;
    box->setChecked(false);
    v[static_cast<size_t>(clicked.FirstPlace + j)] = 0;
    Busy_ = false;
}

void frmListOption::OptionItem(int e) {
    ambrix::ReportSelection& v = Values();
    if (e == -1) {
        const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(CurItem_)];
        bool any = false;
        for (int j = 0; j < item.Count; ++j) {
            if (v[static_cast<size_t>(item.FirstPlace + j)] == 0) continue;
            if (auto* button = qobject_cast<QRadioButton*>(ItemControl(CurItem_, j))) button->setChecked(true);
            any = true;
        }
        // An item with nothing chosen gets its first button, and that choice is stored, so merely
        // opening the window can change the values. If several values are set, the exclusive group
        // leaves the last one showing.
        if (!any && item.Count > 0) {
            if (auto* button = qobject_cast<QRadioButton*>(ItemControl(CurItem_, 0))) button->setChecked(true);
            v[static_cast<size_t>(item.FirstPlace)] = 1;
        }
        return;
    }
    if (Busy_) return;
    if (FindCommand(e, kItemOption) < 0) return;
    const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(CurItem_)];
    // All the item's values are rewritten from the buttons, which also clears a second value left
    // over from the stored record.
    for (int j = 0; j < item.Count; ++j) {
        auto* button = qobject_cast<QRadioButton*>(ItemControl(CurItem_, j));
        v[static_cast<size_t>(item.FirstPlace + j)] = button != nullptr && button->isChecked() ? 1 : 0;
    }
}

void frmListOption::ComboShow(QComboBox* box, int index) {
    // The old state is put back, not simply cleared: MenuSet calls this while Busy_ is set and
    // needs it to stay so.
    const bool busy = Busy_;
    Busy_ = true;
    box->setCurrentIndex(index);
    Busy_ = busy;
}

void frmListOption::ComboItem(int e) {
    const ReportControlRecord& rc = ReportControl();
    ambrix::ReportSelection& v = Values();
    if (e == -1) {
        const ControlItemRow& item = rc.Items[static_cast<size_t>(CurItem_)];
        auto value = [&](int j) -> qint16& { return v[static_cast<size_t>(item.FirstPlace + j)]; };
        if (item.Mode == kComboStation) {
            // The stations move up over the empty boxes, keeping their order,
            // as the report's set holds them.
            int next = 0;
            for (int j = 0; j < item.Count; ++j) {
                if (value(j) == 0) continue;
                const qint16 kept = value(j);
                // The clearing comes before the storing, because for a station that does not move
                // both lines write to the same box. Values 0, 5, 0, 7 become 5, 7, 0, 0, which
                // brings box numbers and set slots together.
                value(j) = 0;
                value(next++) = kept;
            }
        }
        for (int j = 0; j < item.Count; ++j) {
            auto* box = qobject_cast<QComboBox*>(ItemControl(CurItem_, j));
            if (box == nullptr) continue;
            // Without a set there are no stations behind the boxes, so they go back to none.
            if (item.Mode == kComboStation && ReportSet() == nullptr) value(j) = 0;
            // A value the box has no entry for shows, and stores, the first entry.
            if (value(j) < 0 || value(j) >= box->count()) value(j) = 0;
            ComboShow(box, box->count() > 0 ? value(j) : -1);
        }
        if (item.Mode == kComboStation) PointBoxes(CurItem_);
        return;
    }
    if (Busy_) return;
    const int j = FindCommand(e, kItemCombo);
    if (j < 0) return;
    const ControlItemRow& item = rc.Items[static_cast<size_t>(CurItem_)];
    auto* box = qobject_cast<QComboBox*>(Element(kItemCombo, e));
    if (box == nullptr) return;
    const int position = box->currentIndex();
    if (PointPass_) {
        ambrix::StationSet* set = ReportSet();
        auto* station = qobject_cast<QComboBox*>(ItemControl(CurItem_, j));
        // A point box whose station box shows none has no slot in the set to store into.
        if (set == nullptr || station == nullptr || station->currentIndex() <= 0) return;
        // The set holds the chosen stations in the order of their boxes.
        int slot = 0;
        // Empty boxes take no slot: with station values 3, 0, 8 the third box is at slot 1.
        // Counting j itself would write the point to the wrong station.
        for (int k = 0; k < j; ++k) slot += v[static_cast<size_t>(item.FirstPlace + k)] != 0 ? 1 : 0;
        if (slot < ambrix::kStationSetSlots) set->points[static_cast<size_t>(slot)] = static_cast<qint16>(position);
        return;
    }
    if (item.Mode == kComboList) {
        v[static_cast<size_t>(item.FirstPlace + j)] = static_cast<qint16>(std::max(position, 0));
        return;
    }
    if (item.Mode != kComboStation) return;
    // The set has to be rebuilt before PointBoxes runs, because the point boxes take their choice
    // from its slots.
    StationChosen(item, j, std::max(position, 0));
    PointBoxes(CurItem_);
    bool any = false;
    for (int k = 0; k < item.Count; ++k) any = any || v[static_cast<size_t>(item.FirstPlace + k)] != 0;
    // With no station left, the report lets go of its set. StationChosen has already given that
    // set a count of 0, which is what lets FreeStaSet hand it out again.
    if (!any) v[ambrix::kSelStationSet] = 0;
}

// Station box j of the item now shows list position `position`. The report's
// set is rebuilt from its boxes: slots 0 to count - 1 hold the chosen
// stations in box order, each keeping its point choice, whatever box was
// cleared; "(なし)" alone takes no set.
void frmListOption::StationChosen(const ControlItemRow& item, int j, int position) {
    ambrix::ReportSelection& v = Values();
    auto value = [&](int k) -> qint16& { return v[static_cast<size_t>(item.FirstPlace + k)]; };
    auto* box = qobject_cast<QComboBox*>(ItemControl(CurItem_, j));
    ambrix::StationSet* set = ReportSet();
    // Refusing puts the box back to the stored value. That works because nothing has been stored
    // yet at the places that call it.
    auto refuse = [&](const QString& message) {
        Warn(message);
        if (box != nullptr) ComboShow(box, value(j) >= 0 && value(j) < box->count() ? value(j) : 0);
    };

    struct Chosen {
        qint16 station;
        qint16 point;
    };
    std::vector<Chosen> chosen;
    int slot = 0;
    // The old set is walked along with the boxes, so each station takes its point choice to its
    // new slot. Values 3, 0, 8 stand for stations 2 and 7; choosing position 5 in the middle box
    // gives 2, 4, 7, where 4 starts without a point. A point is kept only if its slot really held
    // that station.
    for (int k = 0; k < item.Count; ++k) {
        const int old = value(k);
        qint16 point = -1;
        if (old != 0 && set != nullptr && slot < ambrix::kStationSetSlots &&
            set->stations[static_cast<size_t>(slot)] == old - 1)
            point = set->points[static_cast<size_t>(slot)];
        if (old != 0) ++slot;
        const int now = k == j ? position : old;
        if (now == 0) continue;
        chosen.push_back({static_cast<qint16>(now - 1), k == j ? qint16(-1) : point});
    }
    // Checked before anything is changed, and before the slots are filled by index at the end.
    if (chosen.size() > static_cast<size_t>(ambrix::kFileStationSlots)) {
        refuse(text::kStationSlotsFull.arg(ambrix::kFileStationSlots));
        return;
    }
    if (set == nullptr) {
        if (chosen.empty()) {
            value(j) = 0;
            return;
        }
        // A set is taken only when there is a station to put into it, so choosing none in an empty
        // item uses up no number.
        const int number = FreeStaSet();
        if (number == 0) {
            refuse(text::kStationSetsExhausted);
            return;
        }
        v[ambrix::kSelStationSet] = static_cast<qint16>(number);
        set = &ListOpts().stationSets[static_cast<size_t>(number)];
    }
    // From here on nothing can be refused, so the value and the set change together. An empty
    // selection leaves the set with a count of 0, which marks it as free.
    value(j) = static_cast<qint16>(position);
    *set = ambrix::StationSet{};
    set->points.fill(-1);
    set->count = static_cast<qint16>(chosen.size());
    for (size_t s = 0; s < chosen.size(); ++s) {
        set->stations[s] = chosen[s].station;
        set->points[s] = chosen[s].point;
    }
}

// The point boxes under the station boxes of the item follow the stations.
void frmListOption::PointBoxes(int itemIndex) {
    const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(itemIndex)];
    if (item.Mode != kComboStation || item.Limit == 0) return;
    const ambrix::ReportSelection& v = Values();
    const ambrix::StationSet* set = ReportSet();
    int slot = 0;
    for (int j = 0; j < item.Count; ++j) {
        auto* station = qobject_cast<QComboBox*>(ItemControl(itemIndex, j));
        auto* points = qobject_cast<QComboBox*>(ItemControl(itemIndex, j, true));
        const int position = station != nullptr ? station->currentIndex() : 0;
        const bool shown = v[static_cast<size_t>(item.FirstPlace + j)] != 0 && position > 0;
        // The slot is counted before the test for a missing point box, so a box that was left out
        // does not shift the points of the stations after it.
        const int mySlot = shown ? slot++ : -1;
        if (points == nullptr) continue;
        QStringList names;
        const ambrix::StationTable& table = ambrix::Stations();
        if (shown && position <= table.count && static_cast<size_t>(position) < table.records.size())
            for (int p = ambrix::kStationPoint1; p <= ambrix::kStationPoint3; ++p) {
                // List position and station record share the same number, while the set holds that
                // number less one. Blank names are passed over and a choice counts the names
                // shown: with the first and third filled in, the third is choice 1.
                const QString& name = table.records[static_cast<size_t>(position)].texts[static_cast<size_t>(p)];
                if (!name.trimmed().isEmpty()) names << name;
            }
        const bool busy = Busy_;
        Busy_ = true;
        points->clear();
        if (!names.isEmpty()) {
            points->addItems(names);
            const int choice = set != nullptr && mySlot >= 0 && mySlot < ambrix::kStationSetSlots
                                   ? set->points[static_cast<size_t>(mySlot)]
                                   : -1;
            // A combo box selects its first entry when entries are added to an empty list. Setting
            // -1 makes it show that no point has been chosen.
            points->setCurrentIndex(choice >= 0 && choice < names.size() ? choice : -1);
            points->setEnabled(true);
        } else {
            points->setEnabled(false);
        }
        Busy_ = busy;
    }
}

// A text value is not the text but its number in the list all reports share, with 0 for none. Each
// text carries the key of its report, 118 for group 1 and report 18, so the fill can tell this
// report's texts from others.
void frmListOption::TextItem(int e) {
    ambrix::ListOptions& record = ListOpts();
    ambrix::ReportSelection& v = Values();
    const qint32 owner = group_ * 100 + ReportNo_;
    if (e == -1) {
        const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(CurItem_)];
        for (int j = 0; j < item.Count; ++j) {
            auto* edit = qobject_cast<QLineEdit*>(ItemControl(CurItem_, j));
            qint16& k = v[static_cast<size_t>(item.FirstPlace + j)];
            // A number that is out of range or belongs to another report is reset to 0; otherwise
            // typing here would overwrite that report's text.
            const bool mine = k >= 1 && k <= ambrix::kTextConditionCount && k <= record.textCount &&
                              record.texts[static_cast<size_t>(k)].key == owner;
            if (!mine) k = 0;
            if (edit != nullptr) edit->setText(mine ? record.texts[static_cast<size_t>(k)].text : QString());
        }
        return;
    }
    if (Busy_) return;
    const int j = FindCommand(e, kItemText);
    if (j < 0) return;
    const ControlItemRow& item = ReportControl().Items[static_cast<size_t>(CurItem_)];
    auto* edit = qobject_cast<QLineEdit*>(Element(kItemText, e));
    if (edit == nullptr) return;
    qint16& k = v[static_cast<size_t>(item.FirstPlace + j)];
    const QString stored = k >= 1 && k <= ambrix::kTextConditionCount ? record.texts[static_cast<size_t>(k)].text : QString();
    QString entered = edit->text();
    // The list-options file separates its fields by commas and quotes its
    // texts: a text holding either could not be read back.
    if (entered.contains(u',') || entered.contains(u'"') || !ambrix::ToCp932Strict(entered)) {
        Warn(text::kTextRefused);
        edit->setText(stored);
        return;
    }
    if (ambrix::Cp932ByteLength(entered) > ambrix::kEngineTextBytes) {
        QString cut;
        // The cut goes character by character, so a two-byte character that no longer fits is left
        // out whole and not split. The test above has already made sure that each has a CP932
        // form.
        for (const QChar c : entered) {
            if (ambrix::Cp932ByteLength(cut) + ambrix::Cp932CharBytes(c) > ambrix::kEngineTextBytes) break;
            cut += c;
        }
        entered = cut;
        edit->setText(entered);
        Warn(text::kTextCut.arg(ambrix::kEngineTextBytes).arg(ambrix::kEngineTextBytes / 2));
    }
    // A number is taken for the first text that is not empty. Emptying the box later keeps the
    // number and stores an empty text under it.
    if (k == 0) {
        if (entered.isEmpty()) return;
        if (record.textCount >= ambrix::kEngineTextConditions) {
            Warn(text::kTextsExhausted);
            edit->clear();
            return;
        }
        ++record.textCount;
        // k refers to the report's own value, so this line also ties the report to its new text.
        // Numbers start at 1, as 0 means none.
        k = record.textCount;
    }
    record.texts[static_cast<size_t>(k)] = {owner, entered};
}

// Gives the lowest free set, or a new one at the end, or 0 when all are taken. A count of 0 is the
// only mark of a free set, so the caller must fill the set before it asks for another, or it gets
// the same number again.
int frmListOption::FreeStaSet() {
    ambrix::ListOptions& record = ListOpts();
    const int count = std::clamp<int>(record.stationSetCount, 0, ambrix::kEngineOwnStationSets);
    for (int s = 1; s <= count; ++s)
        if (record.stationSets[static_cast<size_t>(s)].count == 0) return s;
    if (count >= ambrix::kEngineOwnStationSets) return 0;
    record.stationSetCount = static_cast<qint16>(count + 1);
    record.stationSets[static_cast<size_t>(count + 1)] = ambrix::StationSet{};
    return count + 1;
}

// Mode 0 takes the copy when the window opens, and any other mode puts it back. Since handlers
// store at once, this copy is all that Cancel has to go by. Without a report there are no values
// to copy.
void frmListOption::OptionUndo(int mode) {
    if (group_ < 1 || ReportNo_ < 1) return;
    ambrix::ListOptions& record = ListOpts();
    ambrix::ReportSelection& v = Values();
    if (mode == 0) {
        std::copy_n(v.begin(), UndoCopy_.values.size(), UndoCopy_.values.begin());
        UndoCopy_.set = v[ambrix::kSelStationSet];
        const ambrix::StationSet* set = ReportSet();
        UndoCopy_.stations = set != nullptr ? *set : ambrix::StationSet{};
        UndoCopy_.textCount = record.textCount;
        UndoCopy_.texts = record.texts;
        return;
    }
    // Only this window numbers texts, so the texts as they were when it
    // opened are every report's: one typed meanwhile is free again.
    record.textCount = UndoCopy_.textCount;
    record.texts = UndoCopy_.texts;
    // A set the report took while the window was open is given back.
    const int now = v[ambrix::kSelStationSet];
    // A set with the same number as before is not freed here, because its old contents are put
    // back below.
    if (now >= 1 && now <= ambrix::kEngineOwnStationSets && now != UndoCopy_.set)
        record.stationSets[static_cast<size_t>(now)].count = 0;
    v[ambrix::kSelStationSet] = UndoCopy_.set;
    std::copy(UndoCopy_.values.begin(), UndoCopy_.values.end(), v.begin());
    if (UndoCopy_.set >= 1 && UndoCopy_.set <= ambrix::kEngineOwnStationSets)
        record.stationSets[static_cast<size_t>(UndoCopy_.set)] = UndoCopy_.stations;
    // Free sets at the end that no report names are no longer counted.
    auto named = [&](int s) {
        // The search runs after this report's old set number has been restored, so that set counts
        // as named even if it is empty.
        for (int g = 1; g <= ambrix::kReportGroupCount; ++g)
            for (int r = 1; r <= ambrix::kGroupReportCount; ++r)
                if (record.Selection(g, r)[ambrix::kSelStationSet] == s) return true;
        return false;
    };
    // Reports refer to sets by number, so only the end of the list can shrink. With a count of 5,
    // sets 4 and 5 free and unnamed and set 3 in use, the count becomes 3; a free set in the
    // middle stays for FreeStaSet.
    while (record.stationSetCount > 0 && record.stationSets[static_cast<size_t>(record.stationSetCount)].count == 0 &&
           !named(record.stationSetCount))
        --record.stationSetCount;
}

// Centres the control in what is left of the container after the offsets: with no offset, a row of
// 240 in a bar of 300 starts at 30.
void frmListOption::ControlCenterSet(QWidget* container, QWidget* control, int offsetX, int offsetY) {
    control->move(offsetX + ((container->width() - offsetX) / 2 - control->width() / 2),
                  offsetY + ((container->height() - offsetY) / 2 - control->height() / 2));
}

void frmListOption::cmdOKCancel_Click(int index) {
    switch (index) {
    case 0:
        // The text must be stored before Unload, which removes the text boxes and the filter that
        // would have noticed the loss of focus.
        StoreFocusedText();
        Unload();
        break;
    case 1:
        // The values go back before the controls are removed. A text stored when the focus moved
        // to this button is undone with the rest.
        OptionUndo(1);
        Unload();
        break;
    default:
        break;  // every change is stored already
    }
}

void frmListOption::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isMinimized()) return;
    picture2_->setGeometry(0, height() - picture2_->height(), width(), picture2_->height());
    ControlCenterSet(picture2_, picture1_, 0, 0);
}

// Closing the window by its title bar keeps the changes as OK does; it does not undo them.
void frmListOption::closeEvent(QCloseEvent* event) {
    StoreFocusedText();
    ClearControls();
    QDialog::closeEvent(event);
}

// The position in the list of text boxes is the element number TextItem expects. The event is
// passed on, so the box still handles its own loss of focus.
bool frmListOption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto& texts = elements_[kItemText];
        const auto at = std::find(texts.begin(), texts.end(), watched);
        if (at != texts.end()) TextItem(static_cast<int>(at - texts.begin()));
    }
    return QDialog::eventFilter(watched, event);
}

// A text box that still has the focus when the window closes keeps what
// was typed into it, as if the focus had left it.
void frmListOption::StoreFocusedText() {
    const auto& texts = elements_[kItemText];
    // focusWidget() may be null, and element 0 is a null pointer too, so the search can stop
    // there. That is why the result is tested for null as well.
    const auto at = std::find(texts.begin(), texts.end(), focusWidget());
    if (at != texts.end() && *at != nullptr) TextItem(static_cast<int>(at - texts.begin()));
}

// Hides the window and keeps the object, ready for the next MenuSet. Hiding does not lead to
// closeEvent, so a caller that wants the text being typed must store it first.
void frmListOption::Unload() {
    ClearControls();
    hide();
}

void frmListOption::ClearControls() {
    for (QWidget* control : placed_) {
        // The filter goes first, because hiding a text box that has the focus sends FocusOut. By
        // then another report's record may be loaded, and the text would be stored under that
        // report.
        control->removeEventFilter(this);
        control->hide();
        // Deletion waits for the event loop, so a control still busy with an event is not
        // destroyed under it.
        control->deleteLater();
    }
    for (QGroupBox* frame : frames_) {
        frame->hide();
        // Controls inside a frame are its children and already marked for deletion. Qt drops the
        // pending request of an object that is destroyed earlier, so nothing is deleted twice.
        frame->deleteLater();
    }
    for (QButtonGroup* g : optionGroups_)
        if (g != nullptr) g->deleteLater();
    placed_.clear();
    frames_.clear();
    optionGroups_.clear();
    for (auto& e : elements_) e.clear();
    for (auto& o : ControlOwner_) o.clear();
    // With the next numbers at 0, ElementFor finds nothing until MenuSet starts them at 1 again.
    NextIndex_.fill(0);
}

}  // namespace garvel
