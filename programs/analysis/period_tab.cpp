// The period tab: its controls, the checks before a chart is drawn, the
// chart windows of every kind and the exclusion lists.
#include "period_tab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/chart_canvas.h"
#include "chart_texts.h"
#include "control_utils.h"
#include "date_roll.h"
#include "frmDayList.h"
#include "frmTermSet.h"
#include "frmWind.h"
#include "message_sink.h"

namespace hollet {
namespace {

// Up-down ranges of the period boxes: year, month, day.
struct BoxRange {
    int low, high;
};
constexpr BoxRange kBoxRanges[] = {{1980, 2090}, {0, 13}, {0, 32}};

void Warn(const QString& message, QWidget* parent) {
    ambrix::ShowMessage(message, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, parent);
}

bool Numeric(const QString& text) {
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

QListWidgetItem* CheckItem(const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

int Ticked(const QListWidget* list) {
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

}  // namespace

PeriodTab::PeriodTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picPanel1"));
    BuildControls();
    // The period starts on the date the boxes show (the main window sets
    // them at start and calls ListFileChange).
    ListFileChange();
}

PeriodTab::~PeriodTab() {
    // The windows the tab opened end with it, without asking.
    for (auto& form : GraphForm)
        if (form) {
            disconnect(form, nullptr, this, nullptr);
            delete form.data();
        }
    for (auto& form : TermForm)
        if (form) delete form.data();
}

void PeriodTab::BuildControls() {
    auto* stations = new QWidget(this);
    auto* stationColumn = new QVBoxLayout(stations);
    stationColumn->setContentsMargins(0, 0, 0, 0);
    stationColumn->addWidget(new QLabel(text::kStationHeading, stations));
    stationColumn->addWidget(new QLabel(text::kStationHeadingNote, stations));
    lstStaName_ = new QListWidget(stations);
    lstStaName_->setObjectName(QStringLiteral("lstStaName0"));
    stationColumn->addWidget(lstStaName_, 1);

    auto* items = new QWidget(this);
    auto* itemColumn = new QVBoxLayout(items);
    itemColumn->setContentsMargins(0, 0, 0, 0);
    itemColumn->addWidget(new QLabel(text::kItemHeading, items));
    itemColumn->addWidget(new QLabel(QString(), items));
    lstItemName_ = new QListWidget(items);
    lstItemName_->setObjectName(QStringLiteral("lstItemName0"));
    itemColumn->addWidget(lstItemName_, 1);

    // Series mode, period, data kind and the redraw button.
    auto* settings = new QWidget(this);
    auto* settingColumn = new QVBoxLayout(settings);
    settingColumn->setContentsMargins(0, 0, 0, 0);
    settingColumn->addWidget(new QLabel(text::kSeriesModeCaption, settings));
    auto* modeRow = new QHBoxLayout;
    optStaItem_[0] = new QRadioButton(text::kStationModeCaption, settings);
    optStaItem_[0]->setObjectName(QStringLiteral("optStaItem0"));
    optStaItem_[1] = new QRadioButton(text::kItemModeCaption, settings);
    optStaItem_[1]->setObjectName(QStringLiteral("optStaItem1"));
    optStaItem_[0]->setChecked(true);
    modeRow->addWidget(optStaItem_[0]);
    modeRow->addWidget(optStaItem_[1]);
    modeRow->addStretch(1);
    settingColumn->addLayout(modeRow);

    settingColumn->addWidget(new QLabel(text::kPeriodCaption, settings));
    const QString designTexts[] = {QStringLiteral("1998"), QStringLiteral("07"), QStringLiteral("21")};
    for (int date = 0; date < 2; ++date) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        for (int part = 0; part < 3; ++part) {
            const int slot = date * 3 + part;
            const int index = slot + 3;
            auto* box = new QLineEdit(designTexts[part], settings);
            box->setObjectName(QStringLiteral("txtDate%1").arg(index));
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(part == 0 ? 48 : 30);
            box->installEventFilter(this);
            txtDate_[slot] = box;
            row->addWidget(box);
            auto* arrows = new QVBoxLayout;
            arrows->setSpacing(0);
            for (int dir = 0; dir < 2; ++dir) {
                auto* arrow = new QToolButton(settings);
                arrow->setObjectName(QStringLiteral("updDate%1%2").arg(index).arg(dir == 0 ? "Up" : "Down"));
                arrow->setArrowType(dir == 0 ? Qt::UpArrow : Qt::DownArrow);
                arrow->setFixedSize(14, 11);
                arrow->setFocusPolicy(Qt::NoFocus);
                updDate_[slot * 2 + dir] = arrow;
                arrows->addWidget(arrow);
                const int step = dir == 0 ? 1 : -1;
                connect(arrow, &QToolButton::clicked, this, [this, slot, part, step, index] {
                    bool ok = false;
                    const int value = txtDate_[slot]->text().trimmed().toInt(&ok);
                    const BoxRange range = kBoxRanges[part];
                    const int next = ok ? std::clamp(value + step, range.low, range.high) : range.low;
                    txtDate_[slot]->setText(QString::number(next));
                    PeriodBoxLeft(index);
                });
            }
            row->addLayout(arrows);
            if (part < 2) row->addWidget(new QLabel(QStringLiteral("/"), settings));
        }
        if (date == 0) row->addWidget(new QLabel(text::kDateSeparator, settings));
        row->addStretch(1);
        settingColumn->addLayout(row);
    }

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(text::kDataKindCaption, settings));
    csbDataType_ = new QComboBox(settings);
    csbDataType_->setObjectName(QStringLiteral("csbDataType3"));
    for (int k = 0; k < 3; ++k) csbDataType_->addItem(text::kDataKinds[k], k);
    csbDataType_->setCurrentIndex(1);
    kindRow->addWidget(csbDataType_);
    kindRow->addStretch(1);
    settingColumn->addLayout(kindRow);
    cmdReDraw_ = new QPushButton(text::kReDraw, settings);
    cmdReDraw_->setObjectName(QStringLiteral("cmdReDraw"));
    cmdReDraw_->setEnabled(false);
    settingColumn->addWidget(cmdReDraw_, 0, Qt::AlignLeft);
    settingColumn->addStretch(1);

