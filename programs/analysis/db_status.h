// The data-file status screen's contents: which data kinds exist per year
// and month, when each file of a year was last written, which items each
// month's file holds and in which quarter of the month each item has
// measurements. Everything here reads the monthly data files through the
// library and never changes them; the main window (frmHollet) owns the
// controls and shows a StatusGrid in its grids.
//
// A StatusGrid holds the 12 month columns (1 to 12) and its rows (from 1);
// the row headers sit apart, as the grid's header column does.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

#include "grid_table.h"

namespace hollet {

// The screen's modes, the positions of its mode box.
enum StatusMode : int { kStatusNone = 0, kStatusKinds = 1, kStatusWritten = 2, kStatusItems = 3, kStatusQuarters = 4 };

inline constexpr int kStatusMonths = 12;
inline constexpr int kStatusItemRows = 53;

struct StatusGrid {
    ambrix::GridTable cells{kStatusMonths, 0};
    QStringList rowHeaders;
};

// Row r (1 to 53) of the item modes: its header and the item it looks up.
QString StatusItemHeader(int row);
int16_t StatusItemNo(int row);
// A grid of the item modes: 53 rows with their headers, texts empty.
StatusGrid StatusItemGrid();

// Mode 1 cell: one character per data kind 0, 1, 2, the kind's mark when
// its file of the month exists, else the absence mark.
QString KindMarksText(int year, int month, int station);

// Mode 1: a row per year from startYear to currentYear, headed with the
// year after a blank. Nothing is written (the grid is left as it is) when
// startYear is later than currentYear or is no year.
void KindsFill(StatusGrid& grid, int station, int startYear, int currentYear);

// Mode 2: rows for the kinds 0, 1, 2 and each month's file's last-written
// date and time, or the absence mark.
void WrittenFill(StatusGrid& grid, int station, int year);
// The text of a file's last-written time.
QString WrittenText(const QString& path);

// Modes 3 and 4 over the 53 item rows of a year's months of one data kind.
// A month without a file shows the missing-file text in every row; one
// whose header cannot be read (more items than a file can hold, or shorter
// than its header says) shows the damaged-file text.
void ItemsFill(StatusGrid& grid, int station, int year, int kind, bool quarters);

// Mode 4 cell of the item in column slot of records (count values an hour,
// hours from day 1 hour 0): four quarter marks, one per 192 hours counted
// from hour record 1 (records 1 to 191 make the first quarter).
QString QuarterText(std::span<const int16_t> records, int count, int slot, int hours);

}  // namespace hollet
