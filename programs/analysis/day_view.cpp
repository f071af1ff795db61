// The day view's reading and scaling.
#include "day_view.h"

#include <QString>
#include <cmath>

#include "value_checks.h"

namespace hollet {

SubItems SubItemSet(int16_t item, int16_t f1, int16_t f2, bool minMax) {
    SubItems s;
    s.displayItem = item;
    auto code = [](int v) { return static_cast<int16_t>(v); };
    // This range and the next two number their codes in tens by f1, with the maximum at 6 and the
    // minimum at 7, whatever minMax says. Item 131 with f1 = 1 and f2 = 2 gives base 130, display
    // item 142, maximum 146 and minimum 147.
    if (item >= 31 && item <= 300) {
        const int base = 30 + (item / 100) * 100;
        s.displayItem = code(base + f2 + 10 * f1);
        s.maximumItem = code(base + 6 + 10 * f1);
        s.minimumItem = code(base + 7 + 10 * f1);
        s.kind = kNoiseKind;
    } else if (item >= 331 && item <= 338) {
        s.displayItem = code(330 + f2 + 10 * f1);
        s.maximumItem = code(336 + 10 * f1);
        s.minimumItem = code(337 + 10 * f1);
        s.kind = kLowFrequencyKind;
    } else if (item >= 531 && item <= 538) {
        s.displayItem = code(530 + f2 + 10 * f1);
        s.maximumItem = code(536 + 10 * f1);
        s.minimumItem = code(537 + 10 * f1);
        s.kind = kVibrationKind;
    } else if (item < 1000) {
        s.kind = kAirKind;
        if (item == 12) {
            s.windItem = 13;
            // Sub-item 0 of the wind is its direction.
            if (f2 == 0) s.displayItem = 13;
        }
        // Must follow the wind case above, which may have changed the display item: item 12 with
        // f1 = 1 and f2 = 0 gives 13 + 600 = 613.
        if (f1 >= 1) s.displayItem = code((f1 - 1) * 30 + s.displayItem + 600);
        // Both ends start from the hour's first instantaneous value, 604 for item 4; TimeDataRead
        // widens them with the rest.
        if (minMax) s.maximumItem = s.minimumItem = code(item + 600);
    } else {
        s.kind = kWaterKind;
        if (f1 >= 1) s.displayItem = code(item + 20 * f1);
        if (minMax) s.maximumItem = s.minimumItem = code(item + 20);
    }
    return s;
}

bool DayValueValid(double value) {
    if (!std::isfinite(value)) return false;
    // The clamp comes before the cast because converting a double outside the 16-bit range is
    // undefined; 1e6 is checked as 32767.
    const double r = std::nearbyint(std::clamp(value, -32768.0, 32767.0));
    return !ambrix::InvalidDataCheck(static_cast<int16_t>(r), 0);
}

void DayValuesRead(DayReals& values, int16_t code, int16_t item, const DataKey& key) {
    // The reader writes one more value than a day has.
    DayCodes raw{};
    DayCodes second{};
    ReadDSPDayA(raw.data(), code, &key);
    // Items in two parts have the second under the negated code; for the others it stays zero. The
    // conversion goes by the item, not by the code read, so a sub-item is converted like its item.
    if (ambrix::TwoPartItemCheck(item)) ReadDSPDayA(second.data(), -code, &key);
    for (int h = 0; h < kDayHours; ++h)
        values[static_cast<size_t>(h)] =
            DatConvItemA(item, raw[static_cast<size_t>(h)], second[static_cast<size_t>(h)]);
}

void TimeDataRead(int16_t item, SubItems sub, const DataKey& key, DayData& data) {
    // Cleared first, so nothing of an earlier day remains in the arrays whose sub-item is 0.
    data = DayData();
    DayValuesRead(data.item, item, item, key);
    if (sub.displayItem != 0) DayValuesRead(data.display, sub.displayItem, item, key);
    if (sub.maximumItem != 0) DayValuesRead(data.maxima, sub.maximumItem, item, key);
    if (sub.minimumItem != 0) DayValuesRead(data.minima, sub.minimumItem, item, key);
    if (sub.windItem != 0) ReadDSPDayA(data.wind.data(), sub.windItem, &key);
    // The bars of air and water items span every instantaneous value of the
    // hour, not only the first.
    if ((sub.kind == kAirKind || sub.kind == kWaterKind) && sub.maximumItem != 0) {
        // Value 1 was read above as maximum and minimum, so the loop starts at 2. For item 4 the
        // codes run from 634 to 934, for item 1001 from 1041 to 1241.
        for (int k = 2; k <= 12; ++k) {
            const int16_t code = static_cast<int16_t>(sub.kind == kAirKind ? item + 600 + 30 * (k - 1) : item + 20 * k);
            DayReals values{};
            DayValuesRead(values, code, item, key);
            for (size_t h = 0; h < kDayHours; ++h) {
                const double v = values[h];
                if (!DayValueValid(v)) continue;
                // Written as a negation so that a missing end is replaced by the first valid
                // value: 52 and then 48 on a missing hour give maximum 52 and minimum 48.
                if (!(DayValueValid(data.maxima[h]) && data.maxima[h] >= v)) data.maxima[h] = v;
                if (!(DayValueValid(data.minima[h]) && data.minima[h] <= v)) data.minima[h] = v;
            }
        }
    }
}

std::optional<DayRange> TimeScaleGet(int16_t maximumItem, const DayData& data) {
    float top = -999.0f;
    float bottom = 999.0f;
    if (maximumItem != 0) {
        for (size_t h = 0; h < kDayHours; ++h) {
            // A bar needs both ends: an hour whose minimum is missing does
            // not drag the range down to the missing mark.
            if (!DayValueValid(data.maxima[h]) || !DayValueValid(data.minima[h])) continue;
            top = std::max(top, static_cast<float>(data.maxima[h]));
            bottom = std::min(bottom, static_cast<float>(data.minima[h]));
        }
    }
    // Falls back on the hourly values when no hour has both ends. These are widened to whole
    // numbers: a lone 41.3 gives top 42 and bottom 41.
    if (maximumItem == 0 || top == -999.0f || bottom == 999.0f) {
        for (size_t h = 0; h < kDayHours; ++h) {
            const double v = data.item[h];
            if (!DayValueValid(v)) continue;
            if (v > top) top = static_cast<float>(std::nearbyint(v + 0.5));
            if (v < bottom) bottom = static_cast<float>(std::floor(v));
        }
    }
    if (top == -999.0f || bottom == 999.0f) return std::nullopt;
    return DayRange{top, bottom};
}

DayRange DayRangeGet(DayRange data, bool itemChanged, std::optional<double> rememberedTop,
                     std::optional<double> rememberedBottom) {
    DayRange r = data;
    if (!itemChanged) {
        if (rememberedTop && *rememberedTop > r.top) r.top = *rememberedTop;
        if (rememberedBottom && *rememberedBottom < r.bottom) r.bottom = *rememberedBottom;
    }
    // A bottom above 0 is lowered before the flat check below, so a day from 20 to 95 is drawn
    // from 0, and a day of zeros gets 0 to 1.
    if (r.bottom > 0) r.bottom = 0;
    // A flat day (all zero, or one value) still needs a range to draw in.
    if (r.top <= r.bottom) r.top = r.bottom + 1;
    return r;
}

QString RangeLabelText(double value) { return QString::number(static_cast<float>(value), 'g', 7); }

WindArrow WindArrowShape(double x, double y, int16_t code, double ratio) {
    WindArrow arrow;
    if (code == 17) {
        arrow.calm = true;
        arrow.calmAt = QPointF(x - 0.2, y + 2);
        return arrow;
    }
    if (code < 1 || code > 16) return arrow;
    const double pi = 3.1415926535;
    // The codes are 22.5 degrees apart. At code 16 the head p0 is straight below the centre, at
    // code 4 straight to its left; an upright shaft takes 4 of the strip's 5 units.
    const double a = code * 360.0 / 16.0 * pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    auto at = [&](double px, double py) {
        return QPointF(x + 0.16 * ratio * (px * c + py * s), y + 1 * (py * c - px * s));
    };
    const QPointF p0 = at(0, -2), p1 = at(0, 2), p2 = at(-1, -1), p3 = at(1, -1);
    arrow.lines = {QLineF(p0, p1), QLineF(p2, p0), QLineF(p0, p3)};
    return arrow;
}

}  // namespace hollet
