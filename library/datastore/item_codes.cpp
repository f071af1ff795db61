// Item code arithmetic and value conventions; see item_codes.h.
#include "item_codes.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "control_record.h"
#include "library_state.h"
#include "list_column.h"
#include "monthly_file.h"
#include "tovrin32.h"

namespace tovrin {

int32_t ComposeItemCode(int32_t base, int32_t group, int32_t sub) {
    int32_t v = base;
    if (v < 30 && sub >= 1) v = 600 + 30 * (sub - 1) + v;
    if (v >= 31 && v <= 39) v += 10 * sub + 100 * group;
    if ((v >= 331 && v <= 339) || (v >= 531 && v <= 539)) v += 10 * sub;
    if (v >= 1001 && sub >= 1) v += 20 * sub;
    return v;
}

int32_t SplitItemCode(int32_t code, int32_t* group, int32_t* sub, int32_t* itemClass) {
    int32_t base = code, g = 0, s = 0, c = kClassAir;
    if (code < 30) {
        // air and weather hourly, and every negated code
    } else if (code < 300) {
        s = ((code % 100) - 30) / 10;
        base = (code % 100) - 10 * s;
        g = code / 100;
        c = kClassNoise;
    } else if (code < 500) {
        s = (code - 330) / 10;
        base = code - 10 * s;
        c = kClassLowFrequency;
    } else if (code < 600) {
        s = (code - 530) / 10;
        base = code - 10 * s;
        c = kClassVibration;
    } else if (code < 1000) {
        base = (code - 600) % 30;
        s = (code - 600) / 30 + 1;
    } else if (code < 1020) {
        c = kClassWater;
    } else {
        s = (code - 1000) / 20;
        base = code - 20 * s;
        c = kClassWater;
    }
    if (group) *group = g;
    if (sub) *sub = s;
    if (itemClass) *itemClass = c;
    return base;
}

int32_t ItemClassOf(int32_t code) {
    int32_t c = 0;
    SplitItemCode(code, nullptr, nullptr, &c);
    return c;
}

int32_t GetMeasureCount(int32_t code, const ListColumn* request) {
    if (!request || !request->control) return 0;
    const ControlRecord& ctl = *request->control;
    // Instantaneous air codes (600-989) fall into the vibration range here;
    // callers pass hourly codes.
    if (code >= 1000) return ctl.water.countPerHour;
    if (code >= 531) return ctl.vibration.countPerHour;
    if (code >= 331) return ctl.lowFrequency.countPerHour;
    if (code < 31) return ctl.air.countPerHour;
    return ctl.noise.countPerHour;
}

bool IsNoData(double x) { return x < -990.0; }

int32_t StatusOutsideMeasuredRange(double x) {
    // Reals far outside the 16-bit range cannot be status codes; they are
    // measurements unless they are below the no-data line.
    // A division by zero or an overflow upstream is no measurement.
    if (!std::isfinite(x)) return -999;
    if (x > 1.0e6 || x < -1.0e6) return x < -990.0 ? -999 : 0;
    auto v = static_cast<int32_t>(x);  // truncates toward zero
    switch (v) {
    case 991:
    case 992:
    case 993:
    case 999:
        return StatusMode() >= 2 ? 0 : -v;
    case -999:
    case -993:
    case -992:
    case -991:
        return v;
    default:
        return x < -990.0 ? -999 : 0;
    }
}

bool IsNotDirection(double x) { return x < 1.0 || x > 17.0; }

bool IsTwoPartItem(int32_t code) {
    switch (BaseCode(code)) {
    case 1003:
    case 1004:
    case 1005:
    case 1010:
    case 1011:
        return true;
    default:
        return false;
    }
}

double ToDecibel(int32_t item, double x) { return item == 38 ? 10.0 * std::log10(x) : x; }

double ValueRatio(int32_t item, double a, double b, int32_t rounding) {
    if (item > 100) item %= 100;
    if (b == 0.0) return kNoValue;
    if (a == 0.0) return 0.0;
    double r = item == 38 ? 10.0 * std::log10(a / b) : a / b;
    if (rounding != 0) r = RoundToStep(r, item == 38 ? 0.1 : 1.0);
    return r;
}

double StepsOf(double steps, double step) {
    // The grid steps 0.1, 0.01 and 0.001 are not exact in binary, so 3 * 0.1
    // is 0.30000000000000004 while the limit 3 / 10.0 is 0.3: a value on the
    // grid would then count as above a limit equal to it. Dividing by the
    // whole number of steps per unit gives the same double as the limit.
    const double perUnit = 1.0 / step;
    const double whole = std::round(perUnit);
    if (whole >= 1.0 && std::fabs(perUnit - whole) <= 1e-9 * whole) return steps / whole;
    return steps * step;
}

double RoundToStep(double x, double step) {
    if (x == 0.0) return 0.0;
    if (!(step > 0.0)) return x;  // no step to round to
    double sign = x < 0.0 ? -1.0 : 1.0;
    return sign * StepsOf(std::floor(std::fabs(x) / step + 0.50001), step);
}

int32_t DecodeHourValue(double* out, const int16_t* codes, const int16_t* record, int32_t n, int32_t item,
                        double calmSpeed) {
    if (!out) return 0;
    *out = kNotFound;
    if (!codes || !record || n < 1) return 0;
    const HourValueDecoder decoder(codes, n, item, calmSpeed);
    if (decoder.first() < 0) return 0;
    *out = decoder.Decode(record[decoder.first()], decoder.second() >= 0 ? record[decoder.second()] : int16_t{0});
    return 0;
}

HourValueDecoder::HourValueDecoder(const int16_t* codes, int32_t n, int32_t item, double calmSpeed)
    : calmSpeed_(calmSpeed) {
    if (!codes || n < 1) return;
    int32_t sub = 0;
    base_ = SplitItemCode(item, nullptr, &sub, nullptr);
    // A reading of a derived air item is made of the readings of its parts
    // with the same number (the k-th NOx reading of the k-th NO and NO2
    // readings, a direction reading tested against its own speed reading),
    // not of the hour's parts.
    auto part = [&](int32_t code) {
        const int32_t at = item >= 600 && item < 1000 ? ComposeItemCode(code, 0, sub) : code;
        return FindItem(static_cast<int16_t>(at), n, codes);
    };
    needB_ = true;
    if (base_ == 13) {
        colA_ = part(13);
        colB_ = part(12);
    } else if (base_ == 5 || base_ == -5) {
        colA_ = part(3);
        colB_ = part(4);
    } else if (base_ == 7) {
        colA_ = part(8);
        colB_ = part(19);
    } else if (IsTwoPartItem(item)) {
        colA_ = FindItem(static_cast<int16_t>(item), n, codes);
        colB_ = FindItem(static_cast<int16_t>(-item), n, codes);
    } else {
        colA_ = FindItem(static_cast<int16_t>(item), n, codes);
        needB_ = false;
    }
    found_ = colA_ >= 0 && (!needB_ || colB_ >= 0);
    switch (base_) {
    case 1001: case 1002: case 1007: case 1008:
    case 1003: case 1004: case 1005: case 1010: case 1011:
        divisor_ = data_cast1A(item);
        break;
    case 5:
    case 7:
        divisor_ = data_castA(base_);
        break;
    case -5:
        break;
    case 13:
        calmLimit_ = std::trunc(data_castA(12) * calmSpeed_);
        break;
    default:
        divisor_ = data_castA(item);
        break;
    }
}

double HourValueDecoder::Decode(int16_t rawA, int16_t rawB) const {
    if (!found_) return kNotFound;
    const double a = rawA;
    double b = needB_ ? rawB : 0.0;
    const int32_t statusA = GetValueStatus(a);
    const int32_t statusB = needB_ ? GetValueStatus(b) : 0;
    auto firstStatus = [&]() { return statusA != 0 ? statusA : statusB; };

    switch (base_) {
    case 1001:
    case 1002:
    case 1007:
    case 1008:
        return statusA != 0 ? statusA : a / divisor_;
    case 1003:
    case 1004:
    case 1005:
    case 1010:
    case 1011: {
        if (statusA != 0) return statusA;
        // A missing fractional part reads as 0; the caller's record keeps it.
        if (statusB != 0) b = 0.0;
        double v = a + b / divisor_;
        if (base_ == 1003 || base_ == 1004) v = RoundToStep(v, 1.0);
        return v;
    }
    case 5:
    case 7:
        return firstStatus() != 0 ? firstStatus() : (a + b) / divisor_;
    case -5:
        if (firstStatus() != 0) return firstStatus();
        return b == 0.0 ? 0.0 : a + b == 0.0 ? kNoValue : b / (a + b);
    case 13:
        if (firstStatus() != 0) return firstStatus();
        if (b <= calmLimit_) return kCalmDirection;
        return a;
    default:
        return statusA != 0 ? statusA : a / divisor_;
    }
}

}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API double data_castA(int32_t item) {
    switch (BaseCode(item)) {
    case 1: case 2: case 3: case 4: case 5: case 9: case 10: case 11:
        return 1000.0;
    case 7: case 8: case 17: case 19: case 20:
        return 100.0;
    case 6: case 12: case 14: case 16:
        return 10.0;
    case 13: case 15:
        return 1.0;
    case 1001: case 1002: case 1005: case 1007: case 1008: case 1009: case 1012:
        return 10.0;
    case 1003: case 1004: case 1006:
        return 1.0;
    case 1010: case 1011:
        return 1000.0;
    default:
        // Leq-like items (38, 48, 138 ...) and 18, 28, 1018 keep one decimal.
        return (item - 38) % 10 == 0 ? 10.0 : 1.0;
    }
}

