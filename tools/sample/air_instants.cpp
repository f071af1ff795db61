#include "air_instants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "data_maintenance.h"
#include "generated_stations.h"
#include "item_codes.h"

namespace sample {

namespace {

using Readings = std::array<int16_t, kAirReadingsPerHour>;

constexpr int16_t kNo = 3, kNo2 = 4, kNox = 5;
// How far a ten-minute reading strays from the hour's course, as a share.
constexpr double kScatter = 0.25;
// Draws of an hour's readings before its readings are all made the hour's
// value.
constexpr int32_t kTries = 8;

bool IsFlagCode(int32_t v) { return v == 991 || v == 992 || v == 993 || v == 999; }

// Readings of one item whose sum is exactly six times the hour's value:
// the hour's course from the value before to the value after, times a
// random factor each, rounded so that nothing is lost.
Readings Draw(int16_t value, int16_t before, int16_t after, SampleRandom& random) {
    Readings r;
    r.fill(value);
    if (value <= 0) return r;  // nothing to scatter (and a measured negative stays as measured)
    const double from = before > kMissing ? before : value;
    const double to = after > kMissing ? after : value;
    std::array<double, kAirReadingsPerHour> weight{};
    double total = 0.0;
    for (int32_t k = 0; k < kAirReadingsPerHour; ++k) {
        // The hour's readings lead from halfway to the hour before up to
        // halfway to the hour after.
        const double at = (k + 0.5) / kAirReadingsPerHour;
        const double course = value + (at - 0.5) * 0.5 * (to - from);
        weight[k] = std::max(0.05, course / value) * std::exp(kScatter * random.Normal());
        total += weight[k];
    }
    const int64_t sum = int64_t{kAirReadingsPerHour} * value;
    int64_t given = 0;
    for (int32_t k = 0; k < kAirReadingsPerHour; ++k) {
        r[k] = static_cast<int16_t>(std::min<double>(std::floor(sum * weight[k] / total), 9000.0));
        given += r[k];
    }
    // What the rounding down left goes to the first readings, one each.
    for (int32_t k = 0; given < sum; k = (k + 1) % kAirReadingsPerHour, ++given) ++r[k];
    return r;
}

bool GivesBack(int16_t item, const Readings& r, int16_t value) {
    for (int16_t v : r)
        if (IsFlagCode(v)) return false;
    return tovrin::AirHourValue(item, r.data(), kAirReadingsPerHour) == value;
}

}  // namespace

int16_t AirInstantCode(int16_t item, int32_t k) { return static_cast<int16_t>(tovrin::ComposeItemCode(item, 0, k)); }

StationSeries WithAirInstants(const StationSeries& hourly, uint64_t seed) {
    std::vector<int16_t> codes = hourly.codes();
    for (int16_t item : kAirInstantItems)
        for (int32_t k = 1; k <= kAirReadingsPerHour; ++k) codes.push_back(AirInstantCode(item, k));
    const Date first = hourly.first(), last = hourly.last();
    StationSeries out(hourly.station(), first.year, first.month, last.year, last.month, codes);
    for (size_t c = 0; c < hourly.codes().size(); ++c) {
        const auto column = static_cast<int32_t>(c);
        for (int32_t i = 0; i < hourly.hours(); ++i) out.Set(column, i, hourly.Value(column, i));
    }
    const int32_t no = hourly.Column(kNo), no2 = hourly.Column(kNo2);
    auto firstReading = [&](int16_t item) { return out.Column(AirInstantCode(item, 1)); };
    const int32_t noAt = firstReading(kNo), no2At = firstReading(kNo2), noxAt = firstReading(kNox);
    SampleRandom random(seed);
    auto valueAt = [&](int32_t column, int32_t i) {
        return column < 0 || i < 0 || i >= hourly.hours() ? kMissing : hourly.Value(column, i);
    };
    for (int32_t i = 0; i < hourly.hours(); ++i) {
        const int16_t vNo = valueAt(no, i), vNo2 = valueAt(no2, i);
        const bool hasNo = vNo != kMissing, hasNo2 = vNo2 != kMissing;
        if (!hasNo && !hasNo2) continue;
        // The library reads an hour's NOx as NO + NO2 as stored.
        const int32_t vNox = vNo + vNo2;
        Readings rNo{}, rNo2{}, rNox{};
        bool made = false;
        for (int32_t t = 0; t < kTries && !made; ++t) {
            if (hasNo) rNo = Draw(vNo, valueAt(no, i - 1), valueAt(no, i + 1), random);
            if (hasNo2) rNo2 = Draw(vNo2, valueAt(no2, i - 1), valueAt(no2, i + 1), random);
            for (int32_t k = 0; k < kAirReadingsPerHour; ++k) rNox[k] = static_cast<int16_t>(rNo[k] + rNo2[k]);
            made = (!hasNo || GivesBack(kNo, rNo, vNo)) && (!hasNo2 || GivesBack(kNo2, rNo2, vNo2)) &&
                   (!hasNo || !hasNo2 || GivesBack(kNox, rNox, static_cast<int16_t>(vNox)));
        }
        if (!made) {
            // Steady readings always give the hour back.
            rNo.fill(vNo);
            rNo2.fill(vNo2);
            rNox.fill(static_cast<int16_t>(vNox));
        }
        for (int32_t k = 0; k < kAirReadingsPerHour; ++k) {
            if (hasNo) out.Set(noAt + k, i, rNo[k]);
            if (hasNo2) out.Set(no2At + k, i, rNo2[k]);
            if (hasNo && hasNo2 && !IsFlagCode(rNox[k])) out.Set(noxAt + k, i, rNox[k]);
        }
    }
    return out;
}

}  // namespace sample