    // The two exclusion frames share the height.
    const auto frame = [this](const QString& caption, const QString& label, const char* listName,
                              QPushButton** selectButtons, QPushButton*& mask, QListWidget*& list) {
        auto* box = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(label, box), 0, 0);
        list = new QListWidget(box);
        list->setObjectName(QLatin1String(listName));
        grid->addWidget(list, 1, 0, 5, 1);
        const QString captions[] = {text::kSelectAll, text::kClearAll, text::kInvert};
        for (int i = 0; i < 3; ++i) {
            selectButtons[i] = new QPushButton(captions[i], box);
            grid->addWidget(selectButtons[i], 1 + i, 1);
        }
        mask = new QPushButton(text::kMaskDetail, box);
        grid->addWidget(mask, 5, 1, Qt::AlignBottom);
        grid->setColumnStretch(0, 1);
        return box;
    };
    Frame1_ = frame(text::kHourFrame, text::kHourFrameLabel, "lstTimeSel", cmdTimeSel_, cmdMask_[0], lstTimeSel_);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame2_ = frame(text::kDayFrame, text::kDayFrameLabel, "lstDateSel", cmdDateSel_, cmdMask_[1], lstDateSel_);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    for (int i = 0; i < 3; ++i) {
        cmdTimeSel_[i]->setObjectName(QStringLiteral("cmdTimeSel%1").arg(i));
        cmdDateSel_[i]->setObjectName(QStringLiteral("cmdDateSel%1").arg(i));
    }
    cmdMask_[0]->setObjectName(QStringLiteral("cmdMask0"));
    cmdMask_[1]->setObjectName(QStringLiteral("cmdMask1"));

    // The 24 hours, each the hour that ends at its o'clock.
    lstTimeSel_->setFlow(QListView::TopToBottom);
    lstTimeSel_->setWrapping(true);
    lstTimeSel_->setResizeMode(QListView::Adjust);
    for (int h = 0; h < 24; ++h)
        lstTimeSel_->addItem(CheckItem(QStringLiteral("%1:00").arg(h + 1, 2, 10, QLatin1Char('0')), h));
    lstDateSel_->setFlow(QListView::TopToBottom);
    lstDateSel_->setWrapping(true);
    lstDateSel_->setResizeMode(QListView::Adjust);

