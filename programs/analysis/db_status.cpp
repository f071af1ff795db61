// The data-file status screen's contents.
#include "db_status.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "data_file_names.h"
#include "file_utils.h"
#include "hollet_texts.h"
#include "tovrin32.h"
#include "value_checks.h"

namespace hollet {
namespace {

// The headers of the 53 item rows.
const char16_t* const kItemHeaders[kStatusItemRows] = {
    u"二酸化硫黄",   u"浮遊粉じん",   u"一酸化窒素",   u"二酸化窒素",   u"窒素酸化物",    u"一酸化炭素",
    u"全炭化水素",   u"非ﾒﾀﾝ炭化水素", u"オキシダント", u"オゾン",       u"浮遊粒子状物質", u"風速",
    u"風向",         u"気温",         u"湿度",         u"降水量",       u"日射量",        u"交通量",
    u"メタン",       u"放射収支量",   u"大気_予備1",   u"大気_予備2",   u"大気_予備3",    u"大気_予備4",
    u"大気_予備5",   u"大気_予備6",   u"大気_予備7",   u"大気_予備8",   u"大気_予備9",    u"騒音１",
    u"騒音２",       u"騒音３",       u"低周波空気振動", u"振動",         u"ｐH",           u"DO",
    u"濁度",         u"SS",           u"電導率",       u"ORP",          u"BOD",           u"COD",
    u"水温",         u"水位",         u"流量",         u"降水量(水象)", u"水象_予備1",    u"水象_予備2",
    u"水象_予備3",   u"水象_予備4",   u"水象_予備5",   u"水象_予備6",   u"水象_予備7",
};

// Room for the largest file the library accepts: 1000 items, 31 days.
constexpr int kMaxItems = 1000;
constexpr int kMonthHours = 31 * 24;
// Hours of one quarter of a month (eight days).
constexpr int kQuarterHours = 192;

// Column m of the grid, every item row, one text.
void ColumnFill(StatusGrid& grid, int month, const QString& text) {
    for (int r = 1; r <= kStatusItemRows; ++r) grid.cells.SetText(month, r, text);
}

void RowsSet(StatusGrid& grid, int rows) {
    grid.cells.Resize(kStatusMonths, rows);
    grid.rowHeaders.resize(rows);
}

}  // namespace

QString StatusItemHeader(int row) {
    return row >= 1 && row <= kStatusItemRows ? QString::fromUtf16(kItemHeaders[row - 1]) : QString();
}

int16_t StatusItemNo(int row) {
    if (row >= 1 && row <= 29) return static_cast<int16_t>(row);
    switch (row) {
        case 30: return 33;
        case 31: return 133;
        case 32: return 233;
        case 33: return 333;
        // The vibration row looks for the L10 of the point, the level every
        // vibration file holds.
        case 34: return 532;
        default: break;
    }
    if (row >= 35 && row <= kStatusItemRows) return static_cast<int16_t>(row + 966);
    return 0;
}

StatusGrid StatusItemGrid() {
    StatusGrid grid;
    RowsSet(grid, kStatusItemRows);
    for (int r = 1; r <= kStatusItemRows; ++r) grid.rowHeaders[r - 1] = StatusItemHeader(r);
    return grid;
}

QString KindMarksText(int year, int month, int station) {
    QString text;
    for (int kind = 0; kind < 3; ++kind) {
        const QString path = ambrix::DataFileNameGet(year, month, station, kind);
        text += !path.isEmpty() && ambrix::FileExist(path, 0) ? text::kKindMarks[kind] : text::kAbsent;
    }
    return text;
}

void KindsFill(StatusGrid& grid, int station, int startYear, int currentYear) {
    if (startYear <= 0 || startYear > currentYear) return;
    const int rows = currentYear - startYear + 1;
    RowsSet(grid, rows);
    ambrix::SpreadBlockClear(grid.cells, 1, 1, rows, kStatusMonths, ambrix::GridClear::TextOnly);
    for (int y = startYear; y <= currentYear; ++y) {
        const int row = y - startYear + 1;
        for (int m = 1; m <= kStatusMonths; ++m) grid.cells.SetText(m, row, KindMarksText(y, m, station));
        grid.rowHeaders[row - 1] = QStringLiteral(" ") + QString::number(y);
    }
}

QString WrittenText(const QString& path) {
    // The general date form of the system: date, then the time with seconds.
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

void WrittenFill(StatusGrid& grid, int station, int year) {
    RowsSet(grid, 3);
    ambrix::SpreadBlockClear(grid.cells, 1, 1, 3, kStatusMonths, ambrix::GridClear::TextOnly);
    for (int kind = 0; kind < 3; ++kind) grid.rowHeaders[kind] = text::kDataKinds[kind];
    for (int m = 1; m <= kStatusMonths; ++m) {
        for (int kind = 0; kind < 3; ++kind) {
            const QString path = ambrix::DataFileNameGet(year, m, station, kind);
            const bool exists = !path.isEmpty() && ambrix::FileExist(path, 0);
            grid.cells.SetText(m, kind + 1, exists ? WrittenText(path) : text::kAbsent);
        }
    }
}

QString QuarterText(std::span<const int16_t> records, int count, int slot, int hours) {
    bool flags[4] = {false, false, false, false};
    for (int w = 1; w <= hours; ++w) {
        const size_t at = static_cast<size_t>(slot) + static_cast<size_t>(count) * static_cast<size_t>(w - 1);
        if (at >= records.size()) break;
        // The quarters are counted from hour record 1, so record 192 (day 8,
        // hour 23) already opens the second quarter.
        if (!ambrix::InvalidDataCheck(records[at], 0)) flags[std::min(w / kQuarterHours, 3)] = true;
    }
    QString text;
    for (bool f : flags) text += f ? text::kQuarterSet : text::kQuarterClear;
    return text;
}

void ItemsFill(StatusGrid& grid, int station, int year, int kind, bool quarters) {
    if (grid.cells.rows() != kStatusItemRows) grid = StatusItemGrid();
    ambrix::SpreadBlockClear(grid.cells, 1, 1, kStatusItemRows, kStatusMonths, ambrix::GridClear::TextOnly);
    std::vector<int16_t> codes(kMaxItems + 1);
    std::vector<int16_t> records;
    if (quarters) records.resize(static_cast<size_t>(kMaxItems) * kMonthHours + 1);
    for (int m = 1; m <= kStatusMonths; ++m) {
        const QString path = ambrix::DataFileNameGet(year, m, station, kind);
        if (path.isEmpty() || !ambrix::FileExist(path, 0)) {
            ColumnFill(grid, m, text::kNoFile);
            continue;
        }
        const int days = ambrix::MonthDaysGet(year, m);
        DataKey key{};
        key.station = static_cast<int16_t>(station);
        key.kind = static_cast<int16_t>(kind);
        key.startYear = key.endYear = static_cast<int16_t>(year);
        key.startMonth = key.endMonth = static_cast<int16_t>(m);
        key.startDay = 1;
        key.endDay = static_cast<int16_t>(days);
        int16_t count = 0;
        // A header that claims more items than a file can hold is never
        // read into the fixed buffers: the library refuses it, and the month
        // shows as damaged.
        if (ReadDBHeadA(codes.data(), &count, &key) != 0 || count < 0 || count > kMaxItems) {
            ColumnFill(grid, m, text::kBadFile);
            continue;
        }
        if (quarters) {
            // Hours the library does not fill count as no measurement.
            std::fill(records.begin(), records.end(), int16_t{-999});
            ReadTBLSinceA(records.data(), 31000, &key);
        }
        for (int r = 1; r <= kStatusItemRows; ++r) {
            const int32_t slot = FindItemA(StatusItemNo(r), count, codes.data());
            QString cell;
            if (!quarters)
                cell = slot >= 0 ? text::kPresent : text::kAbsent;
            else
                cell = slot >= 0 ? QuarterText(records, count, slot, days * 24) : text::kItemAbsent;
            grid.cells.SetText(m, r, cell);
        }
    }
}

}  // namespace hollet