TOVRIN32_API double data_cast1A(int32_t item) {
    switch (BaseCode(item)) {
    case 1001: case 1002: case 1005: case 1007: case 1008:
        return 100.0;
    case 1003: case 1004: case 1009: case 1012:
        return 10.0;
    case 1010: case 1011:
        return 1000.0;
    default:
        return 1.0;
    }
}

TOVRIN32_API double data_cast2A(int32_t item) {
    int32_t base = BaseCode(item);
    if (base == 6 || base == 7 || base == 8 || base == 19 || (base >= 1001 && base <= 1012)) return data_castA(item);
    return 1.0;
}

TOVRIN32_API void data_formA(int32_t item, char* out) {
    if (!out) return;
    const char* form = "F5.3";
    switch (BaseCode(item)) {
    case 13: form = "A4"; break;
    case 6: case 12: form = "F4.1"; break;
    case 7: case 8: case 19: form = "F4.2"; break;
    case 15: form = "F4.0"; break;
    case 14: case 16: form = "F5.1"; break;
    case 17: case 20: case -20: form = "F5.2"; break;
    case 1001: case 1002: case 1007: case 1008: case 1009: form = "F5.1"; break;
    case 1003: case 1004: case 1006: form = "F5.0"; break;
    case 1005: case 1012: form = "F6.1"; break;
    case 1010: case 1011: form = "F6.3"; break;
    default: break;
    }
    std::memcpy(out, form, std::strlen(form) + 1);
}

