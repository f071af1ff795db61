// The period walks of the level reports (see level_stats.h).
#include "level/level_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "dates.h"
#include "day_blocks.h"
#include "holiday_table.h"
#include "item_codes.h"
#include "time_table.h"

namespace tovrin {

namespace {

// Takes the place of a negative stored limit, so a band without a limit is compared like the
// others and any value up to 100000 complies with it.
constexpr double kNoLimit = 100000.0;
constexpr int32_t kWindSpeedItem = 12;
constexpr int32_t kWindDirectionItem = 13;
constexpr int32_t kPrecipitationItem = 16;

// The result W splits the row numbering used throughout: rows 0 to W - 1 are the bands, row W is
// the evaluation window and row W + 1 takes the hours outside it. Arrays indexed by
// LevelHour::window therefore need room for W + 2 rows.
int32_t BandCount(const ListColumn& column) { return std::clamp(column.count, 0, kMaxLevelBands); }

// The band index is clamped to the table, but which is not: it must be 0 for the first limit or 1
// for the second.
double LimitOf(const ListColumn& column, int32_t band, int32_t which) {
    const int32_t v = column.limitPairs[std::clamp(band, 0, kMaxLevelBands)][which];
    return v < 0 ? kNoLimit : static_cast<double>(v);
}

// The value is rounded to whole units before the comparison and equality passes, so a value that
// rounds to exactly the limit still complies.
bool Complies(double value, double limit) { return RoundToStep(value, 1.0) <= limit; }

// One hour of the walk, after the weather filters passed it.
struct LevelHour {
    DatePoint date;
    int32_t hour = 0;
    double value = kNoValue;
    double speed = kNoValue;
    double direction = kNoValue;
    int32_t band = 0;    // the hour's band row
    int32_t window = 0;  // W inside the evaluation window, W + 1 outside
    // The flags are set for an hour without a usable value too. They count nothing by themselves:
    // the hour callbacks add the 0 or 1 that Take returned, not a fixed 1.
    bool complies1 = false;
    bool complies2 = false;
};

// The month is tested first, so DaysInMonth is asked only about a valid month.
bool ValidDay(const DatePoint& d) {
    return IsValidMonth(d.month) && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// The common walk: dayStart (date) before a day's hours, hour (LevelHour)
// for every hour that passes the filters, dayEnd (date) after them.
template <class DayStart, class Hour, class DayEnd>
void WalkLevelPeriod(const ListColumn& column, DayStart&& dayStart, Hour&& onHour, DayEnd&& dayEnd) {
    // The walk goes by whole calendar days from the start date through the end date, so the hour
    // of the start is dropped.
    DatePoint day = column.start;
    day.hour = 0;
    // With an invalid date or an end before the start no callback runs at all. The callers then
    // close empty accumulators over tables they cleared beforehand.
    if (!ValidDay(day) || !ValidDay(column.end) || DayAfter(day, column.end)) return;
    const int32_t item = column.currentItem;
    std::array<double, 24> values{}, speed{}, direction{};
    std::array<double, 72> precipitation{};
    while (!DayAfter(day, column.end)) {
        // The readers take their first day from column.start, so each day works on copies of the
        // column with the start moved; the caller's column stays as it is.
        ListColumn today = column;
        today.start = day;
        ListColumn yesterday = column;
        yesterday.start = day;
        PreviousDay(&yesterday.start.year, &yesterday.start.month, &yesterday.start.day);
        // The arrays are reused from day to day. Refilling them keeps an hour that a read leaves
        // unset from showing the previous day's figure.
        values.fill(kNoValue);
        speed.fill(kNoValue);
        direction.fill(kNoValue);
        precipitation.fill(kNoValue);
        ReadDaysFromStart(values, today, 1, item, kHourlyValues, false);
        ReadDaysFromStart(direction, today, 1, kWindDirectionItem, kHourlyValues, false);
        ReadDaysFromStart(speed, today, 1, kWindSpeedItem, kHourlyValues, false);
        // Precipitation is read for three days beginning yesterday, which gives the weather filter
        // a full day on either side of the current one. Today's hour 0 is therefore element 24 and
        // hour 5 is element 29, the offset handed to the series below.
        ReadDaysFromStart(precipitation, yesterday, 3, kPrecipitationItem, kHourlyValues, false);
        const HourSeries speedSeries{speed, 0};
        const HourSeries directionSeries{direction, 0};
        const HourSeries precipitationSeries{precipitation, 24};

        // The day callbacks run for every day walked, even one whose hours are all filtered out;
        // callers rely on this to reset or select their per-day state.
        dayStart(day);
        for (int32_t h = 0; h < 24; ++h) {
            LevelHour lh;
            lh.date = day;
            lh.hour = h;
            FindTermBand(column, h, lh.band, lh.window);
            // A filtered hour is skipped before onHour, so it enters neither a count nor a mean in
            // any member built on this walk.
            if (!TestLevelThresholds(column.weatherFilter, h, speedSeries, directionSeries, precipitationSeries))
                continue;
            lh.value = values[static_cast<size_t>(h)];
            lh.speed = speed[static_cast<size_t>(h)];
            lh.direction = direction[static_cast<size_t>(h)];
            lh.complies1 = Complies(lh.value, LimitOf(column, lh.band, 0));
            lh.complies2 = Complies(lh.value, LimitOf(column, lh.band, 1));
            onHour(lh);
        }
        dayEnd(day);
        // A non-zero result from NextDay ends the walk, since the date can then no longer be
        // relied on to advance.
        if (NextDay(&day.year, &day.month, &day.day) != 0) break;
    }
}

// The rows an hour feeds: its band row and its window column, once when
// they are the same row (a column without bands).
template <class F>
void ForRows(const LevelHour& h, F&& f) {
    f(h.band);
    if (h.window != h.band) f(h.window);
}

// Takes x into an accumulator and counts it there; the 0 or 1 taken.
int32_t Take(int32_t item, double x, LevelAccum& a) {
    // AddPowerLevel reports whether it took the value but leaves count to its caller, so sum and
    // count stay in step only if the result is added here.
    const int32_t r = AddPowerLevel(item, x, a);
    a.count += r;
    return r;
}

// Row figures summed over keys: smallest minimum, largest maximum, summed
// sums and counts.
void Merge(LevelAccum& total, const LevelAccum& part) {
    total.count += part.count;
    total.sum += part.sum;
    total.minimum = std::min(total.minimum, part.minimum);
    total.maximum = std::max(total.maximum, part.maximum);
}

// Column 0 is the month the period starts in, not January. For a start in April, a day in February
// gives 2 - 4 = -2, and adding 12 makes it column 10. The year plays no part, so the same month of
// two years shares a column.
int32_t MonthIndex(const DatePoint& day, const ListColumn& column) {
    int32_t m = day.month - column.start.month;
    if (m < 0) m += 12;
    return std::clamp(m, 0, kLevelMonths - 1);
}

// The day's means of the band rows and the window row, with the masks of
// the bands whose mean complied; the counting shared by the daily-mean
// members. take (row, daily mean) takes the mean into the row's key and
// returns 1 when it was taken.
struct DayMeans {
    std::array<LevelAccum, kLevelRows> rows{};
    // Belongs in the dayStart callback; without it the hours of earlier days would run into the
    // next day's mean.
    void Reset() { rows.fill(LevelAccum{}); }
    template <class TakeMean, class Count>
    void Close(const ListColumn& column, int32_t item, TakeMean&& take, Count&& count) {
        const int32_t bands = BandCount(column);
        uint32_t limit1Mask = 0, limit2Mask = 0, valueMask = 0;
        // The bands must be visited before the window row, because row W is judged by the masks
        // the bands have filled in.
        for (int32_t b = 0; b <= bands; ++b) {
            const LevelAccum& a = rows[static_cast<size_t>(b)];
            // A row without values that day is left out entirely: no mean, no count and no bit in
            // the masks.
            if (!(a.count > 0.0)) continue;
            const double d = ValueRatio(item, a.sum, a.count, 1);
            const int32_t r = take(b, d);
            count(1, b, r);
            if (b < bands) {
                if (Complies(d, LimitOf(column, b, 0))) {
                    count(2, b, 1);
                    limit1Mask |= 1u << b;
                }
                if (Complies(d, LimitOf(column, b, 1))) {
                    count(3, b, 1);
                    limit2Mask |= 1u << b;
                }
                if (r > 0) valueMask |= 1u << b;
            } else {
                // The window's day complies when every band that has a mean complied.
                if (limit1Mask == valueMask) count(2, b, 1);
                if (limit2Mask == valueMask) count(3, b, 1);
            }
        }
    }
};

void ClearMonthTables(BandMonthStats& out) {
    for (auto& table : out.counts)
        for (auto& row : table)
            for (int32_t& c : row) c = 0;
}

// Results, means and row totals of the month members.
void CloseMonths(BandMonthStats& out, const std::array<std::array<LevelAccum, kLevelMonths>, kLevelRows>& months,
                 const ListColumn& column, int32_t item) {
    const int32_t bands = BandCount(column);
    for (int32_t row = 0; row <= bands; ++row) {
        const auto r = static_cast<size_t>(row);
        for (auto& table : out.counts) {
            table[r][kLevelMonths] = 0;
            for (int32_t m = 0; m < kLevelMonths; ++m) table[r][kLevelMonths] += table[r][static_cast<size_t>(m)];
        }
        // The period figure comes from the merged month accumulators, not from averaging the month
        // means: a month with 30 entries weighs three times as much as one with 10.
        LevelAccum total;
        for (int32_t m = 0; m < kLevelMonths; ++m) {
            const LevelAccum& a = months[r][static_cast<size_t>(m)];
            Merge(total, a);
            SetLevelResult(out.results[r][static_cast<size_t>(m)], a, item);
            out.means[r][static_cast<size_t>(m)] = out.results[r][static_cast<size_t>(m)].mean;
        }
        SetLevelResult(out.results[r][kLevelMonths], total, item);
        out.means[r][kLevelMonths] = out.results[r][kLevelMonths].mean;
    }
}

}  // namespace

// Every hour is one entry in its rows. Table 0 counts the values taken, tables 1 and 2 those
// within the first and second limit, and the means come from the same hours.
int32_t AccumBandPeriod(BandPeriodStats& out, const ListColumn& column) {
    for (auto& table : out.counts)
        for (int32_t& c : table) c = 0;
    const int32_t item = column.currentItem;
    std::array<LevelAccum, kLevelRows> rows{};
    WalkLevelPeriod(
        column, [](const DatePoint&) {},
        [&](const LevelHour& h) {
            ForRows(h, [&](int32_t row) {
                const int32_t r = Take(item, h.value, rows[static_cast<size_t>(row)]);
                out.counts[0][row] += r;
                if (h.complies1) out.counts[1][row] += r;
                if (h.complies2) out.counts[2][row] += r;
            });
        },
        [](const DatePoint&) {});
    // Rows that received no hour are closed too, from an empty accumulator, so no result from an
    // earlier use of out remains in these rows.
    for (int32_t row = 0; row < kLevelTableRows; ++row) {
        SetLevelResult(out.results[row], rows[static_cast<size_t>(row)], item);
        out.means[row] = out.results[row].mean;
    }
    return 0;
}

// Works in two stages: hours gather in day.rows, and at the end of each day their mean enters rows
// as a single value. A day with 2 measured hours therefore weighs as much in the period mean as
// one with 24.
int32_t AccumBandDailyMeans(BandPeriodStats& out, const ListColumn& column) {
    for (auto& table : out.counts)
        for (int32_t& c : table) c = 0;
    const int32_t item = column.currentItem;
    std::array<LevelAccum, kLevelRows> rows{};
    DayMeans day;
    WalkLevelPeriod(
        column, [&](const DatePoint&) { day.Reset(); },
        [&](const LevelHour& h) {
            ForRows(h, [&](int32_t row) {
                Take(item, h.value, day.rows[static_cast<size_t>(row)]);
                // Table 0 counts the hours that passed the filters, whether or not Take accepted
                // their value. The daily means themselves are counted in table 1 by Close.
                out.counts[0][row] += 1;
            });
        },
        [&](const DatePoint&) {
            day.Close(
                column, item, [&](int32_t row, double d) { return Take(item, d, rows[static_cast<size_t>(row)]); },
                [&](int32_t table, int32_t row, int32_t n) { out.counts[table][row] += n; });
        });
    for (int32_t row = 0; row < kLevelTableRows; ++row) {
        SetLevelResult(out.results[row], rows[static_cast<size_t>(row)], item);
        out.means[row] = out.results[row].mean;
    }
    return 0;
}

int32_t AccumBandDayClass(BandDayClassStats& out, const ListColumn& column) {
    for (auto& table : out.counts)
        for (auto& row : table)
            for (int32_t& c : row) c = 0;
    const int32_t item = column.currentItem;
    HolidayList holidays;
    MakeHolidayList(column, holidays);
    std::array<std::array<LevelAccum, kLevelDayClasses>, kLevelRows> keys{};
    // Set once per day by the dayStart callback and read by the hour callback, which has no class
    // of its own to go by.
    int32_t dayClass = 0;
    WalkLevelPeriod(
        column,
        [&](const DatePoint& d) {
            // TestHoliday is given a column, so the day to test is passed as the start of a copy.
            ListColumn day = column;
            day.start = d;
            // A holiday goes to class 0 whatever its weekday. The clamp below keeps the class
            // under the last column, which is reserved for all days together.
            dayClass = TestHoliday(day, holidays, 3) ? 0 : DayOfWeek(d.year, d.month, d.day);
            dayClass = std::clamp(dayClass, 0, kLevelDayClasses - 2);
        },
        [&](const LevelHour& h) {
            ForRows(h, [&](int32_t row) {
                const auto r = static_cast<size_t>(row);
                // Each hour is entered twice, under its day's class and in the last column. The
                // two never coincide thanks to the clamp, so the last column is a true total.
                for (int32_t c : {dayClass, kLevelDayClasses - 1}) {
                    const int32_t taken = Take(item, h.value, keys[r][static_cast<size_t>(c)]);
                    out.counts[0][r][c] += taken;
                    if (h.complies1) out.counts[1][r][c] += taken;
                    if (h.complies2) out.counts[2][r][c] += taken;
                }
            });
        },
        [](const DatePoint&) {});
    const int32_t bands = BandCount(column);
    // Results are written for the bands and the window row only; further rows of out.results keep
    // what the caller passed in.
    for (int32_t row = 0; row <= bands; ++row)
        for (int32_t c = 0; c < kLevelDayClasses; ++c)
            SetLevelResult(out.results[row][c], keys[static_cast<size_t>(row)][static_cast<size_t>(c)], item);
    return 0;
}

// Groups the period by clock hour. All 24 hours are walked and accumulated, but only the first n
// get a result and enter the total.
int32_t AccumHourOfDay(HourOfDayStats& out, const ListColumn& column, int32_t hours) {
    for (auto& table : out.counts)
        for (int32_t& c : table) c = 0;
    const int32_t n = std::clamp(hours, 1, 24);
    const int32_t item = column.currentItem;
    std::array<LevelAccum, 24> byHour{};
    WalkLevelPeriod(
        column, [](const DatePoint&) {},
        [&](const LevelHour& h) {
            const int32_t r = Take(item, h.value, byHour[static_cast<size_t>(h.hour)]);
            // Table 0 is indexed by band and window row, unlike tables 1 to 3, which are indexed
            // by clock hour.
            ForRows(h, [&](int32_t row) { out.counts[0][row] += r; });
            out.counts[1][h.hour] += r;
            if (h.complies1) out.counts[2][h.hour] += r;
            if (h.complies2) out.counts[3][h.hour] += r;
        },
        [](const DatePoint&) {});
    LevelAccum total;
    for (auto& table : out.counts) table[24] = 0;
    for (int32_t h = 0; h < n; ++h) {
        const LevelAccum& a = byHour[static_cast<size_t>(h)];
        SetLevelResult(out.results[h], a, item);
        out.means[h] = out.results[h].mean;
        for (auto& table : out.counts) table[24] += table[h];
        Merge(total, a);
    }
    // The total result directly follows the last reported hour, at index n, while the count totals
    // sit at the fixed index 24. With hours = 12 they are at 12 and 24.
    SetLevelResult(out.results[n], total, item);
    out.means[n] = out.results[n].mean;
    return 0;
}

int32_t AccumLevelClasses(LevelClassStats& out, const ListColumn& column, int32_t mode) {
    for (auto& row : out.counts)
        for (int32_t& c : row) c = 0;
    const int32_t item = column.currentItem;
    std::array<LevelAccum, kLevelRows> rows{};
    WalkLevelPeriod(
        column, [](const DatePoint&) {},
        [&](const LevelHour& h) {
            const int32_t c = LevelClass(column, mode, h.value);
            // An hour beyond the last class is dropped before it reaches the accumulators, so
            // shares and summary both refer to the classified hours alone.
            if (c >= kLevelClasses) return;
            ForRows(h, [&](int32_t row) { out.counts[row][c] += Take(item, h.value, rows[static_cast<size_t>(row)]); });
        },
        [](const DatePoint&) {});
    const int32_t bands = BandCount(column);
    for (int32_t row = 0; row <= bands; ++row) {
        const LevelAccum& a = rows[static_cast<size_t>(row)];
        // A share is the percentage of the row's counted hours: 6 of 24 give 25. Cells of classes
        // without hours are not written and keep what the caller passed in.
        for (int32_t c = 0; c < kLevelClasses; ++c)
            if (out.counts[row][c] > 0 && a.count > 0.0)
                out.shares[row][c] = static_cast<double>(out.counts[row][c]) / a.count * 100.0;
        const LevelResult r = LevelResultOf(a, item);
        out.summary[row][0] = a.count;
        out.summary[row][1] = r.minimum;
        out.summary[row][2] = r.mean;
        out.summary[row][3] = r.maximum;
        // This is the level of the whole sum, not a mean. For a Leq item the sum is one of powers:
        // two hours at 60 add up to 2,000,000, which gives about 63. The zero test keeps an empty
        // row away from the logarithm.
        out.summary[row][4] = a.sum == 0.0 ? 0.0 : IsLeqItem(item) ? 10.0 * std::log10(a.sum) : a.sum;
    }
    return 0;
}

int32_t AccumWindDirections(WindDirectionStats& out, const ListColumn& column) {
    const int32_t item = column.currentItem;
    struct Key {
        LevelAccum level;
        double hours = 0.0;
        double speedSum = 0.0;
        double speeds = 0.0;  // hours whose wind speed was measured
    };
    std::array<std::array<Key, kWindCodes>, kLevelRows> keys{};
    // Hours per row over all directions, the denominator of the direction shares and of the row's
    // mean level.
    std::array<double, kLevelRows> rowHours{};
    WalkLevelPeriod(
        column, [](const DatePoint&) {},
        [&](const LevelHour& h) {
            if (h.value < -990.0 || h.direction < -990.0) return;
            // Directions are codes from 1 to kWindCodes. The rounded code less one is the array
            // index; an hour with any other code is left out of the shares and the means alike.
            const double code = std::round(h.direction);
            if (code < 1.0 || code > kWindCodes) return;
            const auto dir = static_cast<size_t>(code) - 1;
            ForRows(h, [&](int32_t row) {
                const auto r = static_cast<size_t>(row);
                Key& k = keys[r][dir];
                // Does by hand what Take does, because the same 0 or 1 must also go into the row's
                // hours and the direction's hours.
                const int32_t taken = AddPowerLevel(item, h.value, k.level);
                k.level.count += taken;
                rowHours[r] += taken;
                k.hours += taken;
                // A missing speed would pull the mean of its direction down:
                // the mean is taken over the measured speeds only.
                if (taken > 0 && !IsNoData(h.speed) && h.speed >= 0.0) {
                    k.speedSum += h.speed;
                    k.speeds += 1.0;
                }
            });
        },
        [](const DatePoint&) {});
    const int32_t bands = BandCount(column);
    for (int32_t row = 0; row <= bands; ++row) {
        const auto r = static_cast<size_t>(row);
        // The row is laid out as four blocks of kWindCodes figures: share in percent, hours, mean
        // wind speed and mean level.
        double* f = out.figures[row];
        double shares = 0.0, speedSum = 0.0, speeds = 0.0;
        LevelAccum level;
        for (int32_t d = 0; d < kWindCodes; ++d) {
            const Key& k = keys[r][static_cast<size_t>(d)];
            // Both counts are tested before dividing. As rowHours is the sum of the directions'
            // hours, the shares of a row with any hours add up to 100 apart from rounding.
            if (k.hours > 0.0 && rowHours[r] > 0.0) {
                f[d] = k.hours / rowHours[r] * 100.0;
                shares += f[d];
            }
            f[kWindCodes + d] = k.hours;
            if (k.speeds > 0.0) f[2 * kWindCodes + d] = k.speedSum / k.speeds;
            f[3 * kWindCodes + d] = ValueRatio(item, k.level.sum, k.hours, 1);
            speedSum += k.speedSum;
            speeds += k.speeds;
            Merge(level, k.level);
        }
        out.totals[row][0] = shares;
        out.totals[row][1] = rowHours[r];
        // Taken from the summed speeds and their count, so each measured hour weighs the same;
        // averaging the direction means would favour rare directions.
        out.totals[row][2] = ValueRatio(0, speedSum, speeds, 0);
        out.totals[row][3] = ValueRatio(item, level.sum, rowHours[r], 1);
    }
    return 0;
}

int32_t AccumBandMonths(BandMonthStats& out, const ListColumn& column) {
    ClearMonthTables(out);
    const int32_t item = column.currentItem;
    const int32_t bands = BandCount(column);
    std::array<std::array<LevelAccum, kLevelMonths>, kLevelRows> months{};
    // The month column of the current day, set by dayStart before the hour callback uses it.
    int32_t m = 0;
    WalkLevelPeriod(
        column, [&](const DatePoint& d) { m = MonthIndex(d, column); },
        [&](const LevelHour& h) {
            int32_t r = 0;
            // The accumulators follow the window strictly, unlike the counts below. On a day with
            // 24 valid hours, 16 of them in the window, row W gains 16 values here but 24 in table
            // 1.
            ForRows(h, [&](int32_t row) {
                r = Take(item, h.value, months[static_cast<size_t>(row)][static_cast<size_t>(m)]);
            });
            // Row W of the tables counts every band's hours, in the window or not.
            for (int32_t row : {h.band, bands}) {
                // The counts begin at table 1; table 0 stays zero in this member and is used for
                // hours by AccumBandMonthDailyMeans.
                out.counts[1][row][m] += r;
                if (h.complies1) out.counts[2][row][m] += r;
                if (h.complies2) out.counts[3][row][m] += r;
                if (row == bands) break;  // no bands: the band row is row W
            }
        },
        [](const DatePoint&) {});
    CloseMonths(out, months, column, item);
    return 0;
}

int32_t AccumBandMonthDailyMeans(BandMonthStats& out, const ListColumn& column) {
    ClearMonthTables(out);
    const int32_t item = column.currentItem;
    std::array<std::array<LevelAccum, kLevelMonths>, kLevelRows> months{};
    DayMeans day;
    int32_t m = 0;
    WalkLevelPeriod(
        column,
        [&](const DatePoint& d) {
            m = MonthIndex(d, column);
            // The reset must come with the month change, as Close enters the finished day under
            // the m set here.
            day.Reset();
        },
        [&](const LevelHour& h) {
            ForRows(h, [&](int32_t row) {
                Take(item, h.value, day.rows[static_cast<size_t>(row)]);
                // As in AccumBandDailyMeans, this counts hours that passed the filters, with or
                // without a value.
                out.counts[0][row][m] += 1;
            });
        },
        [&](const DatePoint&) {
            day.Close(
                column, item,
                [&](int32_t row, double d) {
                    // Each day adds one value to its month, so days weigh equally in the month
                    // mean and, after CloseMonths, in the period mean.
                    return Take(item, d, months[static_cast<size_t>(row)][static_cast<size_t>(m)]);
                },
                [&](int32_t table, int32_t row, int32_t n) { out.counts[table][row][m] += n; });
        });
    CloseMonths(out, months, column, item);
    return 0;
}

// Does not use WalkLevelPeriod: it reads the given number of days from column.start, applies no
// weather filter and does not look at column.end. Mode 0 counts hours, mode 1 counts days by their
// mean.
int32_t AccumBandDays(BandDaysStats& out, const ListColumn& column, int32_t days, int32_t mode, int32_t band) {
    for (int32_t& c : out.counts) c = 0;
    const int32_t item = column.currentItem;
    const int32_t bands = BandCount(column);
    days = std::clamp(days, 0, kMaxBandDays);
    // An unknown band leaves the counts at zero and the results untouched. A band equal to the
    // band count is valid and selects the window, whose hours are in the pair after the last band.
    if (band < 0 || band > bands) return 0;
    const bool windowRow = band == bands;

    // The band's hours, across midnight when its end is below its start.
    std::array<int32_t, 24> hourList{};
    int32_t hourCount = 0;
    const int32_t first = column.bandPairs[band][0];
    const int32_t last = column.bandPairs[band][1];
    // The end hour is exclusive in the loop below, so 0 to 23 would lose hour 23; this pair is
    // taken as the full day instead.
    if (first == 0 && last == 23) {
        for (int32_t h = 0; h < 24; ++h) hourList[static_cast<size_t>(hourCount++)] = h;
    } else if (first >= 0 && first <= 23 && last >= 0 && last <= 23) {
        // From 22 to 6 gives 22, 23 and 0 to 5, eight hours. They index one calendar day's array,
        // so the hours after midnight belong to the same date as the evening, not to the night
        // that follows it.
        for (int32_t h = first; h != last && hourCount < 24; h = (h + 1) % 24)
            hourList[static_cast<size_t>(hourCount++)] = h;
    }
    // Mode 0 of the window row keeps a band's missing limit as none.
    auto limit = [&](int32_t b, int32_t which, bool keepNone) {
        const int32_t v = column.limitPairs[std::clamp(b, 0, kMaxLevelBands)][which];
        return v < 0 && !keepNone ? kNoLimit : static_cast<double>(v);
    };

    LevelAccum period;
    ListColumn today = column;
    today.start.hour = 0;
    std::array<double, 24> values{};
    for (int32_t d = 0; d < days; ++d) {
        if (!ValidDay(today.start)) break;
        values.fill(kNoValue);
        ReadDaysFromStart(values, today, 1, item, kHourlyValues, false);
        LevelAccum dayAccum;
        std::array<LevelAccum, kLevelRows> bandAccum{};
        for (int32_t i = 0; i < hourCount; ++i) {
            const int32_t h = hourList[static_cast<size_t>(i)];
            const double x = values[static_cast<size_t>(h)];
            int32_t limitBand = band;
            // In the window row an hour is judged by the limits of the band it lies in, so the
            // band is looked up for each hour.
            if (windowRow) {
                int32_t windowColumn = 0;
                FindTermBand(column, h, limitBand, windowColumn);
            }
            const bool keepNone = windowRow && mode == 0;
            const double l1 = limit(limitBand, 0, keepNone);
            const double l2 = limit(limitBand, 1, keepNone);
            const int32_t r = Take(item, x, dayAccum);
            if (mode == 0) {
                out.counts[0] += r;
                if (Complies(x, l1)) out.counts[1] += r;
                if (Complies(x, l2)) out.counts[2] += r;
                // Counts the hours for which at least one limit exists. This only differs from the
                // first count when keepNone leaves a missing limit negative; otherwise kNoLimit
                // stands in and the test passes.
                if (l1 >= 0.0 || l2 >= 0.0) out.counts[3] += r;
            } else if (windowRow) {
                // The separate band sums are needed only to judge the window day by its bands'
                // means further down.
                Take(item, x, bandAccum[static_cast<size_t>(limitBand)]);
            }
        }
        const LevelResult result = LevelResultOf(dayAccum, item);
        out.results[d] = result;
        double dayCount = dayAccum.count;
        if (mode == 1) {
            // A day is counted only if it has a mean, so days without data neither comply nor
            // fail.
            const int32_t f = result.mean != kNoValue ? 1 : 0;
            if (!windowRow) {
                out.counts[0] += f;
                if (f && Complies(result.mean, limit(band, 0, false))) out.counts[1] += f;
                if (f && Complies(result.mean, limit(band, 1, false))) out.counts[2] += f;
            } else {
                uint32_t limit1Mask = 0, limit2Mask = 0, valueMask = 0;
                for (int32_t b = 0; b < bands; ++b) {
                    const LevelAccum& a = bandAccum[static_cast<size_t>(b)];
                    const double mean = ValueRatio(item, a.sum, a.count, 1);
                    // A band without a mean that day stands in the way of no day.
                    if (Complies(mean, limit(b, 0, false))) limit1Mask |= 1u << b;
                    if (Complies(mean, limit(b, 1, false))) limit2Mask |= 1u << b;
                    // Differs from DayMeans::Close: on a day with a mean every band gets its bit
                    // here. With three bands valueMask is 7, and a limit mask must reach 7 for the
                    // day to comply.
                    if (f == 1) valueMask |= 1u << b;
                }
                out.counts[0] += f;
                if (f && limit1Mask == valueMask) out.counts[1] += 1;
                if (f && limit2Mask == valueMask) out.counts[2] += 1;
            }
            // In mode 1 the day enters the period as one entry rather than with its number of
            // hours.
            dayCount = f;
        }
        if (result.mean != kNoValue) {
            period.count += dayCount;
            // The daily mean of a Leq item is turned back into a power before it is summed: 60
            // adds 1,000,000 and 50 adds 100,000. In the other case the day's own sum is added as
            // it is.
            if (mode == 1)
                period.sum += IsLeqItem(item) ? std::pow(10.0, result.mean / 10.0) : result.mean;
            else
                period.sum += dayAccum.sum;
            // The period's extremes come from the hourly values in both modes, not from the daily
            // means.
            period.minimum = std::min(period.minimum, dayAccum.minimum);
            period.maximum = std::max(period.maximum, dayAccum.maximum);
        }
        NextDay(&today.start.year, &today.start.month, &today.start.day);
    }
    // The period result has a fixed place after the last possible day, whatever number of days was
    // asked for; entries for days not processed are not written.
    SetLevelResult(out.results[kMaxBandDays], period, item);
    return 0;
}

}  // namespace tovrin
