// Text exchange of monthly data; see text_exchange.h.
#include "text_exchange.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "control_record.h"
#include "data_file_batch.h"
#include "data_functions.h"
#include "dates.h"
#include "host.h"
#include "item_codes.h"
#include "list_column.h"
#include "literals.h"
#include "monthly_file.h"
#include "numbers.h"
#include "regular_file.h"
#include "station_control.h"
#include "text_bytes.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr int32_t kNameWidth = 9;
constexpr int32_t kShortFieldWidth = 3;
constexpr std::string_view kLineEnd = "\r\n";

// How the station is named in the files.
struct StationIdentity {
    std::string shortName;     // at most 9 bytes, cut on a character boundary
    std::string jurisdiction;  // at most 3 bytes
    std::string code;          // at most 3 bytes
    int32_t number = 0;        // layout 0
};

std::optional<StationIdentity> LoadStationIdentity(int32_t station) {
    ControlRecord control;
    if (ReadStationControl(station, control) != 0) return std::nullopt;
    StationIdentity id;
    id.shortName = std::string(Cp932CutToColumns(UpToNul(control.shortName), kNameWidth));
    id.jurisdiction = std::string(Cp932CutToColumns(UpToNul(control.jurisdiction), kShortFieldWidth));
    id.code = std::string(Cp932CutToColumns(UpToNul(control.stationCode), kShortFieldWidth));
    // A comma would split a field of the comma-separated layout.
    for (std::string* text : {&id.shortName, &id.jurisdiction, &id.code})
        std::replace(text->begin(), text->end(), ',', ' ');
    id.number = static_cast<int32_t>((LeadingInt(id.jurisdiction) % 100) * 100 + LeadingInt(id.code) % 100);
    return id;
}

// Years are written with two digits; 00 to 30 are read as 2000 to 2030.
int32_t FullYear(int32_t year) {
    if (year >= 1000) return year;
    return year < 31 ? 2000 + year : 1900 + year;
}

int32_t MonthIndex(int32_t year, int32_t month) { return year * 12 + month - 1; }

bool MonthInPeriod(const ListColumn& request, int32_t year, int32_t month) {
    if (!IsValidMonth(month)) return false;
    const int32_t m = MonthIndex(year, month);
    return m >= MonthIndex(request.start.year, request.start.month) &&
           m <= MonthIndex(request.end.year, request.end.month);
}

bool ValidMonthPeriod(const ListColumn& request) {
    return IsValidMonth(request.start.month) && IsValidMonth(request.end.month) && request.start.year >= 0 &&
           request.end.year <= 9999 &&
           MonthIndex(request.start.year, request.start.month) <= MonthIndex(request.end.year, request.end.month);
}

// ---- writing --------------------------------------------------------------

void AppendRight(std::string& out, int64_t value, int32_t width) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const auto n = static_cast<int32_t>(end - digits);
    if (n < width) out.append(static_cast<size_t>(width - n), ' ');
    out.append(digits, end);
}

void AppendText(std::string& out, std::string_view text, int32_t width, bool left) {
    const auto n = static_cast<int32_t>(text.size());
    if (!left && n < width) out.append(static_cast<size_t>(width - n), ' ');
    out.append(text);
    if (left && n < width) out.append(static_cast<size_t>(width - n), ' ');
}

bool Fits(int64_t value, int32_t width) {
    int64_t high = 1, low = 1;
    for (int32_t i = 0; i < width; ++i) high *= 10;
    for (int32_t i = 1; i < width; ++i) low *= 10;
    return value < high && value > -low;
}

// A stored value for a fixed field: a value below -990 that does not fit is
// written as -999, which means the same; any other that does not fit
// refuses the export.
std::optional<int32_t> ForField(int32_t value, int32_t width) {
    if (Fits(value, width)) return value;
    if (value < -990 && Fits(kMissing, width)) return kMissing;
    return std::nullopt;
}

// One item's month as the text holds it: 32 days x 24 values, days past the
// month's end -999; in layout 2 the values of water items in display units.
struct MonthValues {
    std::array<int32_t, kExchangeMonthValues> values;
};

