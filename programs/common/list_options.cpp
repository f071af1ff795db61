// Reading and writing the list-options file.
#include "list_options.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

#include "common_texts.h"
#include "date_roll.h"
#include "default_job.h"
#include "file_utils.h"
#include "program_start.h"
#include "sequential_file.h"
#include "started_programs.h"
#include "text_codec.h"

namespace ambrix {
namespace {

constexpr char16_t kListOptName[] = u"List.opt";

// Lines 12, 13 and 14 of the file carry the filters of these meanings.
constexpr NoiseFilterIndex kFilterOfLine[3] = {kFilterPrecipitation, kFilterWindDirection, kFilterWindSpeed};

void Preset(ListOptions& r) {
    r.specialStart = -1;
    for (NoiseFilter& f : r.filters) f.lower = f.upper = -1.0;
    for (int g = 1; g <= kReportGroupCount; ++g) {
        for (int e = 1; e <= kGroupReportCount; ++e) {
            ReportSelection& s = r.Selection(g, e);
            for (int i = kSelConditionFirst; i <= kSelStationSet; ++i) s[i] = 0;
            for (int p = 0; p < kPeriodCount; ++p) s[kSelPeriodFlags + p] = 0;
        }
    }
}

bool ReadDate(SequentialReader& in, QDate& out) {
    qint16 y = 0, m = 0, d = 0;
    if (!in.ReadInt16(y) || !in.ReadInt16(m) || !in.ReadInt16(d)) return false;
    QDate date = RollDate(y, m, d);
    if (!date.isValid()) return false;
    out = date;
    return true;
}

// The values of the file in their order; false at the first fault, with
// everything before it kept.
bool ReadBody(SequentialReader& in, ListOptions& r) {
    for (int p = 0; p < kPeriodCount; ++p) {
        if (!ReadDate(in, r.periodStart[p]) || !ReadDate(in, r.periodEnd[p])) return false;
    }
    if (!in.ReadInt32(r.specialStart) || !in.ReadInt32(r.specialEnd)) return false;
    if (!in.ReadReal(r.calmSpeed)) return false;
    for (double& bound : r.windClass) {
        if (!in.ReadReal(bound)) return false;
    }
    for (NoiseFilterIndex index : kFilterOfLine) {
        NoiseFilter& f = r.filters[index];
        if (!in.ReadInt16(f.reservedA) || !in.ReadReal(f.lower) || !in.ReadReal(f.upper) ||
            !in.ReadInt16(f.reservedB)) {
            return false;
        }
    }
    if (!in.ReadInt16(r.dataKind)) return false;
    for (int g = 1; g <= kReportGroupCount; ++g) {
        ReportGroup& group = r.groups[g];
        if (!in.ReadInt16(group.closingValue) || !in.ReadInt16(group.entryCounter)) return false;
        for (int e = 1; e <= kGroupReportCount; ++e) {
            ReportSelection& s = group.reports[e];
            for (int p = 0; p < kPeriodCount; ++p) {
                if (!in.ReadInt16(s[kSelPeriodFlags + p])) return false;
            }
            if (!in.ReadInt16(s[kSelStationSet])) return false;
            for (int i = 0; i < kFileConditionValues; ++i) {
                if (!in.ReadInt16(s[kSelConditionFirst + i])) return false;
            }
        }
    }
    return true;
}

// What a whole file leaves: every report on the main window's list, no own
// sets and no texts. The per-report conditions window assigns them again.
void DropSetsAndTexts(ListOptions& r) {
    for (int g = 1; g <= kReportGroupCount; ++g) {
        for (int e = 1; e <= kGroupReportCount; ++e) r.Selection(g, e)[kSelStationSet] = 0;
    }
    r.stationSetCount = 0;
    for (StationSet& set : r.stationSets) {
        set.count = 0;
        for (int k = 0; k < kFileStationSlots; ++k) set.stations[k] = set.points[k] = 0;
    }
    r.textCount = 0;
    for (int t = 1; t <= kTextConditionCount; ++t) r.texts[t] = TextCondition{};
}

// The engine splits a text line at commas and keeps its names in a table of
// fixed width, so a text must be one quoted field of at most that width.
ListOptWriteResult CheckForEngine(const ListOptions& r) {
    if (r.stationSetCount < 0 || r.stationSetCount > kEngineOwnStationSets) {
        return ListOptWriteResult::TooManyStationSets;
    }
    if (r.textCount < 0 || r.textCount > kEngineTextConditions) return ListOptWriteResult::TooManyTexts;
    for (int t = 1; t <= r.textCount; ++t) {
        const QString& text = r.texts[t].text;
        if (text.contains(u'"') || text.contains(u',') || text.contains(u'\r') || text.contains(u'\n')) {
            return ListOptWriteResult::TextUnwritable;
        }
        auto bytes = ToCp932Strict(text);
        if (!bytes) return ListOptWriteResult::TextUnwritable;
        if (bytes->size() > kEngineTextBytes) return ListOptWriteResult::TextTooLong;
    }
    return ListOptWriteResult::Ok;
}

SequentialRecord DateRecord(const QDate& date) {
    SequentialRecord line;
    line.Int(date.year()).Int(date.month()).Int(date.day());
    return line;
}

// Lines 9 to 14: the common conditions.
constexpr int kCommonFirstLine = 8;  // from 0
constexpr int kCommonLines = 6;

std::array<SequentialRecord, kCommonLines> CommonRecords(const ListOptions& r) {
    std::array<SequentialRecord, kCommonLines> lines;
    lines[0].Int(r.specialStart).Int(r.specialEnd);
    lines[1].Real(r.calmSpeed);
    for (double bound : r.windClass) lines[2].Real(bound);
    for (int k = 0; k < 3; ++k) {
        const NoiseFilter& f = r.filters[kFilterOfLine[k]];
        lines[static_cast<size_t>(3 + k)].Int(f.reservedA).Real(f.lower).Real(f.upper).Int(f.reservedB);
    }
    return lines;
}

SequentialFile BuildFile(const ListOptions& r) {
    SequentialFile file;
    for (int p = 0; p < kPeriodCount; ++p) {
        file.Append(DateRecord(r.periodStart[p]));
        file.Append(DateRecord(r.periodEnd[p]));
    }
    for (const SequentialRecord& line : CommonRecords(r)) file.Append(line);
    file.Append(SequentialRecord().Int(r.dataKind));
    for (int g = 1; g <= kReportGroupCount; ++g) {
        const ReportGroup& group = r.groups[g];
        file.Append(SequentialRecord().Int(group.closingValue).Int(group.entryCounter));
        for (int e = 1; e <= kGroupReportCount; ++e) {
            const ReportSelection& s = group.reports[e];
            SequentialRecord flags;
            for (int p = 0; p < kPeriodCount; ++p) flags.Int(s[kSelPeriodFlags + p]);
            file.Append(flags);
            file.Append(SequentialRecord().Int(s[kSelStationSet]));
            SequentialRecord values;
            for (int i = 0; i < kFileConditionValues; ++i) values.Int(s[kSelConditionFirst + i]);
            file.Append(values);
        }
    }
    file.Append(SequentialRecord().Int(r.stationSetCount));
    for (int s = 0; s <= r.stationSetCount; ++s) {
        const StationSet& set = r.stationSets[s];
        // A station (with its measurement point) that a set names twice
        // would give its report the same column twice: it is written once,
        // at its first place. The file has five slots; a count above them
        // would send the engine to stations the file does not name.
        std::array<std::pair<qint16, qint16>, kFileStationSlots> kept{};
        int count = 0;
        const int used = std::clamp<int>(set.count, 0, kStationSetSlots);
        for (int k = 0; k < used && count < kFileStationSlots; ++k) {
            const std::pair<qint16, qint16> slot{set.stations[k], set.points[k]};
            if (std::find(kept.begin(), kept.begin() + count, slot) == kept.begin() + count) kept[count++] = slot;
        }
        SequentialRecord line;
        line.Int(count);
        for (const auto& [station, point] : kept) line.Int(station).Int(point);
        file.Append(line);
    }
    file.Append(SequentialRecord().Int(r.textCount));
    for (int t = 1; t <= r.textCount; ++t) file.Append(SequentialRecord().Int(r.texts[t].key).Text(r.texts[t].text));
    return file;
}

}  // namespace

void ListOptReadFile(ListOptions& record, const QString& path) {
    Preset(record);
    SequentialReader in;
    if (!in.Open(ResolvePath(path))) return;
    if (ReadBody(in, record)) DropSetsAndTexts(record);
}

void ListOptRead(ListOptions& record) {
    // Without a job there is no work folder, and nothing to read.
    if (CurrentJob().workFolder.isEmpty()) {
        Preset(record);
        return;
    }
    const QString work = CurrentJob().workFolder + QString::fromUtf16(kListOptName);
    if (!FileExist(work)) {
        // The program folder's copy is the master an installation provides;
        // the copy reports its own failure.
        ShellFileOperate(ResolvePath(ProgramFolder() + QString::fromUtf16(kListOptName)), work);
    }
    ListOptReadFile(record, work);
}

ListOptWriteResult ListOptWriteFile(const ListOptions& record, const QString& path) {
    ListOptWriteResult check = CheckForEngine(record);
    if (check != ListOptWriteResult::Ok) return check;
    return BuildFile(record).Save(path) ? ListOptWriteResult::Ok : ListOptWriteResult::WriteFailed;
}

ListOptWriteResult ListOptWrite(const ListOptions& record, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".." || name == u".") {
        return ListOptWriteResult::BadFileName;
    }
    if (CurrentJob().workFolder.isEmpty()) return ListOptWriteResult::WriteFailed;
    return ListOptWriteFile(record, CurrentJob().workFolder + name);
}

