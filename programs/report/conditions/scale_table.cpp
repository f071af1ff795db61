/*
 * Turns the lines of one scale code in a fixed-width text table into numbered choices, each with
 * its values and a finished label. ScaleTableRead settles which file to use and hands it to
 * ScaleTableReadFile, which raises Count for each matching line before ScaleLabelSet fills the
 * slot Count names. The code alone decides which values a label shows and with how many decimals.
 */
#include "scale_table.h"

#include <QVariant>

#include "default_job.h"
#include "file_utils.h"
#include "program_start.h"
#include "sequential_file.h"
#include "started_programs.h"
#include "text_codec.h"

namespace garvel {

namespace {

constexpr char16_t kScaleTableName[] = u"Scale.tbt";
constexpr int kCodeWidth = 5;
constexpr int kFieldWidth = 10;

// A fixed-width field of a line; text that is not a number reads as 0.
double FieldValue(const QByteArray& text, int start, int width) {
    if (start >= text.size()) return 0.0;
    // Columns are counted in CP932 bytes, so the field is cut out before it is decoded.
    const QString field = ambrix::FromCp932(text.mid(start, width)).trimmed();
    return ambrix::ParseDecimal(field).value_or(0.0);
}

QString Num(float value, int decimals) { return ambrix::NumFormat(QVariant(static_cast<double>(value)), 5, decimals); }

bool InRange(qint32 code, qint32 low, qint32 high) { return code >= low && code <= high; }

}  // namespace

QString ScaleTablePath() {
    const QString folder = ambrix::CurrentJob().stationFolder;
    if (folder.isEmpty()) return {};
    return ambrix::ResolvePath(folder + QString::fromUtf16(kScaleTableName));
}

QString ScaleLabel(qint32 code, const std::array<float, 6>& v) {
    // Codes 0 to 12 show three decimals, the others one: 0.1 becomes "0.100" under code 5, and 30
    // becomes " 30.0" under code 13.
    const int d = InRange(code, 0, 12) ? 3 : 1;
    const QString gap = QStringLiteral("   ");
    const QString range = QStringLiteral(" ～  ");
    if (InRange(code, 0, 13) || code == 15 || code == 16 || code == 18 || InRange(code, 100, 112) || code == 1000 ||
        code == 1001)
        return Num(v[1], d) + gap + Num(v[2], d);
    if (code == 14 || code == 17) return Num(v[0], d) + range + Num(v[1], d);
    if (InRange(code, 200, 212) || code == 600 || code == 601) return Num(v[1], d);
    if (InRange(code, 300, 312)) return Num(v[0], d) + gap + Num(v[1], d) + gap + Num(v[2], d);
    if (InRange(code, 400, 411) || InRange(code, 500, 511) || InRange(code, 1002, 1004) || code == 1100 ||
        code == 1200)
        return Num(v[0], d) + range + Num(v[1], d) + gap + Num(v[2], d);
    if (code == 1005)
        return Num(v[0], d) + range + Num(v[1], d) + gap + Num(v[2], d) + range + Num(v[3], d) + gap + Num(v[4], d) +
               range + Num(v[5], d);
    return {};
}

void ScaleLabelSet(qint32 code, ScaleChoiceTable& table, const QByteArray& choiceText) {
    // Count must already include this choice; at 0 the values would land in choice 0.
    ScaleChoice& choice = table.Choices[static_cast<size_t>(table.Count)];
    const int fields = code == 1005 ? 6 : 3;
    for (int k = 0; k < fields; ++k)
        choice.values[static_cast<size_t>(k)] = static_cast<float>(FieldValue(choiceText, k * kFieldWidth, kFieldWidth));
    choice.label = ScaleLabel(code, choice.values);
}

bool ScaleTableReadFile(qint32 code, ScaleChoiceTable& table, const QString& path) {
    table = ScaleChoiceTable();
    if (path.isEmpty()) return false;
    const std::optional<QStringList> lines = ambrix::ReadTextLines(path);
    if (!lines) return false;
    bool inCode = false;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QByteArray line = ambrix::ToCp932(lines->at(i));
        const qint32 lineCode = static_cast<qint32>(FieldValue(line, 0, kCodeWidth));
        if (lineCode != code) {
            // The first line of another code ends the block: with codes 0, 1, 1, 2, 1 a request
            // for 1 yields two choices.
            if (inCode) break;
            continue;
        }
        inCode = true;
        // Tested before Count grows, so index 10 is the last one written; an eleventh line also
        // drops the ten already read.
        if (table.Count >= kMaxScaleChoices) {
            table = ScaleChoiceTable();
            return false;
        }
        ++table.Count;
        ScaleLabelSet(code, table, line.mid(kCodeWidth));
    }
    return true;
}

bool ScaleTableRead(qint32 code, ScaleChoiceTable& table) {
    const QString path = ScaleTablePath();
    // Without a master there is nothing to copy, and the lists say nothing.
    const QString master = ambrix::ResolvePath(ambrix::ProgramFolder() + QString::fromUtf16(kScaleTableName));
    // A station table that exists is never overwritten by the master. The copy's outcome is judged
    // by the existence test that follows.
    if (!path.isEmpty() && !ambrix::FileExist(path) && ambrix::FileExist(master)) ambrix::ShellFileOperate(master, path);
    if (path.isEmpty() || !ambrix::FileExist(path)) {
        table = ScaleChoiceTable();
        return false;
    }
    return ScaleTableReadFile(code, table, path);
}

}  // namespace garvel
