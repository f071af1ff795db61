// The share of nitrogen dioxide in the nitrogen oxides over a column's
// period, which the period summary rows show through the statistic slot -2.
#pragma once

#include <cstdint>

namespace tovrin {

struct ListColumn;

// Over every day of the period, the hours in which nitric oxide (item 3)
// and nitrogen dioxide (item 4) are both usable add to their sums (values as
// read, not rounded); share = sumNO2 / (sumNO + sumNO2), -999.0 when the
// total is 0.0. The column is not changed. Outputs may be null.
int32_t CalcNo2Ratio(const ListColumn* column, double* share, double* sumNO, double* sumNO2);

}  // namespace tovrin
