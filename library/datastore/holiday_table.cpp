// calender.tbt, written by the report program's holiday window: four header
// lines, then one rule per line: type, month, day, from date, to date. Type
// 1 codes the day as calendar row x 10 + weekday (0 Sunday), type 2 moves
// the date to the Monday of its week, type 4 is the equinox of the year (the
// vernal one in March, else the autumnal one in September), any other type
// is the date itself.
#include "holiday_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dates.h"
#include "equinox.h"
#include "library_state.h"
#include "table_files.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr size_t kHeaderLines = 4;

struct Rule {
    int32_t type = 0, month = 0, day = 0;
    int32_t fromYear = 1000, toYear = 3000;
};

// A date whose second character is "-" sets no limit. Whether that counts
// the opening quote or not, a year never has "-" there, so a "-" in either
// of the first two characters (and an empty date) sets none.
int32_t LimitYear(std::string_view text, int32_t noLimit) {
    text = StripQuotes(TrimBlanks(text));
    if (text.empty() || text[0] == '-' || (text.size() >= 2 && text[1] == '-')) return noLimit;
    int32_t date[3];
    SplitDate(text, date);
    return date[0];
}

std::vector<Rule> ReadRules() {
    std::vector<Rule> rules;
    auto lines = ReadTableLines(kHolidayTable);
    if (!lines) return rules;
    for (size_t i = kHeaderLines; i < lines->size(); ++i) {
        std::string line = (*lines)[i];
        CutAtMarker(line, "//");
        if (CutAtMarker(line, "/*") < 2) continue;
        std::string_view texts[5];
        double values[5];
        SplitCsvLine(line, texts, values, 5);
        if (texts[4].empty()) continue;  // a rule needs all five fields
        Rule rule;
        rule.type = FieldToInt(texts[0], texts[0].size());
        rule.month = FieldToInt(texts[1], texts[1].size());
        rule.day = FieldToInt(texts[2], texts[2].size());
        rule.fromYear = LimitYear(texts[3], 1000);
        rule.toYear = LimitYear(texts[4], 3000);
        rules.push_back(rule);
    }
    return rules;
}

// The month of the rule's day: an equinox rule names its equinox by its month.
int32_t RuleMonth(const Rule& rule) {
    if (rule.type != 4 || !IsValidMonth(rule.month)) return rule.month;
    return rule.month == 3 ? 3 : 9;
}

// The rule's day in that year, 0 when it falls outside the month.
int32_t RuleDay(const Rule& rule, int32_t year) {
    const int32_t days = DaysInMonth(year, rule.month);
    if (days == 0) return 0;
    int32_t day = rule.day;
    if (rule.type == 4) {
        // The day stored with the rule is the equinox of whichever year the
        // holiday window showed last; every year has its own.
        day = RuleMonth(rule) == 3 ? VernalEquinoxDay(year) : AutumnalEquinoxDay(year);
    } else if (rule.type == 1) {
        // Row n of the month's calendar (weeks from Sunday), weekday w; the
        // row after the last one falls back a week.
        const int32_t row = rule.day / 10;
        const int32_t weekday = rule.day % 10;
        day = 7 * (row - 1) + (weekday - DayOfWeek(year, rule.month, 1)) + 1;
        if (day > days) day -= 7;
    } else if (rule.type == 2) {
        if (day < 1 || day > days) return 0;
        day = day + 1 - DayOfWeek(year, rule.month, day);
    }
    return day >= 1 && day <= days ? day : 0;
}

int32_t Code(int32_t month, int32_t day) { return month * 256 + day; }

bool Listed(const HolidayList& list, int32_t year, int32_t code) {
    int32_t current = 0;
    for (int32_t entry : list) {
        if (entry == 0) break;
        if (entry < 0)
            current = -entry;
        else if (current == year && entry == code)
            return true;
    }
    return false;
}

bool YearHasHolidays(const HolidayList& list, int32_t year) {
    int32_t current = 0;
    for (int32_t entry : list) {
        if (entry == 0) break;
        if (entry < 0)
            current = -entry;
        else if (current == year)
            return true;
    }
    return false;
}

}  // namespace

int32_t MakeHolidayList(const ListColumn& request, HolidayList& out) {
    out.clear();
    const std::vector<Rule> rules = ReadRules();
    // Year 0 would make a marker of 0, which ends the list; years past the
    // calendar's would make a list without end.
    const int32_t first = std::clamp(request.start.year, kFirstYear, kLastYear);
    const int32_t last = std::clamp(request.end.year, first, kLastYear);
    for (int32_t year = first; year <= last; ++year) {
        out.push_back(-year);
        for (const Rule& rule : rules) {
            if (year < rule.fromYear || year > rule.toYear) continue;
            if (int32_t day = RuleDay(rule, year)) out.push_back(Code(RuleMonth(rule), day));
        }
    }
    out.push_back(0);
    return 0;
}

int32_t TestHoliday(const ListColumn& request, const HolidayList& list, int32_t mode) {
    int32_t year = request.start.year, month = request.start.month, day = request.start.day;
    if (!IsValidMonth(month) || mode < 0 || mode > 3) return 0;
    const bool listed = Listed(list, year, Code(month, day));
    if (mode == 0) return listed ? 1 : 0;
    if (!YearHasHolidays(list, year)) return 0;
    const int32_t weekday = DayOfWeek(year, month, day);
    const bool sunday = weekday == 0;
    bool substitute = false;
    if (weekday == 1) {
        int32_t y = year, m = month, d = day;
        PreviousDay(&y, &m, &d);
        substitute = Listed(list, y, Code(m, d));
    }
    switch (mode) {
    case 1: return sunday ? 1 : 0;
    case 2: return substitute ? 1 : 0;
    default: return listed || sunday || substitute ? 1 : 0;
    }
}

}  // namespace tovrin

using namespace tovrin;

extern "C" TOVRIN32_API int32_t HorydayA(int32_t year, int32_t month, int32_t day, int32_t mode) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    request.start.year = year;
    request.start.month = month;
    request.start.day = day;
    // Only the date's own year is needed.
    request.end.year = year;
    HolidayList list;
    MakeHolidayList(request, list);
    return TestHoliday(request, list, mode);
}
