// Month lengths and monthly data file names, as the output checks and the
// file status screens use them.
#pragma once

#include <QString>

namespace ambrix {

// Days of a month: from its first day to the first day of the next month;
// month 12 rolls into January of the next year, and months outside 1 to 12
// roll over the year as well.
int MonthDaysGet(int year, int month);

// The full path of the monthly data file of that month, station and data
// kind, as the library names it (no file is made); empty when no name
// follows.
QString DataFileNameGet(int year, int month, int station, int kind);

}  // namespace ambrix