    auto* layout = new QGridLayout(this);
    layout->addWidget(stations, 0, 0, 2, 1);
    layout->addWidget(items, 0, 1, 2, 1);
    layout->addWidget(settings, 0, 2);
    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame1_, 1);
    frames->addWidget(Frame2_, 1);
    layout->addLayout(frames, 0, 3, 2, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 4);

    connect(lstStaName_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(lstItemName_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(lstTimeSel_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(lstDateSel_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    for (int i = 0; i < 2; ++i)
        connect(optStaItem_[i], &QRadioButton::clicked, this, [this, i] { optStaItem_Click(i); });
    connect(csbDataType_, &QComboBox::activated, this, [this] { GraphDlgChange(0); });
    connect(cmdReDraw_, &QPushButton::clicked, this, [this] { cmdReDraw_Click(); });
    for (int i = 0; i < 3; ++i) {
        connect(cmdTimeSel_[i], &QPushButton::clicked, this, [this, i] { cmdTimeSel_Click(i); });
        connect(cmdDateSel_[i], &QPushButton::clicked, this, [this, i] { cmdDateSel_Click(i); });
    }
    for (int i = 0; i < 2; ++i) connect(cmdMask_[i], &QPushButton::clicked, this, [this, i] { cmdMask_Click(i); });
}

void PeriodTab::SetPeriodMembers(QDate* stDate, QDate* edDate, int32_t* maxRow) {
    stDate_ = stDate != nullptr ? stDate : &ownStDate_;
    edDate_ = edDate != nullptr ? edDate : &ownEdDate_;
    maxRow_ = maxRow != nullptr ? maxRow : &ownMaxRow_;
    *stDate_ = ownStDate_;
    *edDate_ = ownEdDate_;
    *maxRow_ = ownMaxRow_;
}

QLineEdit* PeriodTab::txtDate(int index) const {
    return index >= 3 && index <= 8 ? txtDate_[index - 3] : nullptr;
}

QToolButton* PeriodTab::updDate(int index, bool up) const {
    return index >= 3 && index <= 8 ? updDate_[(index - 3) * 2 + (up ? 0 : 1)] : nullptr;
}

void PeriodTab::StationListFill(const QStringList& names, const QList<int>& numbers) {
    listGuard_ = true;
    for (int i = 0; i < lstStaName_->count(); ++i) ticks_.remove(lstStaName_->item(i));
    lstStaName_->clear();
    for (qsizetype i = 0; i < names.size() && i < numbers.size(); ++i)
        lstStaName_->addItem(CheckItem(names[i], numbers[i]));
    listGuard_ = false;
}

void PeriodTab::ItemListFill(const QStringList& names, const QList<int>& itemNos) {
    listGuard_ = true;
    for (int i = 0; i < lstItemName_->count(); ++i) ticks_.remove(lstItemName_->item(i));
    lstItemName_->clear();
    for (qsizetype i = 0; i < names.size() && i < itemNos.size(); ++i)
        lstItemName_->addItem(CheckItem(names[i], itemNos[i]));
    listGuard_ = false;
}

std::vector<GraphListEntry> PeriodTab::Entries(QListWidget* list) const {
    std::vector<GraphListEntry> entries;
    entries.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        entries.push_back({item->text(), item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return entries;
}

bool PeriodTab::PeriodFromBoxes(QDate* start, QDate* end) const {
    qint64 parts[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        parts[i] = txtDate_[i]->text().trimmed().toLongLong(&ok);
        if (!ok) return false;
    }
    *start = ambrix::RollDate(parts[0], parts[1], parts[2]);
    *end = ambrix::RollDate(parts[3], parts[4], parts[5]);
    return start->isValid() && end->isValid();
}

void PeriodTab::PendingPeriodApply() {
    QDate start, end;
    if (!PeriodFromBoxes(&start, &end)) return;
    const qint64 days = start.daysTo(end) + 1;
    if (days < 0) return;  // a reversed period changes nothing but the day list
    const PeriodMasks& masks = ChartMasks();
    if (start != masks.start || std::min<qint64>(days, kMaxPeriodDays) != masks.days) ListFileChange();
}

int PeriodTab::GraphDataCheck(int index) {
    if (index != 0) return -1;
    if (Ticked(lstStaName_) == 0) {
        Warn(text::kNoStationChecked, this);
        return -1;
    }
    for (int i = 0; i < lstItemName_->count(); ++i)
        if (lstItemName_->item(i)->checkState() == Qt::Checked) return i;
    Warn(text::kNoItemChecked, this);
    return -1;
}

int PeriodTab::GraphDateCheck(int index) {
    PendingPeriodApply();
    QDate start, end;
    if (!PeriodFromBoxes(&start, &end)) {
        Warn(text::kPeriodUnreadable, this);
        return -1;
    }
    *stDate_ = start;
    *edDate_ = end;
    const PeriodVerdict verdict = GraphPeriodCheck(index, start, end);
    if (verdict != PeriodVerdict::Ok) {
        Warn(PeriodVerdictText(verdict), this);
        return -1;
    }
    return 0;
}

void PeriodTab::GraphDlgOpen(int index) {
    if (index < 1 || index > kGraphKinds) return;
    if (GraphForm[index]) {  // one window per kind
        GraphForm[index]->raise();
        return;
    }
    ChartWindow* form = IsWindRoseKind(index) ? static_cast<ChartWindow*>(new frmWind(window()))
                                              : static_cast<ChartWindow*>(new frmDayList(window()));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->TitleSet(index);
    connect(form, &ChartWindow::chartClosed, this, [this](int kind) { GraphDlgFlag0(kind); });
    GraphForm[index] = form;
    form->show();
    GraphOpen[index] = 1;
    if (!cmdReDraw_->isEnabled()) cmdReDraw_->setEnabled(true);
}

void PeriodTab::ReDrawEnable() {
    bool any = false;
    for (int k = kDayGraph; k <= kWeekGraph; ++k) any = any || GraphOpen[k] != 0;
    if (cmdReDraw_->isEnabled() && !any) cmdReDraw_->setEnabled(false);
}

void PeriodTab::GraphDlgClose(int index) {
    if (index < 1 || index > kGraphKinds || GraphOpen[index] == 0) return;
    if (ChartWindow* form = GraphForm[index]) form->close();  // reports through GraphDlgFlag0
    GraphForm[index] = nullptr;
    GraphOpen[index] = 0;
    ReDrawEnable();
}

void PeriodTab::GraphDlgFlag0(int index) {
    if (index < 1 || index > kGraphKinds) return;
    GraphOpen[index] = 0;
    GraphForm[index] = nullptr;
    GraphDlgFlag(index);
    ReDrawEnable();
}

void PeriodTab::GraphDlgFlag(int index) {
    if (index < kDayGraph || index > kWeekGraph) return;
    emit graphStateChanged(index, GraphOpen[index] == 1);
}

void PeriodTab::GraphDlgDraw(int index) {
    if (index < 1 || index > kGraphKinds) return;
    ChartWindow* form = GraphForm[index];
    if (form == nullptr) return;
    ambrix::ChartCanvas& canvas = form->Canvas();
    GraphCondition condition;
    if (!PeriodFromBoxes(&condition.StartDate, &condition.EndDate)) return;
    const QString dateFormat = QStringLiteral("yyyy/MM/dd");
    if (ambrix::ChartLabel* date = canvas.Label(QStringLiteral("Date")))
        date->text = condition.StartDate.toString(dateFormat) + text::kDateSeparator +
                     condition.EndDate.toString(dateFormat);
    const int unitFlag = index == kDayWind || index == kTimeWind ? 0 : 1;
    const int mode = optStaItem_[1]->isChecked() ? kItemMode : kStationMode;
    GraphLabels labels;
    if (!GraphSeriesBuild(mode, Entries(lstStaName_), Entries(lstItemName_), unitFlag, unitOf_, condition, labels)) {
        form->Chart().update();
        return;
    }
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("Label2"))) l->visible = labels.stationCaptionShown;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("StaName"))) l->text = labels.stationName;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("ItemName"))) l->text = labels.itemName;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("ItemMark"))) l->text = labels.itemUnit;
    condition.DataKind = static_cast<int16_t>(std::max(0, csbDataType_->currentIndex()));
    ChartBuild(index, canvas, condition);
    // The builder may let events run: the window may have closed meanwhile.
    if (GraphForm[index]) GraphForm[index]->Chart().update();
}

