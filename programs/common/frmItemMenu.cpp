// The item picker window.
#include "frmItemMenu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

#include "control_utils.h"
#include "item_list.h"

namespace ambrix {
namespace {

// Shows a table of measuring items as radio buttons in a modal window and carries the choice back
// to a combo box. An option's place in its table is also its place in options_, the value of
// chosen_ and the combo box's index, so the order of a table must match the list that fills the
// combo box. The constructor creates the buttons disabled; ItemMenuWindow enables the ones listed
// in ItemNos(), marks the current one and waits in exec(). A click, or in the editor set certain
// keys, ends in optItemNo_Click, which stores the choice and closes the window.
constexpr ItemMenuOption kEditorOptions[] = {
    {u"二酸化硫黄", 1},       {u"浮遊粉じん", 2},     {u"一酸化窒素", 3},   {u"二酸化窒素", 4},
    {u"一酸化炭素", 6},       {u"メタン", 19},        {u"非メタン炭化水素", 8}, {u"オキシダント", 9},
    {u"オゾン", 10},          {u"浮遊粒子状物質", 11}, {u"風速", 12},         {u"風向", 13},
    {u"気温", 14},            {u"湿度", 15},          {u"降水量", 16},       {u"日射量", 17},
    {u"放射収支量", 20},      {u"大気_予備1", 21},    {u"大気_予備2", 22},   {u"大気_予備3", 23},
    {u"大気_予備4", 24},      {u"大気_予備5", 25},    {u"大気_予備6", 26},   {u"大気_予備7", 27},
    {u"大気_予備8", 28},      {u"大気_予備9", 29},    {u"騒音1", 33},        {u"騒音2", 133},
    {u"騒音3", 233},          {u"低周波空気振動", 333}, {u"振動", 533},      {u"pH", 1001},
    {u"DO", 1002},            {u"濁度", 1003},        {u"導電率", 1005},     {u"ORP", 1006},
    {u"BOD", 1007},           {u"COD", 1008},         {u"水温", 1009},       {u"水位", 1010},
    {u"降雨量 (水象)", 1012}, {u"水象_予備1", 1013},  {u"水象_予備2", 1014}, {u"水象_予備3", 1015},
    {u"水象_予備4", 1016},    {u"水象_予備5", 1017},  {u"水象_予備6", 1018}, {u"水象_予備7", 1019},
    {u"流量", 1011},          {u"SS", 1004},
};

// One entry shorter than the editor's table, as wind speed and direction share an entry. The same
// index can therefore mean another item: 11 is wind direction there and temperature here.
constexpr ItemMenuOption kAnalysisOptions[] = {
    {u"二酸化硫黄", 1},       {u"浮遊粉じん", 2},     {u"一酸化窒素", 3},   {u"二酸化窒素", 4},
    {u"一酸化炭素", 6},       {u"メタン", 19},        {u"非メタン炭化水素", 8}, {u"オキシダント", 9},
    {u"オゾン", 10},          {u"浮遊粒子状物質", 11}, {u"風向・風速", 12},  {u"気温", 14},
    {u"湿度", 15},            {u"降水量", 16},        {u"日射量", 17},       {u"放射収支量", 20},
    {u"大気_予備1", 21},      {u"大気_予備2", 22},    {u"大気_予備3", 23},   {u"大気_予備4", 24},
    {u"大気_予備5", 25},      {u"大気_予備6", 26},    {u"大気_予備7", 27},   {u"大気_予備8", 28},
    {u"大気_予備9", 29},      {u"騒音1", 33},         {u"騒音2", 133},       {u"騒音3", 233},
    {u"低周波空気振動", 333}, {u"振動", 533},         {u"pH", 1001},         {u"DO", 1002},
    {u"濁度", 1003},          {u"導電率", 1005},      {u"ORP", 1006},        {u"BOD", 1007},
    {u"COD", 1008},           {u"水温", 1009},        {u"水位", 1010},       {u"降雨量 (水象)", 1012},
    {u"水象_予備1", 1013},    {u"水象_予備2", 1014},  {u"水象_予備3", 1015}, {u"水象_予備4", 1016},
    {u"水象_予備5", 1017},    {u"水象_予備6", 1018},  {u"水象_予備7", 1019}, {u"流量", 1011},
    {u"SS", 1004},
};

// Twips in a pixel at the design's 96 dots per inch.
constexpr int kTwips = 15;
// 240 twips make 16 pixels, the least distance between rows; the least option height below comes
// to 15.
constexpr int kPitch = 240 / kTwips;
constexpr int kOptionHeight = 225 / kTwips;
constexpr int kTop = 4;
constexpr int kLeft = 8;
// The gap that sets the noise, low-frequency and vibration options apart
// from the spare air items.
constexpr int kGroupGap = kPitch / 2;

// The options of each column from the top; -1 is the gap.
std::vector<std::vector<int>> Columns(ItemMenuSet set) {
    auto range = [](std::vector<int>& v, int from, int to) {
        for (int i = from; i <= to; ++i) v.push_back(i);
    };
    // The analysis set joins wind speed and direction, so each index from
    // wind direction on is one lower.
    const int o = set == ItemMenuSet::Editor ? 0 : -1;
    // SS and flow stand last in the tables but are placed by item number: SS (1004) between 1003
    // and 1005, flow (1011) between 1010 and 1012. Moving them within the tables would change
    // their indexes, so the order is made here. An entry added to a table needs a place here too,
    // or its button is never positioned.
    std::vector<std::vector<int>> cols(4);
    range(cols[0], 0, 16 + o);
    range(cols[1], 17 + o, 25 + o);
    cols[1].push_back(-1);
    range(cols[1], 26 + o, 30 + o);
    range(cols[2], 31 + o, 33 + o);
    cols[2].push_back(49 + o);  // SS
    range(cols[2], 34 + o, 39 + o);
    cols[2].push_back(48 + o);  // flow
    range(cols[2], 40 + o, 45 + o);
    range(cols[3], 46 + o, 47 + o);
    return cols;
}

// The five cases stand for a range of nine numbers around the option's own: 33 gives 31 to 39, and
// 533 gives 531 to 539.
QString Tooltip(int itemNo) {
    switch (itemNo) {
    case 33:
    case 133:
    case 233:
    case 333:
    case 533:
        return QStringLiteral("ItemNo = %1～%2").arg(itemNo - 2).arg(itemNo + 6);
    default:
        return QStringLiteral("ItemNo = %1").arg(itemNo);
    }
}

}  // namespace

// The span refers to a constant table, so it stays valid for the whole run. Take the length from
// it, as the two tables differ in size.
std::span<const ItemMenuOption> ItemMenuOptions(ItemMenuSet set) {
    if (set == ItemMenuSet::Editor) return kEditorOptions;
    return kAnalysisOptions;
}

frmItemMenu::frmItemMenu(ItemMenuSet set, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      set_(set) {
    setObjectName(QStringLiteral("frmItemMenu"));
    setWindowTitle(QStringLiteral("測定項目"));
    // Without tracking, move events arrive only while a button is held down.
    setMouseTracking(true);
    const std::span<const ItemMenuOption> options = ItemMenuOptions(set);
    for (size_t i = 0; i < options.size(); ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(options[i].caption), this);
        o->setObjectName(QStringLiteral("optItemNo%1").arg(i));
        // Only one option is ever set, by ItemNoSet; a click chooses and closes.
        o->setAutoExclusive(false);
        // ItemMenuWindow compares this number with the installed items to decide which options to
        // enable.
        o->setProperty("Tag", QString::number(options[i].itemNo));
        if (set == ItemMenuSet::Editor) o->setToolTip(Tooltip(options[i].itemNo));
        o->setEnabled(false);
        o->setMouseTracking(true);
        o->installEventFilter(this);
        const int index = static_cast<int>(i);
        connect(o, &QRadioButton::clicked, this, [this, index] { optItemNo_Click(index); });
        options_.push_back(o);
    }

    // Places the buttons by hand, column by column. Each column is as wide as its widest caption:
    // one that starts at 8 and is 100 wide puts the next at 116.
    int x = kLeft;
    int height = 0;
    for (const std::vector<int>& column : Columns(set)) {
        int y = kTop;
        int width = 0;
        for (int index : column) {
            if (index < 0) {
                y += kGroupGap;
                continue;
            }
            QRadioButton* o = options_[static_cast<size_t>(index)];
            width = std::max(width, o->sizeHint().width());
            o->setGeometry(x, y, o->sizeHint().width(), std::max(kOptionHeight, o->sizeHint().height()));
            // A large font makes the rows taller than 16 pixels, so that they do not overlap.
            y += std::max(kPitch, o->sizeHint().height());
        }
        x += width + kLeft;
        height = std::max(height, y);
    }
    // The window is at least 416 by 248 pixels and grows when the captions need more.
    setFixedSize(std::max(x, 6240 / kTwips), std::max(height + kTop, 4170 / kTwips - 30));
}

// Gives null for an index outside the table, which lets callers pass -1 for "no option".
QRadioButton* frmItemMenu::optItemNo(int index) const {
    return index >= 0 && index < optionCount() ? options_[static_cast<size_t>(index)] : nullptr;
}

int frmItemMenu::ItemMenuWindow(QComboBox* combo, int dx, int dy) {
    const ItemNoList& list = ItemNos();
    for (int k = 0; k < list.count && k < static_cast<int>(list.numbers.size()); ++k)
        for (QRadioButton* o : options_)
            if (o->property("Tag").toString().toInt() == list.numbers[static_cast<size_t>(k)]) o->setEnabled(true);
    highlighted_ = -1;
    // The fallback when there is no combo box or it has no selection, since ItemNoSet ignores -1.
    // Closing without a choice then returns 1.
    chosen_ = 1;
    ItemNoSet(combo != nullptr ? combo->currentIndex() : -1);
    if (combo != nullptr) {
        // pos() counts from the combo box's parent, while a window moves in screen coordinates, so
        // dx and dy supply the offset between them. They are in twips: a dx of 1500 adds 100
        // pixels.
        const QPoint at = combo->pos() + QPoint(dx / kTwips, dy / kTwips + combo->height());
        move(at);
        // Under a list low on the screen it opens above the screen's edge.
        KeepInsideScreen(this);
    }
    // The keys start on the current item, so that Enter keeps it; with the
    // current item not installed no option has the focus.
    if (QRadioButton* current = optItemNo(chosen_); current != nullptr && current->isEnabled())
        current->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    // The result is not needed: closing without a choice leaves chosen_ at its earlier value.
    exec();
    if (combo != nullptr && combo->currentIndex() != chosen_) combo->setCurrentIndex(chosen_);
    return chosen_;
}

// Switching all options off works because the constructor turned auto-exclusion off; Qt refuses to
// uncheck the checked button of an exclusive set. setChecked does not emit clicked, so this does
// not lead back into optItemNo_Click.
void frmItemMenu::ItemNoSet(int index) {
    if (index < 0 || index >= optionCount()) return;
    // The options are one set: exactly the chosen one is on.
    for (QRadioButton* o : options_) o->setChecked(false);
    chosen_ = index;
    options_[static_cast<size_t>(index)]->setChecked(true);
}

void frmItemMenu::optItemNo_Click(int index) {
    if (!isVisible()) return;
    // Needed even for the current option: without auto-exclusion a click on it has just switched
    // it off, and this switches it on again.
    ItemNoSet(index);
    accept();
}

int frmItemMenu::OptionIndex(QObject* watched) const {
    const auto it = std::find(options_.begin(), options_.end(), watched);
    return it == options_.end() ? -1 : static_cast<int>(it - options_.begin());
}

// Takes the colour off the old option before highlighted_ changes, as that field is the record of
// which one was coloured. An index of -1 clears without colouring another.
void frmItemMenu::Highlight(int index) {
    if (QRadioButton* old = optItemNo(highlighted_)) old->setPalette(QPalette());
    highlighted_ = index;
    if (QRadioButton* o = optItemNo(index)) {
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        p.setColor(QPalette::ButtonText, Qt::red);
        o->setPalette(p);
    }
}

bool frmItemMenu::eventFilter(QObject* watched, QEvent* event) {
    const int index = OptionIndex(watched);
    if (index < 0) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // In the analysis set the keys keep their usual meaning, so Esc closes without a choice.
        // The same holds in the editor set while the window itself has the focus, because the
        // filter sits on the options alone.
        if (set_ == ItemMenuSet::Editor) {
            // Enter, Esc and Tab choose the focused option: Esc does not
            // cancel. The keys start on the current item, so Esc at once
            // keeps it.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab) {
                optItemNo_Click(index);
                // Stops the key here; otherwise Esc would also reach the dialog and Tab would move
                // the focus.
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            reject();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (highlighted_ != index) Highlight(index);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The counterpart of the filter's right-button case, for presses on the window's own area. Both
// leave chosen_ untouched, so ItemMenuWindow returns the item it started with.
void frmItemMenu::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void frmItemMenu::mouseMoveEvent(QMouseEvent* event) {
    Highlight(-1);
    QDialog::mouseMoveEvent(event);
}

}  // namespace ambrix