// The month of item from the data files of the request's kind, or from the
// caller's values.
MonthValues CollectMonth(const ListColumn& request, int32_t year, int32_t month, int32_t item, int32_t layout,
                         const int16_t* values) {
    const int32_t days = DaysInMonth(year, month);
    const bool twoPart = IsTwoPartItem(item);
    std::vector<int16_t> first(kExchangeMonthValues, kMissing), second(kExchangeMonthValues, kMissing);
    if (values) {
        std::copy(values, values + 24 * days, first.begin());
        if (twoPart)
            std::copy(values + kExchangeMonthValues, values + kExchangeMonthValues + 24 * days, second.begin());
    } else {
        ListColumn r = request;
        r.start = {year, month, 1, 0, 0};
        ReadDB1Month(r, item, first.data());
        if (twoPart) ReadDB1Month(r, -item, second.data());
    }
    MonthValues out;
    const bool display = layout == kExchangeCsv && item >= 1001;
    for (int32_t i = 0; i < kExchangeMonthValues; ++i) {
        if (i >= 24 * days) {
            out.values[static_cast<size_t>(i)] = kMissing;
        } else if (display) {
            const auto code = static_cast<int16_t>(item);
            const int16_t a = first[static_cast<size_t>(i)];
            int32_t v = kMissing;
            if (GetValueStatus(a) == 0) {
                const double real = DatConvItemA(code, a, twoPart ? second[static_cast<size_t>(i)] : int16_t{0});
                v = static_cast<int32_t>(RoundToStep(real * data_castA(item), 1.0));
            }
            out.values[static_cast<size_t>(i)] = v;
        } else {
            out.values[static_cast<size_t>(i)] = first[static_cast<size_t>(i)];
        }
    }
    return out;
}

// Appends one item's month in the layout; false when a field does not fit.
bool AppendMonth(std::string& out, int32_t layout, const StationIdentity& id, int32_t textCode, int32_t year,
                 int32_t month, int32_t csvWidth, const MonthValues& m) {
    const int32_t y = year % 100;
    if (layout == kExchangeLines) {
        if (!Fits(textCode, 3) || !Fits(id.number, 4)) return false;
        AppendRight(out, id.number, 4);
        AppendRight(out, textCode, 3);
        AppendRight(out, y, 3);
        AppendRight(out, month, 3);
        out.append(115, ' ');
        out.append(kLineEnd);
        for (int32_t d = 1; d <= 31; ++d) {
            AppendRight(out, d, 2);
            for (int32_t h = 0; h < 24; ++h) {
                auto v = ForField(m.values[static_cast<size_t>(24 * (d - 1) + h)], 5);
                if (!v) return false;
                AppendRight(out, *v, 5);
            }
            out.append(6, ' ');
            out.append(kLineEnd);
        }
        return true;
    }
    if (layout == kExchangeRecords && !Fits(textCode, 3)) return false;
    const bool csv = layout == kExchangeCsv;
    for (int32_t d = 1; d <= kExchangeDays; ++d) {
        AppendText(out, id.shortName, kNameWidth, true);
        if (csv) out += ',';
        AppendText(out, id.jurisdiction, kShortFieldWidth, false);
        if (csv) out += ',';
        AppendText(out, id.code, kShortFieldWidth, false);
        for (int32_t field : {textCode, y, month, d}) {
            if (csv) out += ',';
            AppendRight(out, field, 3);
        }
        if (csv) out += ',';
        for (int32_t h = 0; h < 24; ++h) {
            const int32_t value = m.values[static_cast<size_t>(24 * (d - 1) + h)];
            if (csv) {
                AppendRight(out, value, csvWidth);
                out += ',';
            } else {
                auto v = ForField(value, 4);
                if (!v) return false;
                AppendRight(out, *v, 4);
            }
        }
        if (csv)
            out.append(kLineEnd);
        else
            out.append(5, ' ');
    }
    return true;
}

// ---- reading --------------------------------------------------------------