void PeriodTab::DrawOpen(const std::vector<int>& kinds) {
    DrawFlg = 1;
    for (int k : kinds)
        if (GraphOpen[k] == 1) GraphDlgDraw(k);
    QCoreApplication::processEvents();
    DrawFlg = 0;
}

void PeriodTab::GraphDlgChange(int flg) {
    if (flg < 0 || flg > 2) return;
    if (DrawFlg == 1) {
        // A change during a redraw is drawn once the redraw has ended; two
        // different changes make one redraw of everything.
        pendingChange_ = pendingChange_ < 0 || pendingChange_ == flg ? flg : 0;
        return;
    }
    std::vector<int> kinds;
    const auto checked = [&](int checkKind) { return GraphDataCheck(0) >= 0 && GraphDateCheck(checkKind) >= 0; };
    if (flg == 0) {
        for (int k = kDayGraph; k <= kWeekGraph; ++k) {
            if (GraphOpen[k] != 1) continue;
            if (!checked(k)) return;
            kinds.push_back(k);
        }
    } else {
        const std::vector<int> concerned =
            flg == 1 ? std::vector<int>{kDayGraph, kDayWind} : std::vector<int>{kTimeGraph, kTimeWind, kWeekGraph};
        for (int k : concerned)
            if (GraphOpen[k] == 1) kinds.push_back(k);
        if (kinds.empty()) return;
        if (!checked(concerned.front())) return;
    }
    if (kinds.empty()) return;
    DrawOpen(kinds);
    if (pendingChange_ >= 0) {
        const int next = pendingChange_;
        pendingChange_ = -1;
        GraphDlgChange(next);
    }
}

