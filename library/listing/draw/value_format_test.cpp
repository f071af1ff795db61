// The cell formatter: every letter, the page settings it reads, the rounding
// and cutting of fixed-point texts and the status markers; and means of the
// statistics walk that lie exactly on a half of the printed decimal.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "codec.h"
#include "draw/page_format_settings.h"
#include "draw/value_format.h"
#include "list_column.h"
#include "stats/day_stats.h"
#include "stats/stat_pick.h"
#include "stats/stat_record.h"

namespace tovrin {
namespace {

std::string Cp(const char* utf8) { return *Utf8ToCp932(utf8); }

class ValueFormat : public ::testing::Test {
protected:
    void SetUp() override { ResetPageFormat(); }
    void TearDown() override { ResetPageFormat(); }
};

TEST_F(ValueFormat, FormatCellByLetter) {
    struct Case {
        const char* code;
        double value;
        int32_t dataKind;
        std::string want;
        const char* why;
    };
    const std::string circle = Cp("○"), cross = Cp("×");
    const Case cases[] = {
        {"F4.1", 2.25, 0, " 2.3", "half away from zero"},
        {"F4.1", -0.04, 0, " 0.0", "no minus on a zero"},
        {"F4.1", 123.46, 0, "123.", "overflow keeps the first four characters"},
        {"F5.1", -12.25, 0, "-12.3", ""},
        {"F3.0", 7.5, 0, "  8", ""},
        {"F5.2", 2.675, 0, " 2.68", "2.675 is stored a hair low; the shift by half a unit still carries it"},
        {"F6", 1.0e300, 0, "100000", "a huge value is cut, never overruns"},
        {"I3", 7.9, 0, "  7", "cut, not rounded"},
        {"I3", -7.9, 0, " -7", ""},
        {"I3", 22.999999999999996, 0, " 23", "a hair below a whole number is that number"},
        {"S4", 12.0, 0, "  12", "preliminary data shows low values"},
        {"S4", 12.0, 1, " <30", "below the lower display limit"},
        {"S4", 30.0, 1, "  30", "the limit itself shows"},
        {"G5.1", 29.94, 2, "  <30", ""},
        {"G5.1", 31.25, 2, " 31.3", ""},
        {"%5.1", 0.4567, 0, " 45.7", ""},
        {"&4", 0.4567, 0, "  45", ""},
        {"E8.2", 12345.0, 0, "1.23E+4", ""},
        {"E8.2", 0.05, 0, "0.50E-1", "the exponent is log10's integer part"},
        {"E8.2", 3.0, 0, "3.00E+0", ""},
        {"E8.2", 0.0, 0, "     ---", "no logarithm of zero"},
        {"E8.2", -5.0, 0, "     ---", ""},
        {"R5.1", 45.67, 1, " 46  ", "whole units under the decimal columns"},
        {"R5.1", 45.67, 0, " 45.7", "preliminary data: as F"},
        {"R4", 45.67, 1, "  46", "no decimals: as F"},
        {"A4", 2.0, 0, "  NE", ""},
        {"A3", 17.0, 0, " C ", "calm"},
        {"A4", 18.0, 0, " ---", "no such direction"},
        {"A4", 0.5, 0, " ---", ""},
        {"P3", 10.0, 0, "(H)", ""},
        {"P3", 11.0, 0, "---", ""},
        {"T5", 7.0, 0, "07:00", ""},
        {"T5", 24.0, 0, "24:00", ""},
        {"T4", 7.0, 0, "", "too narrow for a time"},
        {"T5", 25.0, 0, "  ---", ""},
        {"L2", 0.0, 0, circle, "a mark is two bytes wide"},
        {"L2", 3.0, 0, cross, ""},
        {"L2.1", 0.0, 0, cross, "the other mark set"},
        {"L2.1", 3.0, 0, circle, ""},
        {"L4", 0.0, 0, "  " + circle, ""},
        {"L2.2", 3.0, 0, "", "mark index 3 is past the table"},
        {"B4", -999.0, 0, "    ", "blank even for a missing value"},
        {"C3", 5.0, 0, "---", ""},
        {"F5.1", -999.0, 0, "  ---", "missing"},
        {"F5.2", std::numeric_limits<double>::infinity(), 0, "  ---", "not a number: missing, never \"inf\""},
        {"I4", -std::numeric_limits<double>::infinity(), 0, " ---", ""},
        {"E8.2", std::numeric_limits<double>::quiet_NaN(), 0, "     ---", ""},
        {"A4", std::numeric_limits<double>::quiet_NaN(), 0, " ---", ""},
        {"I3", -888.0, 0, "   ", "blank on purpose"},
        {"F", 1.0, 0, "?", "no width"},
        {"F0.1", 1.0, 0, "?", ""},
        {"", 1.0, 0, "?", ""},
        {"X4", 1.0, 0, "", "a letter the formatter does not know"},
        {"f4.1", 1.0, 0, "", "letters are matched as written"},
    };
    for (const Case& c : cases) {
        PageFormat().dataKind = c.dataKind;
        EXPECT_EQ(FormatCell(c.code, c.value), c.want) << c.code << " of " << c.value << ": " << c.why;
    }
}

TEST_F(ValueFormat, PageSettingsChangeMissingAndLowValues) {
    PageFormat().narrowBlank = 1;
    EXPECT_EQ(FormatCell("F6.1", -999.0), " ---") << "clear of the decimal point and the decimal";
    EXPECT_EQ(FormatCell("F6.2", -999.0), "---");
    EXPECT_EQ(FormatCell("I4", -999.0), " ---") << "no decimals, full width";
    PageFormat().narrowBlank = 0;

    PageFormat().dataKind = 1;
    PageFormat().lowerLimit = 2.5;
    EXPECT_EQ(FormatCell("S4", 1.0), "  <2") << "2.5 with no decimals, as printf rounds it";
    PageFormat().markSet = 1;
    EXPECT_EQ(FormatCell("L2", 0.0), Cp("×")) << "the default mark set";
}

TEST_F(ValueFormat, WidthsAreBounded) {
    const std::string wide = FormatCell("F100000.1", 1.5);
    EXPECT_EQ(wide.size(), 255u);
    EXPECT_EQ(wide.substr(252), "1.5");
    EXPECT_EQ(FormatCell("B99999", 0.0).size(), 255u);
    EXPECT_EQ(FormatFixed(300, 2, -1.0e308).size(), 255u);
    EXPECT_EQ(FormatFixed(4, 1, 2.25), " 2.3");
    EXPECT_EQ(FormatFixed(0, 1, 2.25), "");
}

TEST_F(ValueFormat, FormatSpecialValueMarksTheStatus) {
    struct Case {
        int32_t width;
        double code;
        std::string want;
    };
    const Case cases[] = {
        {5, -992.0, "  *02"},
        {3, -999.0, "*09"},
        {3, -995.0, "*00"},
        {4, -991.0, " *01"},
        {4, -994.0, " *04"},
        {2, -993.0, "*03"},
        {3, std::numeric_limits<double>::infinity(), "*09"},  // no value: marked missing
        {3, std::numeric_limits<double>::quiet_NaN(), "*09"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSpecialValue(c.width, c.code), c.want) << c.code;
    EXPECT_EQ(FormatSpecialValue(100000, -999.0).size(), 255u);
}

// Hourly values of a day given by a function of the day of the month and
// the hour; no bands and no holidays.
class FunctionDays : public StatDaySource {
public:
    explicit FunctionDays(std::function<double(int32_t, int32_t)> value) : value_(std::move(value)) {}
    void ReadDay(std::span<double, 24> day, const ListColumn& column, int32_t, bool) override {
        for (int32_t h = 0; h < 24; ++h) day[static_cast<size_t>(h)] = value_(column.start.day, h);
    }
    void LoadTermBands(ListColumn&) override {}
    void MakeHolidayList(const ListColumn&) override {}
    bool IsHoliday(const ListColumn&, int32_t) override { return false; }

private:
    std::function<double(int32_t, int32_t)> value_;
};

// Means that lie exactly on a half of the printed decimal: hourly wind
// speeds in tenths of a m/s whose mean ends in 5 in the hundredths. Their
// doubles, summed hour by hour and day by day as the walk sums them, fall a
// hair below the half (a plain binary rounding prints them rounded down);
// the page prints them rounded half up, as the system rounds.
TEST_F(ValueFormat, MeansOnAHalfPrintRoundedUp) {
    struct Case {
        const char* what;
        int32_t days;
        std::function<int32_t(int32_t day, int32_t hour)> tenths;  // day from 0; -1: no value
        const char* printed;
    };
    // A day of 24 hours and a month of 31 days, each with its last hour set
    // so that the sum of the tenths makes the mean end in exactly 5.
    const auto dayOf24 = [](int32_t, int32_t h) { return h < 23 ? (13 * h + 1) % 81 : 66; };
    const auto monthOf31 = [](int32_t d, int32_t h) { return d == 30 && h == 23 ? 296 : (7 * d + 13 * h) % 81; };
    const Case cases[] = {
        {"0.2 and 0.7", 1, [](int32_t, int32_t h) { return h == 3 ? 2 : h == 4 ? 7 : -1; }, " 0.5"},
        {"0.1 and 0.6", 1, [](int32_t, int32_t h) { return h == 3 ? 1 : h == 17 ? 6 : -1; }, " 0.4"},
        {"a day of 24 hours: 3.95", 1, dayOf24, " 4.0"},
        {"a month of 744 hours: 4.05", 31, monthOf31, " 4.1"},
    };
    constexpr int32_t kWindSpeed = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test's own arithmetic, in whole tenths: the mean lies on a half.
        int64_t sum = 0, n = 0;
        for (int32_t d = 0; d < c.days; ++d)
            for (int32_t h = 0; h < 24; ++h)
                if (c.tenths(d, h) >= 0) sum += c.tenths(d, h), ++n;
        ASSERT_TRUE(10 * sum % n == 0 && 10 * sum / n % 10 == 5) << "the hundredths of the mean end in 5";

        FunctionDays days([&](int32_t day, int32_t h) {
            const int32_t k = c.tenths(day - 1, h);
            return k < 0 ? -999.0 : k / 10.0;
        });
        // Slot 1 the daily means of the whole day, slot 5 all hours.
        StatRecord daily[1], all[1];
        StatContext context{};
        context.termFrom = 1;
        context.termTo = 24;
        context.mode[1] = context.mode[5] = 1;
        context.records[1] = daily;
        context.records[5] = all;
        ListColumn period;
        period.start = {2003, 5, 1, 0, 0};
        period.end = {2003, 5, c.days, 23, 0};
        double buffer[24];
        ASSERT_EQ(CalcDayStatsFrom(days, &context, &period, buffer, 1, kWindSpeed), 0);
        ASSERT_EQ(all[0].count, n);
        const int32_t mean[2] = {5, kStatMean};
        const double m = PickStatValue(&context, mean, 0, 0, 0);
        char plain[32];
        std::snprintf(plain, sizeof plain, "%4.1f", m);
        ASSERT_NE(std::string(plain), c.printed) << "the double lies below the half";
        EXPECT_EQ(FormatCell("F4.1", m), c.printed) << "the mean of all hours";
        if (c.days == 1 && n == 24) {
            // The day's own mean, kept unrounded as the highest daily mean.
            const int32_t highest[2] = {1, kStatMax};
            EXPECT_EQ(FormatCell("F4.1", PickStatValue(&context, highest, 0, 0, 0)), c.printed) << "the daily mean";
        }
    }
}

}  // namespace
}  // namespace tovrin
