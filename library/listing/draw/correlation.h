// The correlation of two columns' values, shared by the correlation
// diagrams: pairing a day's values into regression sums, the regression
// line y = a x + b with its coefficient, the line's ends clipped to a
// diagram's axes, and drawing it. Plotting the pairs themselves is
// PlotPoints (graph_axes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "draw/graph_scales.h"
#include "draw/table_cells.h"

namespace tovrin {

struct ListColumn;

// The sums of one diagram (or of one diagram and time band) and what
// CalcRegression makes of them. A record starts all zero; the sums are
// taken over dx = x - x0 and dy = y - y0; standard deviations and the
// covariance divide by n.
struct RegressionRecord {
    double x0 = 0.0;
    double y0 = 0.0;
    double sumDx = 0.0;
    double sumDy = 0.0;
    double sumDx2 = 0.0;
    double sumDy2 = 0.0;
    double sumDxDy = 0.0;
    double meanX = 0.0;
    double meanY = 0.0;
    double sdX = 0.0;
    double sdY = 0.0;
    int32_t n = 0;
    double cov = 0.0;
    double r = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// Pairing modes.
enum PairMode : int32_t {
    kPairHours = 0,     // the 24 hourly values
    kPairDayMeans = 1,  // one daily mean each (valid days only)
    kPairInstants = 2,  // the instantaneous values of the hours
};

// Class codes of the class list: the record of the hour's band, or of its
// window row (the band count inside the evaluation window, the band count
// + 1 outside); any other code record 0.
inline constexpr int32_t kPairByBand = 1;
inline constexpr int32_t kPairByWindowRow = 2;

// Values a day buffer of the pair must hold: 24, or in instantaneous mode 24
// x the first column's measurement count (at least 24: the daily mode's
// walk takes a whole day too).
size_t PairBufferLength(std::span<const ListColumn> pair, int32_t mode);

// One day of the pair's columns (the first gives x, the second y, each its
// current item; both from their own start dates, which are not changed)
// into xs and ys. For every position whose two values have no status, both
// are brought to display units in the buffers (times data_castA, except the
// wind speed and Leq) and added to the records that the class list picks;
// the list ends at its first negative code. The daily mode adds to record 0
// and leaves the day's pair, or -999.0 twice, in the first elements. A
// record index outside records is skipped. -1 when the pair has fewer than
// two columns or a buffer is below PairBufferLength; else 0 (an unknown
// mode reads nothing).
// With hours (the pair's hourly values read ahead by ReadItemHours), the
// hourly mode takes day `day` of them in place of reading the day's files.
struct PairHours;
int32_t PairItemValues(std::span<const ListColumn> pair, std::span<double> xs, std::span<double> ys,
                       std::span<RegressionRecord> records, std::span<const int32_t> classList, int32_t mode,
                       const PairHours* hours = nullptr, int32_t day = 0);

// The hourly values of a pair's two columns over `days` days from their
// start dates, as PairItemValues reads them a day at a time: a diagram of
// years reads each month once, not once for each of its days.
struct PairHours {
    int32_t days = 0;
    std::span<const double> x, y;  // 24 a day
};
// Whether the hours of the pair are read as display days (hours 1 to 24),
// as they are for an air item in the first column.
bool PairReadsDisplayDays(std::span<const ListColumn> pair);
// The column's current item over `days` days from its start date, 24
// values a day, as PairItemValues reads them, into hours (its memory kept);
// display as the pair's.
void ReadItemHours(const ListColumn& column, int32_t days, bool display, std::vector<double>& hours);

// Days from to from + count - 1 of the pair's hours in the hourly mode, as
// PairItemValues takes them one day after another: their pairs into xs and
// ys, 24 a day, and into the records the class list picks. False, and
// nothing done, when the class list sorts hours by band or window row
// (those go by each day's date), when the hours do not hold the days, or
// when xs or ys cannot take them.
bool PairHoursDays(const PairHours& hours, int32_t itemX, int32_t itemY, int32_t from, int32_t count,
                   std::span<double> xs, std::span<double> ys, std::span<RegressionRecord> records,
                   std::span<const int32_t> classList);

// Adds one pair to the sums.
int32_t AddPairSums(RegressionRecord* record, double x, double y);

// Means, standard deviations, covariance, r, a and b from the sums. 1 and
// nothing changed without pairs; a covariance of 0.0 keeps r, a and b, and
// x values without spread keep a and b.
int32_t CalcRegression(RegressionRecord* record);

// One end of the line y = a x + b inside the diagram (x axis first): end 0
// at the x minimum, end 1 at the x maximum, moved along the line to the y
// minimum or maximum when it leaves the y range there. A slope of 0.0 sets
// neither x nor y: no line is drawn then.
int32_t ClipRegressionLine(double* x, double* y, std::span<const AxisRecord, 2> axes, double a, double b, int32_t end);

// The polyline through n points given in axis units, from the origin moved
// by offset; nothing is clipped, and fewer than 2 points draw nothing.
int32_t PlotScatter(int32_t n, std::span<const double> xs, std::span<const double> ys, CellPoint origin,
                    std::span<const AxisRecord, 2> axes, int32_t lineCode, std::span<const int32_t, 2> offset);

}  // namespace tovrin