void PeriodTab::ListFileChange() {
    const QDateTime start = ambrix::DateBoxNormalize(1, txtDate_[0], txtDate_[1], txtDate_[2], nullptr);
    const QDateTime end = ambrix::DateBoxNormalize(1, txtDate_[3], txtDate_[4], txtDate_[5], nullptr);
    if (!start.isValid() || !end.isValid()) return;
    *stDate_ = start.date();
    *edDate_ = end.date();

    listGuard_ = true;
    for (int i = 0; i < lstDateSel_->count(); ++i) ticks_.remove(lstDateSel_->item(i));
    lstDateSel_->clear();
    const QStringList days = DayListTexts(*stDate_, *edDate_);
    for (qsizetype d = 0; d < days.size(); ++d) lstDateSel_->addItem(CheckItem(days[d], static_cast<int>(d)));
    listGuard_ = false;
    lstDateSel_->setWrapping(lstDateSel_->width() > 3000 / 15);

    const qint64 maxRow = stDate_->daysTo(*edDate_) + 1;
    *maxRow_ = static_cast<int32_t>(std::clamp<qint64>(maxRow, INT32_MIN, INT32_MAX));
    if (maxRow >= 0 && ChartMasks().Reset(*stDate_, static_cast<int>(std::min<qint64>(maxRow, kMaxPeriodDays)))) {
        // The hour list keeps its ticks: they are put in force again, so
        // the list never shows an exclusion the charts do not apply.
        for (int h = 0; h < lstTimeSel_->count(); ++h)
            if (lstTimeSel_->item(h)->checkState() == Qt::Checked) TermSet(0, h);
    }
}

void PeriodTab::TermSet(int flg, int trem) {
    PeriodMasks& masks = ChartMasks();
    if (flg == 0) {
        if (trem < 0 || trem >= lstTimeSel_->count()) return;
        const bool excluded = lstTimeSel_->item(trem)->checkState() == Qt::Checked;
        HourExclusionSet(masks.TimeMask, std::max(0, *maxRow_), trem, excluded);
    } else if (flg == 1) {
        if (trem < 0 || trem >= lstDateSel_->count()) return;
        const bool excluded = lstDateSel_->item(trem)->checkState() == Qt::Checked;
        DayExclusionSet(masks.DateMask, trem, excluded);
    }
}

