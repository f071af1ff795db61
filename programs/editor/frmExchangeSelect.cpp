// The exchange selection dialog.
#include "frmExchangeSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common_texts.h"
#include "control_utils.h"
#include "date_roll.h"
#include "dialog_paths.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "exchange_database.h"
#include "exchange_selection.h"
#include "external_exchange.h"
#include "file_utils.h"
#include "item_grid.h"
#include "item_list.h"
#include "message_sink.h"
#include "number_boxes.h"
#include "program_start.h"
#include "started_programs.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::Warn;

// Gives the box's number without its fraction, so 4.9 becomes 4, or nothing when the text is no
// number or its size exceeds 1e9. The size is tested before the cast because converting a double
// that qint64 cannot hold is undefined.
std::optional<qint64> BoxNumber(const QLineEdit* box) {
    const std::optional<double> v = ambrix::ParseDecimal(box->text());
    if (!v || std::abs(*v) > 1e9) return std::nullopt;
    return static_cast<qint64>(*v);
}

// The rows of an item group.
std::pair<int, int> GroupRows(int group) {
    // Rows count from 1 and both ends are included: noise takes rows 2 to 4, one per measuring
    // point. An unknown group gives {0, -1}, a range whose loop in SSMenuChange runs zero times.
    switch (group) {
    case 0: return {1, 1};
    case 1: return {2, 4};
    case 2: return {5, 5};
    case 3: return {6, 6};
    case 4: return {7, 7};
    default: return {0, -1};
    }
}

}  // namespace

// The window hints leave a title bar without a close button. Escape still works and reaches
// reject(), which takes the same path as the Cancel button.
frmExchangeSelect::frmExchangeSelect(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmExchangeSelect"));
    setWindowTitle(text::kSelectionImportCaption);
    setModal(true);
    boxes_ = new NumberBoxes(this);

    station_ = new QComboBox(this);
    station_->setObjectName(QStringLiteral("csbStaName"));
    station_->setMinimumWidth(220);
    newStation_ = new QPushButton(QStringLiteral("新規作成"), this);
    newStation_->setObjectName(QStringLiteral("cmdNewSta"));
    // Switched off here and on the other buttons because a QDialog otherwise lets Enter, typed in
    // a month box, press one of them.
    newStation_->setAutoDefault(false);
    connect(newStation_, &QPushButton::clicked, this, [this] { cmdNewSta_Click(); });

    auto* months = new QHBoxLayout;
    for (size_t i = 0; i < 4; ++i) {
        // Boxes 0 and 1 are the start year and month, 2 and 3 the end year and month. Box i owns
        // steps_[2i] for up and steps_[2i + 1] for down, so the end month uses 6 and 7; updDate()
        // relies on this layout.
        std::tie(date_[i], steps_[2 * i], steps_[2 * i + 1]) = AddDatePartBox(months, this, i, i % 2 == 0);
        if (i == 0 || i == 2) months->addWidget(new QLabel(QStringLiteral("/"), this));
        if (i == 1) months->addWidget(new QLabel(QStringLiteral("　～　"), this));
    }
    months->addStretch();
    for (size_t i = 0; i < 4; ++i) {
        const int pair = static_cast<int>(i / 2);
        // The following box wraps round, from the end month back to the start year. Boxes 0 and 1
        // report as pair 0, boxes 2 and 3 as pair 1, since a month that rolls over also changes
        // its year.
        boxes_->Add(date_[i], {date_[(i + 1) % 4], [this, pair] { MonthPairLeft(pair); }, true});
        boxes_->AddSteps(date_[i], steps_[2 * i], steps_[2 * i + 1]);
    }

    grid_ = new ItemGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1"));

    preRead_ = new QPushButton(QStringLiteral("項目検出"), this);
    preRead_->setObjectName(QStringLiteral("cmdPreRead"));
    preRead_->setAutoDefault(false);
    connect(preRead_, &QPushButton::clicked, this, [this] { cmdPreRead_Click(); });
    monthLabel_ = new QLabel(QStringLiteral("作成ファイル："), this);
    monthLabel_->setObjectName(QStringLiteral("Label4"));
    month_ = new QCheckBox(QStringLiteral("１ヶ月単位"), this);
    month_->setObjectName(QStringLiteral("chkMonth"));
    // Both stay hidden until WinShow learns that the dialog serves an export.
    monthLabel_->hide();
    month_->hide();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOKCancel0"));
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("cmdOKCancel1"));
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(0); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(1); });

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(text::kStationLabel, this), 0, 0);
    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(station_);
    stationRow->addWidget(newStation_);
    stationRow->addStretch();
    form->addLayout(stationRow, 0, 1);
    form->addWidget(new QLabel(text::kMonthLabel, this), 1, 0);
    form->addLayout(months, 1, 1);
    form->addWidget(new QLabel(text::kItemLabel, this), 2, 0, Qt::AlignTop);
    form->addWidget(grid_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preRead_);
    buttons->addWidget(monthLabel_);
    buttons->addWidget(month_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Form load: the stations with "(なし)" chosen, both months the edited
    // month's, one file per month not offered yet.
    ambrix::StationListFill(station_, false);
    // April 2009 stands in when no valid month is being edited, so the boxes start with numbers in
    // them.
    const QDate month = EditTarget().Month.isValid() ? EditTarget().Month : QDate(2009, 4, 1);
    for (size_t i = 0; i < 4; ++i) date_[i]->setText(QString::number(i % 2 == 0 ? month.year() : month.month()));
    month_->setEnabled(false);
    monthLabel_->setEnabled(false);
}