TOVRIN32_API double DatConvItemA(int16_t item, int16_t raw, int16_t second) {
    if (GetValueStatus(raw) != 0) return raw;
    if (!IsTwoPartItem(item)) return raw / data_cast1A(item);
    if (second >= -990) return raw + second / data_cast1A(item);
    return raw;
}

TOVRIN32_API int16_t DatUConItemA(int16_t item, int16_t part, double value) {
    // Neither part of an infinite value fits 16 bits (inf - inf is NaN).
    if (!std::isfinite(value)) return kMissing;
    if (GetValueStatus(value) != 0) return kMissing;
    if (part == 0) {
        // A one-column water item is stored in the scale DatConvItemA reads it
        // back in; two-part items keep their integer part here.
        const bool scaled = ItemClassOf(item) == kClassWater && !IsTwoPartItem(item);
        double t = scaled ? RoundToStep(value * data_cast1A(item), 1.0) : std::trunc(value);
        // A value that does not fit the 16-bit store is refused as missing
        // rather than wrapped into a different number.
        if (t < std::numeric_limits<int16_t>::min() || t > std::numeric_limits<int16_t>::max()) return kMissing;
        return static_cast<int16_t>(t);
    }
    if (!IsTwoPartItem(item)) return 0;
    double frac = RoundToStep((value - std::trunc(value)) * data_cast1A(item), 1.0);
    return static_cast<int16_t>(std::trunc(frac));
}

}  // extern "C"
