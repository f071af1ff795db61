// CalcNo2Ratio: a walk over the period, one day of each item at a time.
#include "stats/no2_ratio.h"

#include <array>

#include "dates.h"
#include "day_blocks.h"
#include "item_codes.h"
#include "list_column.h"

namespace tovrin {

int32_t CalcNo2Ratio(const ListColumn* column, double* share, double* sumNO, double* sumNO2) {
    double no = 0.0, no2 = 0.0;
    if (column && !DayAfter(column->start, column->end)) {
        ListColumn copy = *column;
        std::array<double, 24> a{}, b{};
        for (;;) {
            a.fill(kNoValue);
            b.fill(kNoValue);
            ReadDaysFromStart(a, copy, 1, 3, 0, true);
            ReadDaysFromStart(b, copy, 1, 4, 0, true);
            for (size_t h = 0; h < 24; ++h) {
                if (GetValueStatus(a[h]) != 0 || GetValueStatus(b[h]) != 0) continue;
                no += a[h];
                no2 += b[h];
            }
            if (SameDay(copy.start, column->end)) break;
            if (NextDay(&copy.start.year, &copy.start.month, &copy.start.day) != 0) break;
            // An end date that is not on the calendar is stepped over.
            if (DayAfter(copy.start, column->end)) break;
        }
    }
    if (sumNO) *sumNO = no;
    if (sumNO2) *sumNO2 = no2;
    if (share) *share = no + no2 == 0.0 ? kNoValue : no2 / (no + no2);
    return 0;
}

}  // namespace tovrin