// Only ever locks; nothing here unlocks a row again. That is why a dialog object cannot be reused:
// the water row locked for an import would stay locked in a later export.
void frmExchangeSelect::SSMenuChange(int group) {
    const auto [first, last] = GroupRows(group);
    for (int row = first; row <= last; ++row) grid_->SetRowLocked(row, true);
}

int frmExchangeSelect::WinShow(int mode, const DialogRunner& run) {
    const ambrix::ItemNoList& items = ambrix::ItemNos();
    for (int group = 0; group <= 4; ++group)
        if (items.groupFlags[static_cast<size_t>(group)] == 0) SSMenuChange(group);
    if (mode == 1) {
        setWindowTitle(text::kSelectionExportCaption);
        monthLabel_->show();
        month_->show();
        preRead_->hide();
    } else {
        setWindowTitle(text::kSelectionImportCaption);
        // The outside layouts that can be read hold no water items.
        SSMenuChange(4);
        preRead_->show();
    }
    if (run)
        run(*this);
    else
        exec();
    // The runner's or exec()'s return code is dropped, and this value comes back after Cancel too,
    // so the caller has to ask errorNumber() whether the choice counts.
    return month_->isChecked() ? 1 : 0;
}

void frmExchangeSelect::MonthPairLeft(int index) {
    const size_t y = static_cast<size_t>(2 * index);
    // Only the pair that was left is normalised, for example 2009/13 to 2010/1, but the comparison
    // below needs both pairs because either one can change the order of the months.
    ambrix::DateBoxNormalize(0, date_[y], date_[y + 1], nullptr, nullptr);
    const QDate start = ambrix::RollDate(BoxNumber(date_[0]).value_or(0), BoxNumber(date_[1]).value_or(0), 1);
    const QDate end = ambrix::RollDate(BoxNumber(date_[2]).value_or(0), BoxNumber(date_[3]).value_or(0), 1);
    // Both dates are firsts of a month, so the strict comparison means at least two months: 2009/4
    // to 2009/4 gives false, 2009/4 to 2009/5 true.
    const bool several = start.isValid() && end.isValid() && start < end;
    month_->setEnabled(several);
    monthLabel_->setEnabled(several);
    // The tick goes as well, because WinShow returns it even when the check box is disabled.
    if (!several) month_->setChecked(false);
}

