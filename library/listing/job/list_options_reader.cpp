// The engine's reading of a list-options file ("List.opt" of the report
// program, "Desp.opt" of the analysis program) into the job's OutPutList,
// ListCondition and name table. The programs' own reader and writer of the
// same file live with the programs.
#include <algorithm>
#include <span>
#include <string>

#include "job/engine_text.h"
#include "damaged_files.h"
#include "file_resolver.h"
#include "job_file.h"
#include "job/list_job.h"
#include "text_utils.h"

namespace tovrin {
namespace {

constexpr int kSettingLines = 15;
constexpr int kMaxFields = kConditionValues;

// Every field of a line as a real; missing fields read 0 and consecutive
// commas count as one separator.
struct Numbers {
    double v[kMaxFields] = {};
    int32_t Int(int i) const { return TruncToInt32(v[i]); }
};

Numbers ReadNumbers(std::string_view line, size_t n) {
    Numbers out;
    std::string_view texts[kMaxFields];
    SplitCsvLine(line, std::span(texts, n), std::span(out.v, n), n);
    return out;
}

std::optional<std::filesystem::path> ListOptionsFile() {
    const ListJobState& job = ListJob();
    if (job.listOptPath) return ResolveFile(*job.listOptPath);
    return ResolveFile(JobFilePath(JobFolder::Work, "list.opt"));
}

// Section 1: the first 15 lines that count (comments and blank lines do not).
void ReadSettings(LineReader& reader, OutPutList& list, ListCondition& condition) {
    std::string line;
    int count = 0;
    while (count < kSettingLines && reader.ReadLine(line)) {
        if (!CutToSignificant(line)) continue;
        ++count;
        if (count <= 8) {
            Numbers n = ReadNumbers(line, 3);
            list.periods[count - 1] = {n.Int(0), n.Int(1), n.Int(2), 0, 0};
        } else if (count == 9) {
            Numbers n = ReadNumbers(line, 2);
            condition.hourWindow[0] = n.Int(0);
            condition.hourWindow[1] = n.Int(1);
        } else if (count == 10) {
            condition.calmSpeed = ReadNumbers(line, 1).v[0];
        } else if (count == 11) {
            Numbers n = ReadNumbers(line, 7);
            std::copy_n(n.v, 7, condition.speedClasses);
        } else if (count <= 14) {
            // Lines 12, 13, 14 hold precipitation, wind direction and wind
            // speed, the reverse of the filter block's order.
            static constexpr int kSlotOfLine[3] = {kFilterPrecipitation, kFilterWindDirection, kFilterWindSpeed};
            Numbers n = ReadNumbers(line, 4);
            double* range = condition.filter.range[kSlotOfLine[count - 12]];
            range[0] = n.v[1];
            range[1] = n.v[2];
        } else {
            list.dataKind = ReadNumbers(line, 1).Int(0);
        }
    }
}

// Section 2: per group a group line and 30 entry blocks of three lines, whatever
// the entry count. Every line counts; the file may end anywhere here.
void ReadGroups(LineReader& reader, OutPutList& list, ListCondition& condition) {
    std::string line;
    for (int g = 0; g < kReportGroups; ++g) {
        if (!reader.ReadLine(line)) return;
        Numbers head = ReadNumbers(line, 2);
        int32_t category = head.Int(0);
        list.groupValues[g] = category;
        // The report program writes its next-entry counter here, one above the
        // number of reports: 31 for a full menu. A group whose category has no
        // letter in "ANCVSWE" runs no report.
        bool known = category >= 0 && category < kCategoryCount;
        list.entryCounts[g] = known ? std::clamp(head.Int(1), 0, kGroupEntries) : 0;
        for (int e = 0; e < kGroupEntries; ++e) {
            int k = kGroupEntries * g + e;
            if (!reader.ReadLine(line)) return;
            Numbers flags = ReadNumbers(line, kPeriodTypes);
            for (int r = 0; r < kPeriodTypes; ++r) list.entries[k].run[r] = flags.Int(r);
            if (!reader.ReadLine(line)) return;
            // Kept as the 16-bit value the conditions window stores.
            condition.blocks[k].stationSet = static_cast<int16_t>(ReadNumbers(line, 1).Int(0));
            if (!reader.ReadLine(line)) return;
            Numbers values = ReadNumbers(line, kConditionValues);
            for (int i = 0; i < kConditionValues; ++i) condition.blocks[k].values[i] = values.Int(i);
        }
    }
}

// Section 3: the station-set count n, then sets 0 to n. The engine holds ten
// sets: the lines of further sets are passed over, so the names still start
// at their own line.
bool ReadStationSets(LineReader& reader, OutPutList& list) {
    std::string line;
    if (!reader.ReadLine(line)) return false;
    int64_t announced = static_cast<int64_t>(ReadNumbers(line, 1).Int(0)) + 1;
    list.stationSetCount = static_cast<int32_t>(std::clamp<int64_t>(announced, 0, kStationSets));
    for (int64_t s = 0; s < announced; ++s) {
        if (!reader.ReadLine(line)) break;
        if (s >= kStationSets) continue;
        Numbers n = ReadNumbers(line, 1 + 2 * kSetStations);
        StationSet& set = list.sets[s];
        set.count = static_cast<int16_t>(std::clamp(n.Int(0), 0, kSetStations));
        for (int c = 0; c < kSetStations; ++c) {
            int32_t place = n.Int(1 + 2 * c);
            int32_t point = n.Int(2 + 2 * c);
            set.station[c] = place >= 0 && place < kStationArraySize ? place : -1;
            set.point[c] = point >= 0 && point < kNoisePoints ? point : 0;
        }
    }
    return true;
}

// Section 4: the name count, then lines of a key and a quoted name. The name is
// the rest of the line after the key, so a comma inside the quotes stays.
bool ReadNames(LineReader& reader) {
    std::string line;
    if (!reader.ReadLine(line)) return false;
    int32_t count = ReadNumbers(line, 1).Int(0);
    NameTable& table = *ListJob().names;
    for (int32_t i = 0; i < std::min(count, kColumnNames); ++i) {
        if (!reader.ReadLine(line)) break;
        std::string_view text = StripLineEnd(line);
        size_t comma = text.find(',');
        std::string_view name;
        if (comma != std::string_view::npos) {
            name = text.substr(comma + 1);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
            name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view();
        }
        CopyToField(table.names[i], name);
    }
    return true;
}

}  // namespace

int32_t ReadListOption(OutPutList& list, ListCondition& condition) {
    std::optional<std::filesystem::path> file = ListOptionsFile();
    if (!file) return 32;
    LineReader reader(*file);
    if (!reader.IsOpen()) return 32;
    CheckTextFile(*file);
    if (!ListJob().names) ListJob().names.emplace();
    ReadSettings(reader, list, condition);
    ReadGroups(reader, list, condition);
    // The file is there but ends early: it is damaged, not missing.
    if (!ReadStationSets(reader, list)) {
        NoticeDamagedFile(*file, "ends before its station sets; no report was run");
        return kListOptionsDamaged;
    }
    if (!ReadNames(reader)) {
        NoticeDamagedFile(*file, "ends before its names; no report was run");
        return kListOptionsDamaged;
    }
    return 0;
}

}  // namespace tovrin
