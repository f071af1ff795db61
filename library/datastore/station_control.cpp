// Station control files: the readers of the three versions of "CONTROL.nn",
// the version 2 writer, and the file names. The exports on top of them are
// in station_exports.cpp.
#include "station_control.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "file_resolver.h"
#include "regular_file.h"
#include "job_file.h"
#include "literals.h"
#include "numbers.h"
#include "text_bytes.h"
#include "text_utils.h"

namespace tovrin {
namespace {

// The lines of a control file, in the order of lit::kControlKeywords.
enum Line : int {
    kStart,
    kStationName,
    kShortName,
    kAddress,
    kTelephone,
    kJurisdiction,
    kStationCode,
    kCalmSpeed,
    kWaterDepth,
    kAirSchedule,
    kWaterSchedule,
    kNoiseSchedule,
    kVibrationSchedule,
    kLowFrequencySchedule,
    kWaterStandard,
    kNoiseStandard,
    kNoiseRequestLimit,
    kNoiseRegulation1,
    kNoiseRegulation2,
    kNoiseTarget,
    kVibrationRequestLimit,
    kVibrationRegulation1,
    kVibrationRegulation2,
    kVibrationTarget,
    kLowFrequencyTarget,
    kPointName1,
    kPointName2,
    kPointName3,
    kSsCoefficients1,
    kSsCoefficients2,
    kFlowCoefficients1,
    kFlowCoefficients2,
    kLineCount
};
static_assert(kLineCount == std::size(lit::kControlKeywords));

// A file below this size is the oldest layout, whatever its first line says.
constexpr int64_t kVersion0Limit = 240;
// Lines without "//" carry their keyword (without "// ") from this column.
constexpr size_t kKeywordColumn = 30;
constexpr size_t kValueColumns = 50;

// Minutes between measurements of noise, low-frequency sound and vibration,
// by measurements per hour.
constexpr int32_t kLevelIntervals[7] = {0, 0, 30, 20, 15, 10, 10};
constexpr int32_t kMaxCountPerHour = 6;

const std::string& Keyword(int line) { return lit::Cp932(lit::kControlKeywords[line]); }

void Clear(ControlRecord& r) {
    r = ControlRecord{};
    r.version = 2.0;
    r.loaded = -1;
    r.noisePointCount = 0;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        lines.push_back(StripLineEnd(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A text value: blanks around it dropped, cut to maxColumns bytes on a
// character boundary. Texts may hold blanks inside ("東京 駅前").
void StoreText(std::span<char> field, std::string_view value, size_t maxColumns) {
    value = Cp932CutToColumns(TrimBlanks(value), std::min(maxColumns, field.size() - 1));
    CopyToField(field, value);
}

void ReadStart(ControlRecord& r, std::string_view value) {
    NumberScanner scan(value);
    scan.Int(r.startYear, 4);
    scan.Int(r.startMonth, 2);
    scan.Int(r.startDay, 2);
    scan.Int(r.startHour, 2);
    r.startMinute = 0;
}

void ReadSchedule(MeasureSchedule& s, std::string_view value) {
    NumberScanner scan(value);
    scan.Int(s.countPerHour, 5);
    scan.Int(s.startTime, 5);
    scan.Int(s.requiredTime, 5);
}

void ReadInt(int32_t& out, std::string_view value) { NumberScanner(value).Int(out, 5); }
void ReadReal(double& out, std::string_view value) { NumberScanner(value).Real(out, 5); }

// The (1) lines start with a value that is written as 0.0 and dropped.
void ReadCoefficients(std::span<double> out, std::string_view value, bool dropFirst) {
    NumberScanner scan(value);
    double dropped = 0.0;
    if (dropFirst && !scan.Real(dropped)) return;
    for (double& v : out)
        if (!scan.Real(v)) return;
}

class PointNames {
public:
    explicit PointNames(ControlRecord& r) : r_(r) {}
    // A name that is empty after dropping blanks does not take a slot.
    void Add(std::string_view value) {
        value = TrimBlanks(value);
        if (value.empty() || r_.noisePointCount >= 3) return;
        StoreText(r_.noisePointNames[r_.noisePointCount], value, 20);
        ++r_.noisePointCount;
    }

private:
    ControlRecord& r_;
};

void StoreValue(ControlRecord& r, int line, std::string_view value, PointNames& points) {
    switch (line) {
    case kStart: ReadStart(r, value.substr(0, 10)); break;
    case kStationName: StoreText(r.stationName, value, 20); break;
    case kShortName: StoreText(r.shortName, value, 20); break;
    case kAddress: StoreText(r.address, value, 30); break;
    case kTelephone: StoreText(r.telephone, value, 30); break;
    case kJurisdiction: StoreText(r.jurisdiction, value, 8); break;
    case kStationCode: StoreText(r.stationCode, value, 8); break;
    case kCalmSpeed: ReadReal(r.calmWindSpeed, value.substr(0, 5)); break;
    case kWaterDepth: ReadReal(r.waterDepth, value.substr(0, 5)); break;
    case kAirSchedule: ReadSchedule(r.air, value.substr(0, 15)); break;
    case kWaterSchedule: ReadSchedule(r.water, value.substr(0, 15)); break;
    case kNoiseSchedule: ReadSchedule(r.noise, value.substr(0, 15)); break;
    case kVibrationSchedule: ReadSchedule(r.vibration, value.substr(0, 15)); break;
    case kLowFrequencySchedule: ReadSchedule(r.lowFrequency, value.substr(0, 15)); break;
    case kWaterStandard: ReadInt(r.waterEnvironmentalStandard, value.substr(0, 5)); break;
    case kNoiseStandard: ReadInt(r.noiseEnvironmentalStandard, value.substr(0, 5)); break;
    case kNoiseRequestLimit: ReadInt(r.noiseRequestLimit, value.substr(0, 5)); break;
    case kNoiseRegulation1: ReadInt(r.noiseRegulationStandard1, value.substr(0, 5)); break;
    case kNoiseRegulation2: ReadInt(r.noiseRegulationStandard2, value.substr(0, 5)); break;
    case kNoiseTarget: ReadInt(r.noiseManagementTarget, value.substr(0, 5)); break;
    case kVibrationRequestLimit: ReadInt(r.vibrationRequestLimit, value.substr(0, 5)); break;
    case kVibrationRegulation1: ReadInt(r.vibrationRegulationStandard1, value.substr(0, 5)); break;
    case kVibrationRegulation2: ReadInt(r.vibrationRegulationStandard2, value.substr(0, 5)); break;
    case kVibrationTarget: ReadInt(r.vibrationManagementTarget, value.substr(0, 5)); break;
    case kLowFrequencyTarget: ReadInt(r.lowFrequencyManagementTarget, value.substr(0, 5)); break;
    case kPointName1:
    case kPointName2:
    case kPointName3: points.Add(value); break;
    case kSsCoefficients1: ReadCoefficients(r.ssCoefficients1, value.substr(0, 45), true); break;
    case kSsCoefficients2: ReadCoefficients(r.ssCoefficients2, value.substr(0, 45), false); break;
    case kFlowCoefficients1: ReadCoefficients(r.flowCoefficients1, value.substr(0, 45), true); break;
    case kFlowCoefficients2: ReadCoefficients(r.flowCoefficients2, value.substr(0, 45), false); break;
    default: break;
    }
}

int MatchKeyword(std::string_view tail, size_t prefix) {
    tail = TrimBlanks(tail);
    for (int k = 0; k < kLineCount; ++k)
        if (std::string_view(Keyword(k)).substr(prefix) == tail) return k;
    return -1;
}

// Version 2: every line names its field, so the lines may come in any order.
void ReadKeywordLines(ControlRecord& r, std::span<const std::string_view> lines) {
    PointNames points(r);
    for (std::string_view line : lines) {
        size_t marker = line.rfind("//");
        int field;
        std::string_view value;
        if (marker != std::string_view::npos) {
            field = MatchKeyword(line.substr(marker), 0);
            value = line.substr(0, marker);
        } else {
            // A short line without a keyword ends the file's data.
            if (line.size() <= kKeywordColumn) break;
            field = MatchKeyword(line.substr(kKeywordColumn), 3);
            value = line.substr(0, kKeywordColumn);
        }
        if (field >= 0) StoreValue(r, field, value, points);
    }
}

// Version 1: one value per line in a fixed order, no keywords.
void ReadVersion1(ControlRecord& r, std::span<const std::string_view> lines) {
    PointNames points(r);
    auto at = [&](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
    ReadStart(r, at(0));
    StoreText(r.stationName, at(1), 20);
    StoreText(r.shortName, at(2), 20);
    StoreText(r.telephone, at(3), 30);
    StoreText(r.jurisdiction, at(4), 8);
    StoreText(r.stationCode, at(5), 8);
    ReadReal(r.calmWindSpeed, at(6));
    ReadInt(r.air.countPerHour, at(7));
    NumberScanner standards(at(8));
    standards.Int(r.noiseEnvironmentalStandard, 5);
    standards.Int(r.noiseRequestLimit, 5);
    ReadInt(r.noise.countPerHour, at(9));
    NumberScanner noiseTimes(at(10));
    noiseTimes.Int(r.noise.startTime, 5);
    noiseTimes.Int(r.noise.requiredTime, 5);
    for (size_t i = 11; i < 14; ++i) points.Add(at(i));
    ReadInt(r.vibrationRegulationStandard1, at(14));
    ReadInt(r.vibration.countPerHour, at(15));
    NumberScanner vibrationTimes(at(16));
    vibrationTimes.Int(r.vibration.startTime, 5);
    vibrationTimes.Int(r.vibration.requiredTime, 5);
}

// Version 0: the oldest layout, with no schedules.
void ReadVersion0(ControlRecord& r, std::span<const std::string_view> lines) {
    PointNames points(r);
    auto at = [&](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
    ReadStart(r, at(0));
    StoreText(r.stationName, at(1), 20);
    StoreText(r.shortName, at(2), 20);
    StoreText(r.telephone, at(3), 30);
    StoreText(r.jurisdiction, at(4), 8);
    StoreText(r.stationCode, at(5), 8);
    ReadReal(r.calmWindSpeed, at(6));
    NumberScanner limits(at(7));
    limits.Int(r.noiseEnvironmentalStandard, 5);
    limits.Int(r.noiseRequestLimit, 5);
    limits.Int(r.vibrationRegulationStandard1, 5);
    // The fourth value is the point count, which the names below set anew.
    for (size_t i = 8; i < 11; ++i) points.Add(at(i));
}

int32_t LevelInterval(int32_t count) {
    return count >= 0 && count <= kMaxCountPerHour ? kLevelIntervals[count] : 0;
}

// A count outside 0 to 6 has no interval and would make the hour's
// measurements run past the schedule tables, so it is taken as no schedule.
void RefuseBadCounts(ControlRecord& r) {
    for (MeasureSchedule* s : {&r.air, &r.noise, &r.lowFrequency, &r.vibration, &r.water})
        if (s->countPerHour < 0 || s->countPerHour > kMaxCountPerHour) s->countPerHour = 0;
}

// --- writing -------------------------------------------------------------

std::string PadLeft(std::string text, size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string IntField(int32_t v) { return PadLeft(FormatInt(v), 5); }

// printf's "%0Nd": the sign, then zeros up to the width.
std::string ZeroPadded(int32_t v, size_t width) {
    std::string digits = FormatInt(v < 0 ? -static_cast<int64_t>(v) : v);
    std::string sign = v < 0 ? "-" : "";
    size_t used = sign.size() + digits.size();
    return sign + std::string(used < width ? width - used : 0, '0') + digits;
}

// printf's "% 10.3f": a blank in place of the sign of a positive value.
std::string SignedField(double v) {
    std::string text = FormatFixed(v, 3);
    if (text.front() != '-') text.insert(0, 1, ' ');
    return PadLeft(text, 10);
}

// The five-column first value of a coefficient line. One decimal was the
// old width; a coefficient that needs more keeps up to three as long as it
// fits the five columns, so a rewrite does not round it away.
std::string FirstCoefficient(double v) {
    std::string best = FormatFixed(v, 1);
    double wanted = ParseRealOr(FormatFixed(v, 3), v);
    for (int decimals = 1; decimals <= 3; ++decimals) {
        std::string text = FormatFixed(v, decimals);
        if (text.size() > 5) break;
        best = text;
        if (ParseRealOr(text, 0.0) == wanted) break;
    }
    return PadLeft(best, 5);
}

void AddLine(std::string& out, std::string value, int line) {
    if (value.size() < kValueColumns) value.append(kValueColumns - value.size(), ' ');
    out += value;
    out += ' ';
    out += Keyword(line);
    out += "\r\n";
}

std::string TextValue(std::span<const char> field) {
    return std::string(UpToNul(std::string_view(field.data(), field.size())));
}

std::string ScheduleValue(const MeasureSchedule& s) {
    return IntField(s.countPerHour) + IntField(s.startTime) + IntField(s.requiredTime);
}

std::string CoefficientValue(std::span<const double> values, bool withZero) {
    std::string text;
    if (withZero) {
        text = FirstCoefficient(0.0);
        for (double v : values) text += SignedField(v);
    } else {
        text = FirstCoefficient(values[0]);
        for (double v : values.subspan(1)) text += SignedField(v);
    }
    return text;
}

}  // namespace

std::optional<std::filesystem::path> ControlFilePath(int32_t station) {
    if (station < 1 || station > kMaxStation) return std::nullopt;
    std::string name = "CONTROL." + ZeroPadded(station, 2);
    return ResolveForWrite(JobFilePath(JobFolder::Station, name));
}

int32_t CountControlFiles() {
    // Every job counts the files of all the station numbers, most of them
    // missing, each under several spellings: the count is kept for the
    // station folder's state (a file made, removed or renamed in it changes
    // its times), taken when the folder was not changed while it was
    // counted nor in the moment before.
    struct KeptCount {
        std::filesystem::path folder;
        FolderStamp stamp;
        int32_t count = 0;
    };
    static std::mutex mutex;
    static std::optional<KeptCount> kept;
    const std::filesystem::path folder = JobFilePath(JobFolder::Station, "CONTROL.01").parent_path();
    const std::optional<FolderStamp> before = FolderStampOf(folder);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (before && kept && kept->folder == folder && kept->stamp == *before) return kept->count;
    }
    int32_t count = 0;
    for (int32_t station = 1; station <= kMaxStation; ++station)
        if (ResolveFileUnlisted(JobFilePath(JobFolder::Station, "CONTROL." + ZeroPadded(station, 2)))) ++count;
    const std::optional<FolderStamp> after = FolderStampOf(folder);
    std::lock_guard<std::mutex> lock(mutex);
    if (before && after && *before == *after && !FolderRecentlyChanged(*before))
        kept = KeptCount{folder, *before, count};
    else
        kept.reset();
    return count;
}

int32_t ReadStationControl(int32_t station, ControlRecord& out) {
    Clear(out);
    auto path = ControlFilePath(station);
    if (!path) return -2;
    std::string text;
    if (!ResolveFile(*path) || !ReadWholeFile(*path, text, kTextFileMaxBytes)) return -1;
    out.loaded = 0;
    out.stationNumber = station;
    std::vector<std::string_view> lines = SplitLines(text);

    if (static_cast<int64_t>(text.size()) < kVersion0Limit) {
        out.version = 0.0;
        ReadVersion0(out, lines);
        RefuseBadCounts(out);
        out.air.interval = out.noise.interval = out.vibration.interval = 10;
        return 0;
    }
    if (lines.empty() || lines[0].empty() || lines[0].front() != '=') {
        out.version = 1.0;
        ReadVersion1(out, lines);
        RefuseBadCounts(out);
        out.air.interval = 10;
        out.noise.interval = LevelInterval(out.noise.countPerHour);
        out.vibration.interval = LevelInterval(out.vibration.countPerHour);
        return 0;
    }
    // "=== ControlFile Ver " is 20 characters; the version follows it.
    std::string_view title = lines[0];
    out.version = title.size() > 20 ? LeadingReal(CutAtChar(title.substr(20), ' ')) : 0.0;
    ReadKeywordLines(out, std::span(lines).subspan(1));
    RefuseBadCounts(out);
    out.air.interval = out.water.interval = 10;
    out.noise.interval = LevelInterval(out.noise.countPerHour);
    out.lowFrequency.interval = LevelInterval(out.lowFrequency.countPerHour);
    out.vibration.interval = LevelInterval(out.vibration.countPerHour);
    return 0;
}

std::string FormatStationControl(const ControlRecord& r) {
    std::string out(lit::kControlFileTitle);
    out += "\r\n";
    std::string start = ZeroPadded(r.startYear, 4) + ZeroPadded(r.startMonth, 2) + ZeroPadded(r.startDay, 2) +
                        ZeroPadded(r.startHour, 2) + ZeroPadded(0, 2);
    AddLine(out, start, kStart);
    AddLine(out, TextValue(r.stationName), kStationName);
    AddLine(out, TextValue(r.shortName), kShortName);
    AddLine(out, TextValue(r.address), kAddress);
    AddLine(out, TextValue(r.telephone), kTelephone);
    AddLine(out, TextValue(r.jurisdiction), kJurisdiction);
    AddLine(out, TextValue(r.stationCode), kStationCode);
    AddLine(out, PadLeft(FormatFixed(r.calmWindSpeed, 1), 5), kCalmSpeed);
    AddLine(out, PadLeft(FormatFixed(r.waterDepth, 1), 5), kWaterDepth);
    AddLine(out, ScheduleValue(r.air), kAirSchedule);
    AddLine(out, ScheduleValue(r.water), kWaterSchedule);
    AddLine(out, ScheduleValue(r.noise), kNoiseSchedule);
    AddLine(out, ScheduleValue(r.vibration), kVibrationSchedule);
    AddLine(out, ScheduleValue(r.lowFrequency), kLowFrequencySchedule);
    AddLine(out, IntField(r.waterEnvironmentalStandard), kWaterStandard);
    AddLine(out, IntField(r.noiseEnvironmentalStandard), kNoiseStandard);
    AddLine(out, IntField(r.noiseRequestLimit), kNoiseRequestLimit);
    AddLine(out, IntField(r.noiseRegulationStandard1), kNoiseRegulation1);
    AddLine(out, IntField(r.noiseRegulationStandard2), kNoiseRegulation2);
    AddLine(out, IntField(r.noiseManagementTarget), kNoiseTarget);
    AddLine(out, IntField(r.vibrationRequestLimit), kVibrationRequestLimit);
    AddLine(out, IntField(r.vibrationRegulationStandard1), kVibrationRegulation1);
    AddLine(out, IntField(r.vibrationRegulationStandard2), kVibrationRegulation2);
    AddLine(out, IntField(r.vibrationManagementTarget), kVibrationTarget);
    AddLine(out, IntField(r.lowFrequencyManagementTarget), kLowFrequencyTarget);
    // Names beyond the point count are written empty.
    for (int i = 0; i < 3; ++i)
        AddLine(out, i < r.noisePointCount ? TextValue(r.noisePointNames[i]) : std::string(), kPointName1 + i);
    AddLine(out, CoefficientValue(r.ssCoefficients1, true), kSsCoefficients1);
    AddLine(out, CoefficientValue(r.ssCoefficients2, false), kSsCoefficients2);
    AddLine(out, CoefficientValue(r.flowCoefficients1, true), kFlowCoefficients1);
    AddLine(out, CoefficientValue(r.flowCoefficients2, false), kFlowCoefficients2);
    return out;
}

int32_t WriteStationControl(int32_t station, const ControlRecord& in) {
    auto path = ControlFilePath(station);
    if (!path) return -2;
    return WriteFileAtomically(*path, FormatStationControl(in)) ? 0 : -1;
}

}  // namespace tovrin
