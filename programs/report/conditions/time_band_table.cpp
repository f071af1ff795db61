// Reading and writing "Time.tbt".
#include "time_band_table.h"

#include <QLineEdit>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "default_job.h"
#include "file_utils.h"
#include "program_start.h"
#include "sequential_file.h"
#include "started_programs.h"
#include "text_codec.h"

namespace garvel {
namespace {

constexpr char16_t kTimeTableName[] = u"Time.tbt";
constexpr char16_t kTitle[] = u"== Time Table Ver2.0 ==";

// Gives no value for a number that does not fit 16 bits, which lets the caller report damage
// instead of storing a wrapped number.
std::optional<qint16> ToInt16(double value) {
    // NaN would pass both range comparisons below, and converting it to an integer is undefined.
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.6 becomes
    // 32768 and is refused.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

// A header field: the characters at 0-based position from, length long; a
// blank or non-numeric field reads as 0.
std::optional<qint16> HeaderField(const QString& line, int from, int length) {
    return ToInt16(ambrix::ValueConv(line.mid(from, length), 0).toDouble());
}

// A band line: two whole numbers joined by a comma, nothing else.
bool ReadBandLine(const QString& line, qint16& first, qint16& second) {
    ambrix::SequentialReader in(ambrix::ToCp932(line));
    if (!in.ReadInt16(first) || !in.ReadInt16(second)) return false;
    return in.AtEnd();
}

// These kinds hold one band line per month, each for its own element; in the other kinds all lines
// of a block describe a single element.
bool IsMonthKind(QChar kind) { return kind == u'A' || kind == u'C' || kind == u'W'; }

// Stores band b (1-based) of a block of count bands into the element.
void StoreBand(QChar kind, TimeBandRecord& e, int b, int count, qint16 first, qint16 second) {
    if (IsMonthKind(kind)) {
        e.DayStart = first;
        e.NightStart = second;
        return;
    }
    // The second number of a level block's line is the next band's start,
    // which the next line holds again.
    if (count == 4) {
        // Line b picks the field, so the lines must come in the order morning, day, evening,
        // night. The count of 4 keeps b - 1 within the four pointers.
        qint16* const order[4] = {&e.MorningStart, &e.DayStart, &e.EveningStart, &e.NightStart};
        *order[b - 1] = first;
    } else if (b == 1) {
        e.DayStart = first;
    } else {
        // Each line after the first overwrites this, so with three bands the third line's hour
        // remains; with one band the old night start stays.
        e.NightStart = first;
    }
}

QString Field(qint16 value, int width) { return ambrix::NumFormat(QVariant(int(value)), width, 0); }

QString BandLine(qint16 first, qint16 second) { return Field(first, 4) + u',' + Field(second, 4); }

// The header comes from month 1 alone, but twelve lines are written whatever its BandCount says.
// TimeTableRead takes as many lines as the header announces, so BandCount has to be 12 for the
// block to read back whole.
void MonthBlock(QStringList& out, QChar kind, const std::array<TimeBandRecord, 13>& months) {
    const TimeBandRecord& head = months[1];
    out << QString(kind) + Field(head.SectionCode, 2) + Field(head.BandCount, 4) + Field(head.BandType, 5);
    for (int m = 1; m <= 12; ++m) out << BandLine(months[m].DayStart, months[m].NightStart);
}

QString LevelHeader(QChar kind, const TimeBandRecord& e) {
    // After the kind letter, the widths 2, 4 and 5 put the fields at positions 1, 3 and 7, where
    // TimeTableRead cuts them out. Code 2, count 4 and type 1 under kind N give "N 2   4    1".
    // Changing a width here means changing the reader too.
    return QString(kind) + Field(e.SectionCode, 2) + Field(e.BandCount, 4) + Field(e.BandType, 5);
}

// Each line pairs a band's start with the next band's start, and the last wraps round to the
// first: day 6 and night 22 give "   6,  22" and then "  22,   6".
void TwoBands(QStringList& out, const TimeBandRecord& e) {
    out << BandLine(e.DayStart, e.NightStart) << BandLine(e.NightStart, e.DayStart);
}

void FourBands(QStringList& out, const TimeBandRecord& e) {
    out << BandLine(e.MorningStart, e.DayStart) << BandLine(e.DayStart, e.EveningStart)
        << BandLine(e.EveningStart, e.NightStart) << BandLine(e.NightStart, e.MorningStart);
}

}  // namespace

QString TimeTablePath() {
    const QString folder = ambrix::CurrentJob().stationFolder;
    if (folder.isEmpty()) return {};
    return ambrix::ResolvePath(folder + QString::fromUtf16(kTimeTableName));
}

// Scans the whole file for one kind and stores lines as it goes, so a Damaged result can leave the
// array partly updated. The array's size sets which elements a block may address.
TableReadResult TimeTableRead(QChar kind, std::span<TimeBandRecord> array) {
    const QString path = TimeTablePath();
    if (path.isEmpty()) return TableReadResult::Missing;
    if (!ambrix::FileExist(path)) {
        // An installation's master; the copy says so itself when it fails.
        ambrix::ShellFileOperate(ambrix::ResolvePath(ambrix::ProgramFolder() + QString::fromUtf16(kTimeTableName)),
                                 path);
    }
    const std::optional<QStringList> lines = ambrix::ReadTextLines(ambrix::ResolvePath(path));
    if (!lines) return TableReadResult::Missing;

    // Line 1 is the title, whatever it holds.
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QString& header = lines->at(i);
        // Blocks of other kinds are passed over line by line with this same test, since their band
        // lines start with a blank or a digit and not with a kind letter.
        if (header.isEmpty() || header[0] != kind) continue;
        const std::optional<qint16> code = HeaderField(header, 1, 2);
        const std::optional<qint16> count = HeaderField(header, 3, 4);
        const std::optional<qint16> type = HeaderField(header, 7, 5);
        if (!code || !count || !type) return TableReadResult::Damaged;
        // The inner loop advances the outer index, so band lines are consumed with their header
        // and the scan resumes after the block. A count of 0 or less stores nothing and is not an
        // error.
        for (int b = 1; b <= *count; ++b) {
            if (++i >= lines->size()) return TableReadResult::Damaged;
            qint16 first = 0, second = 0;
            if (!ReadBandLine(lines->at(i), first, second)) return TableReadResult::Damaged;
            const qsizetype element = IsMonthKind(kind) ? b : qsizetype{*code} + 1;
            // A thirteenth month line stops here after twelve were stored, and so does a block "S
            // 2", whose element 3 lies outside the three sonic elements.
            if (element < 0 || element >= static_cast<qsizetype>(array.size())) return TableReadResult::Damaged;
            TimeBandRecord& e = array[static_cast<size_t>(element)];
            StoreBand(kind, e, b, *count, first, second);
            e.SectionCode = *code;
            e.BandCount = *count;
            e.BandType = *type;
        }
    }
    return TableReadResult::Complete;
}

// Reads the file once per kind. A damaged kind does not keep the later ones from being read, but
// the first failure is the result returned.
TableReadResult TimeTablesRead(TimeBandTables& tables) {
    const std::pair<QChar, std::span<TimeBandRecord>> kinds[] = {
        {u'A', tables.AirBands},   {u'C', tables.WeatherBands},   {u'N', tables.NoiseBands},
        {u'S', tables.SonicBands}, {u'V', tables.VibrationBands},
    };
    TableReadResult result = TableReadResult::Complete;
    for (const auto& [kind, array] : kinds) {
        const TableReadResult r = TimeTableRead(kind, array);
        if (result == TableReadResult::Complete) result = r;
        // Without a file there is nothing for the other kinds either.
        if (r == TableReadResult::Missing) break;
    }
    // Set anew on each call, so a failed reading also withdraws the permission to write that an
    // earlier good one gave.
    tables.readWhole = result == TableReadResult::Complete;
    return result;
}

// The number of lines in each block is fixed by the helper called, not by BandCount, so the two
// must agree for the reader to find the next header. Elements not named here, such as noise
// element 2, do not reach the file.
QByteArray TimeTableBytes(const TimeBandTables& t) {
    QStringList out{QString::fromUtf16(kTitle)};
    MonthBlock(out, u'A', t.AirBands);
    MonthBlock(out, u'C', t.WeatherBands);
    // Both noise headers carry element 1: "N 1" is saved as "N 0" is.
    const TimeBandRecord& n1 = t.NoiseBands[1];
    // The code is spelled out because element 1 has only one SectionCode, while two headers are
    // made from it.
    out << QStringLiteral("N 0") + Field(n1.BandCount, 4) + Field(n1.BandType, 5);
    TwoBands(out, n1);
    out << QStringLiteral("N 1") + Field(n1.BandCount, 4) + Field(n1.BandType, 5);
    TwoBands(out, n1);
    out << LevelHeader(u'N', t.NoiseBands[3]);
    FourBands(out, t.NoiseBands[3]);
    out << LevelHeader(u'N', t.NoiseBands[4]);
    FourBands(out, t.NoiseBands[4]);
    out << LevelHeader(u'N', t.NoiseBands[5]);
    TwoBands(out, t.NoiseBands[5]);
    out << LevelHeader(u'S', t.SonicBands[2]);
    FourBands(out, t.SonicBands[2]);
    out << LevelHeader(u'V', t.VibrationBands[2]);
    TwoBands(out, t.VibrationBands[2]);
    out << LevelHeader(u'V', t.VibrationBands[3]);
    FourBands(out, t.VibrationBands[3]);
    out << LevelHeader(u'V', t.VibrationBands[4]);
    TwoBands(out, t.VibrationBands[4]);
    out << LevelHeader(u'V', t.VibrationBands[5]);
    TwoBands(out, t.VibrationBands[5]);
    return ambrix::ToCp932(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TableWriteResult TimeTableWrite(const TimeBandTables& tables) {
    // Tables that were never read are refused as well, because readWhole starts out false.
    if (!tables.readWhole) return TableWriteResult::Refused;
    const QString path = TimeTablePath();
    if (path.isEmpty()) return TableWriteResult::Failed;
    return ambrix::SaveWholeFile(path, TimeTableBytes(tables)) ? TableWriteResult::Written : TableWriteResult::Failed;
}

void cmbMonth_Click(int index, int listIndex, const TimeBandTables& tables, const std::array<QLineEdit*, 4>& txtTime) {
    // List entries count from 0 and months from 1. An index of -1, which Qt lists use for no
    // selection, becomes month 0 and is turned away below.
    const int m = listIndex + 1;
    if (m < 1 || m > 12 || (index != 0 && index != 1)) return;
    const TimeBandRecord& e = index == 0 ? tables.AirBands[m] : tables.WeatherBands[m];
    QLineEdit* const day = txtTime[static_cast<size_t>(2 * index)];
    QLineEdit* const night = txtTime[static_cast<size_t>(2 * index + 1)];
    // Either field may be null, and the other is still filled.
    if (day) day->setText(QString::number(e.DayStart));
    if (night) night->setText(QString::number(e.NightStart));
}

}  // namespace garvel
