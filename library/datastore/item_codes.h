// Item numbers and stored values: composing and splitting item codes, the
// class of an item, scale factors and display formats, the status rules of
// stored values and the decoding of one item out of an hourly record.
#pragma once

#include <cstdint>

namespace tovrin {

struct ListColumn;

// Index into "ANCVSWE".
enum ItemClass : int32_t {
    kClassAir = 0,
    kClassNoise = 1,
    kClassC = 2,  // a request category only, never derived from an item
    kClassVibration = 3,
    kClassLowFrequency = 4,
    kClassWater = 5,
    kClassE = 6,  // a request category only
};

inline constexpr char kCategoryLetters[] = "ANCVSWE";

// Stored-value conventions.
inline constexpr int16_t kMissing = -999;
inline constexpr double kNoValue = -999.0;
inline constexpr double kNotFound = -992.0;  // a decoded item whose column is absent
inline constexpr int kCalmDirection = 17;

int32_t ComposeItemCode(int32_t base, int32_t group, int32_t sub);
// Writes each output whose pointer is not null; group is 0 except for noise.
int32_t SplitItemCode(int32_t code, int32_t* group, int32_t* sub, int32_t* itemClass);
inline int32_t BaseCode(int32_t code) { return SplitItemCode(code, nullptr, nullptr, nullptr); }
int32_t ItemClassOf(int32_t code);

// Measurements per hour of the item's schedule in the request's control
// record; 0 when the request has no control record.
int32_t GetMeasureCount(int32_t code, const ListColumn* request);

bool IsNoData(double x);
// 0 when x counts as a measurement, else its status code (-991..-993, -999).
// Every value a report reads passes through it: the values from -990 up to
// 991, which no status code takes, are decided without a call.
int32_t StatusOutsideMeasuredRange(double x);
inline int32_t GetValueStatus(double x, int32_t = 0) {
    return x >= -990.0 && x < 991.0 ? 0 : StatusOutsideMeasuredRange(x);
}
bool IsNotDirection(double x);
bool IsTwoPartItem(int32_t code);

double ToDecibel(int32_t item, double x);
double ValueRatio(int32_t item, double a, double b, int32_t rounding);
// steps x step, as the double nearest to that decimal when step is a
// fraction of the form 1 / n (0.1, 0.001): values rounded to the grid then
// compare equal to limits computed as n-th parts.
double StepsOf(double steps, double step);
// Halves round away from zero, with 0.50001 so that values a hair below a
// half that were meant as the half still round up.
double RoundToStep(double x, double step);

// The value of item in one hourly record of n values with item codes codes[].
// Derived items are computed from their parts. The record is not changed.
int32_t DecodeHourValue(double* out, const int16_t* codes, const int16_t* record, int32_t n, int32_t item,
                        double calmSpeed);

// DecodeHourValue for many records of one item list: the item's columns and
// rule are found once, and each hour then costs its own arithmetic.
class HourValueDecoder {
public:
    HourValueDecoder(const int16_t* codes, int32_t n, int32_t item, double calmSpeed);
    // The columns the value is made of; -1 for none (the second one is -1
    // for an item of one column).
    int32_t first() const { return found_ ? colA_ : -1; }
    int32_t second() const { return found_ && needB_ ? colB_ : -1; }
    // The hour's value from the values of its columns (b is not used for an
    // item of one column); kNotFound when the list lacks a column.
    double Decode(int16_t a, int16_t b) const;

private:
    int32_t base_ = 0;
    int32_t colA_ = -1, colB_ = -1;
    bool needB_ = false;
    bool found_ = false;
    double calmSpeed_ = 0.0;
    // The item's divisor and, for a direction, the speed at or below which
    // it is calm: found once, not for every hour of a month.
    double divisor_ = 1.0;
    double calmLimit_ = 0.0;
};

}  // namespace tovrin