namespace {

// Whether a line holds exactly these fields (i an integer, r a real), as the
// writer puts them: the reader takes the file field by field, so a line of
// another shape would move every later value.
bool LineOfFields(const QByteArray& line, const char* shape) {
    SequentialReader in(line);
    for (const char* f = shape; *f != 0; ++f) {
        bool ok = false;
        if (*f == 'i') {
            qint64 value = 0;
            ok = in.ReadInt(value);
        } else {
            double value = 0.0;
            ok = in.ReadReal(value);
        }
        if (!ok) return false;
    }
    return in.AtEnd();
}

// The file's lines with their own line ends ("\r\n", "\n" or none at the end).
QList<QByteArray> LinesWithEnds(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, next - start);
        start = next;
    }
    return lines;
}

QByteArray LineEnd(const QByteArray& line) {
    if (line.endsWith("\r\n")) return "\r\n";
    if (line.endsWith('\n')) return "\n";
    return {};
}

}  // namespace

ListOptWriteResult ListOptCommonWrite(const ListOptions& record, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".." || name == u".") {
        return ListOptWriteResult::BadFileName;
    }
    if (CurrentJob().workFolder.isEmpty()) return ListOptWriteResult::WriteFailed;
    const QString path = ResolvePath(CurrentJob().workFolder + name);
    if (!FileExist(path)) return ListOptWriteFile(record, path);
    // Read through the programs' text reader first: what it refuses as a
    // text file of the job is not rewritten either.
    const std::optional<QStringList> text = ReadTextLines(path);
    QFile file(path);
    if (!text || !file.open(QIODevice::ReadOnly)) return ListOptWriteResult::WriteFailed;
    QList<QByteArray> lines = LinesWithEnds(file.readAll());
    file.close();

    constexpr std::array<const char*, kCommonFirstLine + kCommonLines> kShapes = {
        "iii", "iii", "iii", "iii", "iii", "iii", "iii", "iii", "ii", "r", "rrrrrrr", "irri", "irri", "irri"};
    if (lines.size() <= static_cast<qsizetype>(kShapes.size())) return ListOptWriteResult::NotAListFile;
    for (size_t i = 0; i < kShapes.size(); ++i) {
        QByteArray body = lines[static_cast<qsizetype>(i)];
        body.chop(LineEnd(body).size());
        if (!LineOfFields(body, kShapes[i])) return ListOptWriteResult::NotAListFile;
    }
    const std::array<SequentialRecord, kCommonLines> common = CommonRecords(record);
    for (int k = 0; k < kCommonLines; ++k) {
        QByteArray& line = lines[kCommonFirstLine + k];
        // Numbers only: the C locale's digits are the same bytes in CP932.
        line = common[static_cast<size_t>(k)].line().toLatin1() + LineEnd(line);
    }
    return SaveWholeFile(path, lines.join()) ? ListOptWriteResult::Ok : ListOptWriteResult::WriteFailed;
}

QString ListOptWriteMessage(ListOptWriteResult result) {
    switch (result) {
    case ListOptWriteResult::Ok: return {};
    case ListOptWriteResult::TooManyStationSets: return text::kListOptTooManyStationSets;
    case ListOptWriteResult::TooManyTexts: return text::kListOptTooManyTexts;
    case ListOptWriteResult::TextTooLong: return text::kListOptTextTooLong;
    case ListOptWriteResult::TextUnwritable: return text::kListOptTextUnwritable;
    case ListOptWriteResult::BadFileName:
    case ListOptWriteResult::WriteFailed: return text::kListOptWriteFailed;
    case ListOptWriteResult::NotAListFile: return text::kListOptNotAListFile;
    }
    return {};
}

}  // namespace ambrix