// One item's month as read from the file: the station it names, its text
// code and month, and the day lines it holds. A field that is no number is
// kept as nothing, so that it is refused rather than stored; lines too
// short or malformed to be day lines are kept by number only.
struct TextBlock {
    bool ourStation = false;
    int32_t textCode = 0;
    int32_t year = 0;
    int32_t month = 0;
    struct Day {
        int32_t day;
        int32_t line;  // from 1: the line, or the 128-byte record, of the file
        std::array<std::optional<int32_t>, 24> values;
    };
    std::vector<Day> days;
    std::vector<int32_t> badLines;
};

std::optional<int32_t> FieldInt(std::string_view text) {
    auto v = ParseInt(TrimBlanks(text));
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::string_view Slice(std::string_view text, size_t from, size_t length) {
    if (from >= text.size()) return {};
    return text.substr(from, length);
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool SameName(std::string_view field, const StationIdentity& id) {
    return TrimBlanks(field) == TrimBlanks(id.shortName);
}

// The columns a layout 0 day line fills: the day and 24 five-character
// values; what follows them is blank.
constexpr size_t kDayLineWidth = 2 + 24 * 5;

// Layout 0. A header holds four numbers in its first 13 characters and
// nothing after them; day lines hold values past that column.
std::vector<TextBlock> ParseLines(std::string_view bytes, const StationIdentity& id) {
    std::vector<TextBlock> blocks;
    TextBlock* current = nullptr;
    int32_t number = 0;
    for (std::string_view line : SplitLines(bytes)) {
        ++number;
        std::string_view trimmed = TrimBlanks(line);
        if (trimmed.size() < 2) continue;
        const size_t used = line.find_last_not_of(' ') + 1;
        if (used <= 13) {
            auto station = FieldInt(Slice(line, 0, 4));
            auto code = FieldInt(Slice(line, 4, 3));
            auto year = FieldInt(Slice(line, 7, 3));
            auto month = FieldInt(Slice(line, 10, 3));
            if (station && code && year && month) {
                blocks.push_back({*station == id.number, *code, FullYear(*year), *month, {}, {}});
                current = &blocks.back();
                continue;
            }
            // Not four numbers: a day line without values.
        }
        if (!current) continue;
        // A line cut short (the end of a truncated file), one longer than
        // its fields or without a day number would put values at the wrong
        // hours: it is not taken at all.
        auto day = FieldInt(Slice(line, 0, 2));
        if (used != kDayLineWidth || !day) {
            current->badLines.push_back(number);
            continue;
        }
        TextBlock::Day d{*day, number, {}};
        for (int32_t h = 0; h < 24; ++h) d.values[static_cast<size_t>(h)] = FieldInt(Slice(line, 2 + 5 * static_cast<size_t>(h), 5));
        current->days.push_back(d);
    }
    return blocks;
}

// Layout 1: blocks of 32 records of 128 bytes; the first record names the
// station, text code and month, record d holds day d. A record that is cut
// short (a truncated file) or does not name its block's code, month and
// day is not taken.
std::vector<TextBlock> ParseRecords(std::string_view bytes, const StationIdentity& id) {
    std::vector<TextBlock> blocks;
    for (size_t at = 0; at + 27 <= bytes.size(); at += kExchangeBlockSize) {
        std::string_view block = Slice(bytes, at, kExchangeBlockSize);
        auto code = FieldInt(Slice(block, 15, 3));
        auto year = FieldInt(Slice(block, 18, 3));
        auto month = FieldInt(Slice(block, 21, 3));
        if (!code || !year || !month) continue;
        TextBlock b{SameName(Slice(block, 0, kNameWidth), id), *code, FullYear(*year), *month, {}, {}};
        for (int32_t d = 1; d <= 31; ++d) {
            const size_t from = static_cast<size_t>(d - 1) * kExchangeRecordSize;
            if (from >= block.size()) break;  // the file ends before this day
            std::string_view record = Slice(block, from, kExchangeRecordSize);
            const auto number = static_cast<int32_t>((at + from) / kExchangeRecordSize + 1);
            if (record.size() < kExchangeRecordSize || FieldInt(Slice(record, 15, 3)) != code ||
                FieldInt(Slice(record, 18, 3)) != year || FieldInt(Slice(record, 21, 3)) != month ||
                FieldInt(Slice(record, 24, 3)) != d) {
                b.badLines.push_back(number);
                continue;
            }
            TextBlock::Day day{d, number, {}};
            for (int32_t h = 0; h < 24; ++h)
                day.values[static_cast<size_t>(h)] = FieldInt(Slice(record, 27 + 4 * static_cast<size_t>(h), 4));
            b.days.push_back(day);
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

// Layout 2: one line per day, "name,jurisdiction,code,text code,year,
// month,day," and 24 values; consecutive lines of one station, code and
// month make a block. A line of fewer fields is not taken.
std::vector<TextBlock> ParseCsv(std::string_view bytes, const StationIdentity& id) {
    std::vector<TextBlock> blocks;
    std::string lastName;
    int32_t number = 0;
    for (std::string_view line : SplitLines(bytes)) {
        ++number;
        std::vector<std::string_view> fields;
        size_t start = 0;
        for (;;) {
            size_t comma = line.find(',', start);
            fields.push_back(
                line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (fields.size() < 7) continue;
        auto code = FieldInt(fields[3]);
        auto year = FieldInt(fields[4]);
        auto month = FieldInt(fields[5]);
        auto day = FieldInt(fields[6]);
        if (!code || !year || !month || !day) continue;
        const std::string name(TrimBlanks(fields[0]));
        const int32_t fullYear = FullYear(*year);
        if (blocks.empty() || name != lastName || blocks.back().textCode != *code || blocks.back().year != fullYear ||
            blocks.back().month != *month) {
            blocks.push_back({SameName(name, id), *code, fullYear, *month, {}, {}});
            lastName = name;
        }
        if (fields.size() < 7 + 24) {
            blocks.back().badLines.push_back(number);
            continue;
        }
        TextBlock::Day d{*day, number, {}};
        for (size_t h = 0; h < 24; ++h) d.values[h] = FieldInt(fields[7 + h]);
        blocks.back().days.push_back(d);
    }
    return blocks;
}

// The file's blocks; nullopt when the layout is unknown or the file cannot
// be read.
std::optional<std::vector<TextBlock>> ReadBlocks(int32_t layout, const std::filesystem::path& path,
                                                 const StationIdentity& id) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kExchangeTextMaxBytes)) return std::nullopt;
    switch (layout) {
    case kExchangeLines:
        return ParseLines(bytes, id);
    case kExchangeRecords:
        return ParseRecords(bytes, id);
    case kExchangeCsv:
        return ParseCsv(bytes, id);
    default:
        return std::nullopt;
    }
}

// The item a text code stands for: index into items, or -1.
int32_t ItemIndexOf(int32_t textCode, int32_t count, const int16_t* items, const int16_t* textCodes) {
    const bool own = !textCodes || textCodes[0] == -1;
    for (int32_t i = 0; i < count; ++i)
        if ((own ? items[i] : textCodes[i]) == textCode) return i;
    return -1;
}

int16_t ToStored(int32_t v) {
    return v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max() ? kMissing
                                                                                              : static_cast<int16_t>(v);
}

// The largest stored value a measurement can have. 32767 is where a 16-bit
// number stops when it overflowed, so an instrument or a converter that ran
// out of range leaves it: it is never taken for a measurement.
constexpr int32_t kLargestMeasurement = std::numeric_limits<int16_t>::max() - 1;

// A text value of the item as its two stored parts; nullopt when it cannot
// be a stored value of the item: beyond the largest measurement, or below
// -999, the lowest of the codes that mark an hour without a measurement.
std::optional<std::pair<int16_t, int16_t>> StoredParts(int32_t item, int32_t layout, int32_t value) {
    if (value < kMissing) return std::nullopt;
    if (layout != kExchangeCsv || item < 1001) {
        if (value > kLargestMeasurement) return std::nullopt;
        return std::pair{static_cast<int16_t>(value), kMissing};
    }
    // Display units: the real value times data_castA.
    if (value < -990) return std::pair{kMissing, kMissing};
    const double real = value / data_castA(item);
    const auto code = static_cast<int16_t>(item);
    const int16_t main = DatUConItemA(code, 0, real);
    if (main == kMissing || main > kLargestMeasurement) return std::nullopt;  // does not fit the store
    return std::pair{main, DatUConItemA(code, 1, real)};
}

// What an import left out: lines not taken at all, and values refused in
// lines taken, each with the first few of their line numbers.
class Refusals {
public:
    void Line(int32_t number) { lines_.push_back(number); }
    void Value(int32_t line) { values_.push_back(line); }
    bool Any() const { return !lines_.empty() || !values_.empty(); }
    // Tells the user, through the host, what was not imported.
    void Show() const {
        std::string text = lit::Cp932(lit::kImportRefused);
        if (!lines_.empty())
            text += "\n" + lit::Cp932(lit::kRefusedLines) + std::to_string(lines_.size()) +
                    lit::Cp932(lit::kRefusedLinesUnit) + Numbers(lines_);
        if (!values_.empty())
            text += "\n" + lit::Cp932(lit::kRefusedValues) + std::to_string(values_.size()) +
                    lit::Cp932(lit::kRefusedValuesUnit) + Numbers(values_);
        ShowLibMessage(text, TOVRIN_MB_OK | TOVRIN_MB_ICONEXCLAMATION);
    }

private:
    // The first few line numbers, each once.
    static std::string Numbers(std::vector<int32_t> numbers) {
        constexpr size_t kShown = 5;
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        std::string out = lit::Cp932(lit::kRefusedAtLines);
        for (size_t i = 0; i < numbers.size() && i < kShown; ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
        if (numbers.size() > kShown) out += lit::Cp932(lit::kRefusedMore);
        return out + lit::Cp932(lit::kRefusedClose);
    }
    std::vector<int32_t> lines_, values_;  // the line of each refusal
};

}  // namespace

int32_t WriteDB2Text(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                     const int16_t* textCodes, ExchangeValues source, const int16_t* values,
                     const std::filesystem::path& path) {
    if (request.station < 0 || layout < kExchangeLines || layout > kExchangeCsv || count < 0 || (count > 0 && !items) ||
        !ValidMonthPeriod(request) || (source == ExchangeValues::kFromArray && !values))
        return TOVRIN_ERR_OPEN;
    auto id = LoadStationIdentity(request.station);
    if (!id) return TOVRIN_ERR_OPEN;
    const bool ownCodes = !textCodes || textCodes[0] == -1;
    const int16_t* given = source == ExchangeValues::kFromArray ? values : nullptr;
    std::string out;
    int32_t year = request.start.year, month = request.start.month;
    for (;;) {
        auto name = DataFileName(year, month, request.station, request.kind, false);
        DataFile file;
        if (name && file.Open(*name, DaysInMonth(year, month), false) == 0) {
            const std::vector<int16_t> codes = file.codes();
            file.Close();
            for (int32_t i = 0; i < count; ++i) {
                if (ItemPresent(items[i], static_cast<int32_t>(codes.size()), codes.data()) != 1) continue;
                const MonthValues m = CollectMonth(request, year, month, items[i], layout, given);
                const int32_t csvWidth = items[i] >= 1001 ? 8 : 4;
                if (!AppendMonth(out, layout, *id, ownCodes ? items[i] : textCodes[i], year, month, csvWidth, m))
                    return TOVRIN_ERR_SIZE;
            }
        }
        PumpHostEvents();
        if (year == request.end.year && month == request.end.month) break;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return WriteFileAtomically(path, out) ? 0 : TOVRIN_ERR_OPEN;
}

int32_t ReadDB2Text(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                    const int16_t* textCodes, int16_t* valuesOut, const std::filesystem::path& path) {
    if (request.station < 0 || count < 0 || (count > 0 && !items) || !ValidMonthPeriod(request)) return TOVRIN_ERR_OPEN;
    auto id = LoadStationIdentity(request.station);
    if (!id) return TOVRIN_ERR_OPEN;
    auto blocks = ReadBlocks(layout, path, *id);
    if (!blocks) return TOVRIN_ERR_OPEN;
    const bool toArray = valuesOut && valuesOut[0] != -1;
    DataFileBatch batch;
    Refusals refused;
    for (const TextBlock& block : *blocks) {
        if (!block.ourStation || !MonthInPeriod(request, block.year, block.month)) continue;
        const int32_t index = ItemIndexOf(block.textCode, count, items, textCodes);
        if (index < 0) continue;
        const int32_t item = items[index];
        const bool display = IsDisplayDayItem(item);
        const bool twoPart = IsTwoPartItem(item);
        const int32_t days = DaysInMonth(block.year, block.month);
        for (int32_t line : block.badLines) refused.Line(line);
        DataImage* month = nullptr;
        DataImage* next = nullptr;
        if (!toArray) {
            int32_t nextYear = block.year, nextMonth = block.month;
            if (++nextMonth > 12) {
                nextMonth = 1;
                ++nextYear;
            }
            // A month that cannot be made or read fails the import: its values
            // would be lost.
            month = batch.Month(block.year, block.month, request.station, kKindConfirmed, true);
            if (display) next = batch.Month(nextYear, nextMonth, request.station, kKindConfirmed, true);
            if (!month || (display && !next)) return TOVRIN_ERR_OPEN;
        }
        for (const TextBlock::Day& day : block.days) {
            // Days past the month's end (to day 32 of the record layouts)
            // are the layout's filling, all -999; a day no month has, or one
            // past the end with values, is not taken.
            const bool filling = std::all_of(day.values.begin(), day.values.end(),
                                             [](const std::optional<int32_t>& v) { return v == kMissing; });
            if (day.day < 1 || day.day > kExchangeDays || (day.day > days && !filling)) {
                refused.Line(day.line);
                continue;
            }
            if (day.day > days) continue;
            for (int32_t h = 0; h < 24; ++h) {
                const std::optional<int32_t>& text = day.values[static_cast<size_t>(h)];
                const auto parts = text ? StoredParts(item, layout, *text) : std::nullopt;
                if (!parts) {
                    // The hour keeps what it holds.
                    refused.Value(day.line);
                    continue;
                }
                const auto [first, second] = *parts;
                const int32_t at = 24 * (day.day - 1) + h;
                if (toArray) {
                    valuesOut[at] = first;
                    if (twoPart && layout == kExchangeCsv && item >= 1001)
                        valuesOut[kExchangeMonthValues + at] = second;
                    continue;
                }
                // Display-day items: the value of display hour h + 1; hour 24
                // of the last day is the next month's first record.
                int32_t record = display ? at + 1 : at;
                DataImage* image = month;
                if (record >= month->records()) {
                    image = next;
                    record -= month->records();
                }
                if (!image) continue;
                const int32_t column = image->Column(item);
                if (column < 0) continue;  // the file does not hold the item
                image->SetValue(record, column, first);
                if (twoPart && layout == kExchangeCsv && item >= 1001) {
                    const int32_t secondColumn = image->Column(-item);
                    if (secondColumn >= 0) image->SetValue(record, secondColumn, second);
                }
                batch.Touch(image);
            }
        }
        PumpHostEvents();
    }
    if (!toArray && batch.Commit() != 0) return TOVRIN_ERR_OPEN;
    if (refused.Any()) refused.Show();
    return 0;
}

int32_t SearchDBText(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                     const int16_t* textCodes, int16_t* found, const std::filesystem::path& path) {
    if (request.station < 0 || !found || count < 0 || (count > 0 && !items)) return TOVRIN_ERR_OPEN;
    auto id = LoadStationIdentity(request.station);
    if (!id) return TOVRIN_ERR_OPEN;
    auto blocks = ReadBlocks(layout, path, *id);
    if (!blocks) return TOVRIN_ERR_OPEN;
    const bool period = ValidMonthPeriod(request);
    int32_t n = 0;
    for (const TextBlock& block : *blocks) {
        if (n == kMaxFoundCodes) break;
        if (!block.ourStation) continue;
        if (layout == kExchangeLines && (!period || !MonthInPeriod(request, block.year, block.month) ||
                                         ItemIndexOf(block.textCode, count, items, textCodes) < 0))
            continue;
        found[n++] = ToStored(block.textCode);
    }
    return n;
}

}  // namespace tovrin