bool frmExchangeSelect::PeriodRead(QDate& start, QDate& end) {
    // Boxes that were never left still hold what was typed.
    for (QLineEdit* box : date_) {
        // Every box is checked before any is normalised, and the first bad one gets the focus. The
        // dereferences further down depend on this check.
        if (!BoxNumber(box)) {
            Warn(text::kBadInput, this);
            box->setFocus();
            return false;
        }
    }
    // Normalising both pairs makes the boxes show the very months that are returned.
    MonthPairLeft(0);
    MonthPairLeft(1);
    start = ambrix::RollDate(*BoxNumber(date_[0]), *BoxNumber(date_[1]), 1);
    const QDate endMonth = ambrix::RollDate(*BoxNumber(date_[2]), *BoxNumber(date_[3]), 1);
    if (!start.isValid() || !endMonth.isValid()) {
        Warn(text::kBadInput, this);
        return false;
    }
    // Going to the next month's first day and one day back handles month lengths and leap years:
    // 2004/2 gives 1 March, then 29 February.
    end = endMonth.addMonths(1).addDays(-1);
    return true;
}

// Keeps Escape from closing the dialog with errorNumber_ still 0, which would read as OK. The
// handler ends in done(), not reject(), so this does not recurse.
void frmExchangeSelect::reject() { cmdOKCancel_Click(1); }

void frmExchangeSelect::cmdOKCancel_Click(int index) {
    if (index == 1) {
        errorNumber_ = ambrix::kCancelErrNumber;
        done(QDialog::Rejected);
        return;
    }
    // A refused choice has already been reported by OkRun; the dialog stays open for correction.
    if (!OkRun()) return;
    errorNumber_ = 0;
    done(QDialog::Accepted);
}

bool frmExchangeSelect::OkRun() {
    QDate start, end;
    if (!PeriodRead(start, end)) return false;
    // The start is a first day and the end a last day, so a single month passes (1 April to 30
    // April) while May to April fails.
    if (start > end) {
        Warn(text::kMonthsReversed, this);
        return false;
    }
    // Entry 0 is "(なし)" and -1 means no current entry, so real stations begin at 1.
    if (station_->currentIndex() < 1) {
        Warn(text::kNoStationChosen, this);
        return false;
    }
    // The exchange counts the period's hours in 16 bits.
    if (start.daysTo(end) + 1 > kExchangeMaxDays) {
        // The limit is 32767 / 24 = 1365 days, or 32760 hours; one more day would make 32784. Both
        // end days count, hence the + 1: January 2009 to December 2012 is 1461 days and is
        // refused.
        Warn(text::kPeriodTooLong.arg(kExchangeMaxDays), this);
        return false;
    }
    // The shared record is first touched here, after all checks, so a refusal leaves the earlier
    // selection whole.
    ExchangeSelectionRecord& selection = ExchangeSelection();
    selection.Start = start;
    selection.End = end;
    selection.StationNo = static_cast<int16_t>(station_->currentData().toInt());
    ItemGridCheckedGet(*grid_, selection.Items);
    return true;
}