void PeriodTab::OnListChanged(QListWidgetItem* item) {
    if (listGuard_ || item == nullptr) return;
    const bool now = item->checkState() == Qt::Checked;
    // itemChanged also comes for other changes of an entry: only a tick
    // that turned is handled.
    const auto known = ticks_.find(item);
    const bool before = known != ticks_.end() ? known.value() : false;
    if (now == before) return;
    ticks_[item] = now;

    QListWidget* list = item->listWidget();
    const int row = list->row(item);
    if (list == lstTimeSel_) {
        TermSet(0, row);
        if (AllSelFlg != 1) GraphDlgChange(1);
        return;
    }
    if (list == lstDateSel_) {
        TermSet(1, row);
        if (AllSelFlg != 1) GraphDlgChange(2);
        return;
    }
    if (list == lstStaName_ || list == lstItemName_) {
        const int mode = optStaItem_[1]->isChecked() ? kItemMode : kStationMode;
        if (now && Ticked(list) > GraphTickLimit(mode, list == lstStaName_)) {
            // One tick too many is taken back at once; the selection is as
            // before, so nothing is redrawn.
            listGuard_ = true;
            item->setCheckState(Qt::Unchecked);
            listGuard_ = false;
            ticks_[item] = false;
            return;
        }
        if (AllSelFlg != 1) GraphDlgChange(0);
    }
}

void PeriodTab::ExclusionListSet(QListWidget* list, int flg, int index) {
    AllSelFlg = 1;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool ticked = item->checkState() == Qt::Checked;
        const bool want = index == 0 ? true : index == 1 ? false : !ticked;
        if (want != ticked) item->setCheckState(want ? Qt::Checked : Qt::Unchecked);
        TermSet(flg, i);
    }
    AllSelFlg = 0;
    list->update();
    GraphDlgChange(flg == 0 ? 1 : 2);
}

void PeriodTab::cmdTimeSel_Click(int index) { ExclusionListSet(lstTimeSel_, 0, index); }

void PeriodTab::cmdDateSel_Click(int index) { ExclusionListSet(lstDateSel_, 1, index); }

void PeriodTab::optStaItem_Click(int index) {
    StaItemFlg = index == 1 ? kItemMode : kStationMode;
    // The ticks of the other mode make no sense in this one; they go
    // without a redraw each, and the charts are redrawn once.
    AllSelFlg = 1;
    for (QListWidget* list : {lstStaName_, lstItemName_})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) list->item(i)->setCheckState(Qt::Unchecked);
    AllSelFlg = 0;
    GraphDlgChange(0);
}

void PeriodTab::cmdMask_Click(int index) {
    if (index != 0 && index != 1) return;
    QDate start, end;
    if (!PeriodFromBoxes(&start, &end)) {
        Warn(text::kPeriodUnreadable, this);
        return;
    }
    *stDate_ = start;
    *edDate_ = end;
    if (start.daysTo(end) < 0) {
        Warn(text::kPeriodReversed, this);
        return;
    }
    PendingPeriodApply();
    auto* form = new frmTermSet(window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->TitleSet(index);
    form->TableSet(*stDate_, *edDate_);
    form->DataSet(index, 0);
    connect(form, &frmTermSet::stored, this, [this] { GraphDlgChange(0); });
    TermForm[index] = form;
    form->show();
}

bool PeriodTab::PeriodBoxLeft(int index) {
    QLineEdit* box = txtDate(index);
    if (box == nullptr) return false;
    if (!Numeric(box->text())) {
        // The text the box had when it got the focus comes back first, so
        // that the focus moving to the warning finds a number here.
        box->setText(box->property("tag").toString());
        Warn(text::kInputInvalid, this);
        box->setFocus();
        return false;
    }
    const int first = index <= 5 ? 0 : 3;
    ambrix::DateBoxNormalize(1, txtDate_[first], txtDate_[first + 1], txtDate_[first + 2], nullptr);
    // Leaving a box without changing the period keeps the exclusions made
    // for it.
    QDate start, end;
    if (PeriodFromBoxes(&start, &end)) {
        const qint64 days = start.daysTo(end) + 1;
        const PeriodMasks& masks = ChartMasks();
        if (days >= 0 && start == masks.start && std::min<qint64>(days, kMaxPeriodDays) == masks.days &&
            lstDateSel_->count() == masks.days)
            return true;
    }
    ListFileChange();
    GraphDlgChange(0);
    return true;
}

bool PeriodTab::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(txtDate_.begin(), txtDate_.end(), watched);
    if (found == txtDate_.end()) return QWidget::eventFilter(watched, event);
    QLineEdit* box = *found;
    const int index = static_cast<int>(found - txtDate_.begin()) + 3;
    switch (event->type()) {
    case QEvent::FocusIn:
        box->setProperty("tag", box->text());
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) PeriodBoxLeft(index);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // 3 to 8, then back to 3.
            txtDate(index == 8 ? 3 : index + 1)->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hollet