void frmExchangeSelect::cmdPreRead_Click() {
    if (station_->currentIndex() < 1) {
        Warn(text::kNoStationChosen, this);
        return;
    }
    QDate start, end;
    if (!PeriodRead(start, end)) return;
    if (start > end) {
        Warn(text::kMonthsReversed, this);
        return;
    }
    DataKey key{};
    key.station = static_cast<int16_t>(station_->currentData().toInt());
    key.kind = 1;
    key.startYear = static_cast<int16_t>(start.year());
    key.startMonth = static_cast<int16_t>(start.month());
    key.startDay = static_cast<int16_t>(start.day());
    key.endYear = static_cast<int16_t>(end.year());
    key.endMonth = static_cast<int16_t>(end.month());
    key.endDay = static_cast<int16_t>(end.day());

    ExchangeSelectionRecord& selection = ExchangeSelection();
    // Asks for every item in unlocked cells, ticked or not. selection.Items serves as the search
    // list first and receives the finds at the end.
    const int16_t count = ItemGridEnabledGet(*grid_, selection.Items);
    // Runs parallel to selection.Items: entry i is the same item in the code of the text layout
    // TypFlg.
    std::vector<int16_t> textCodes;
    for (int16_t item : selection.Items) textCodes.push_back(ItemCodeToText(item, TypFlg));

    QStringList paths;
    // The files are taken from entries 1 to files of the list; entry 0 is not read as one.
    const int files = ambrix::FileListSplit(FileName, paths);
    // The union of every file's finds, in the order of first discovery.
    std::vector<int16_t> result;
    // A file holding 10, 4 followed by one holding 4, 12, 10 gives 10, 4, 12.
    auto add = [&result](int16_t item) {
        if (std::find(result.begin(), result.end(), item) == result.end()) result.push_back(item);
    };
    QStringList unread;
    for (int f = 1; f <= files; ++f) {
        if (ExchangeDatabasePath(paths[f])) {
            const std::optional<std::vector<int16_t>> held = MdbItemsFind(key, selection.Items, paths[f]);
            // No value means the database could not be read, whereas an empty list means it was
            // read and holds none of the items. Only the first is reported as unread.
            if (!held) {
                unread << paths[f];
                continue;
            }
            for (int16_t item : *held) add(item);
            continue;
        }
        std::vector<int16_t> found(TOVRIN_TEXT_FOUND_SIZE, 0);
        const QByteArray path = paths[f].toUtf8();
        // With nothing to look for the search is skipped and counts as no finds, not as a failure.
        // A negative result marks the file as unread, and the remaining files are still searched.
        const int32_t n = count > 0 ? SearchDBTextA(&key, TypFlg, count, selection.Items.data(), textCodes.data(),
                                                     found.data(), path.constData())
                                    : 0;
        if (n < 0) {
            unread << paths[f];
            continue;
        }
        // Bounded by the buffer's size, so a larger reported count cannot lead to reading past
        // found.
        for (int32_t i = 0; i < std::min<int32_t>(n, TOVRIN_TEXT_FOUND_SIZE); ++i)
            add(ItemCodeFromText(found[static_cast<size_t>(i)], TypFlg));
    }
    selection.Items = result;
    // Marking adds ticks and leaves those already set, so the grid may show more than the items
    // found.
    ItemGridMark(*grid_, selection.Items);
    // Unread files take precedence: "none found" is said only when every file could be read. Finds
    // from the readable files are ticked either way.
    if (!unread.isEmpty())
        Warn(text::kDetectFailed + u'\n' + unread.join(u'\n'), this);
    else if (result.empty())
        ambrix::Inform(text::kDetectNone, this);
}

void frmExchangeSelect::cmdNewSta_Click() {
    const QString program = ambrix::StationProgram();
    if (program.isEmpty()) {
        Warn(text::kStationProgramMissing + u'\n' + ambrix::ProgramFolder() + QStringLiteral("Pardel"), this);
        return;
    }
    // Disabled until ShellWait returns, so the button cannot start the program a second time
    // meanwhile.
    newStation_->setEnabled(false);
    ambrix::ShellWait(program, {QStringLiteral("/C1")});
    newStation_->setEnabled(true);
    ambrix::StationTable& stations = ambrix::Stations();
    // The table is read again before the list is refilled, so stations added by the program
    // appear. Refilling sets the list back to "(なし)", and the station must be chosen again.
    ambrix::StationTableLoad(stations.count, stations.records, 0);
    ambrix::StationListFill(station_, false);
}

void frmExchangeSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at show time, when the fixed-size layout has given the dialog its final size.
    ambrix::KeepInsideScreen(this);
}

}  // namespace fennor
