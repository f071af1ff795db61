// Reading a report's definition file into the report control record.
#include "report_control.h"

#include <cmath>
#include <limits>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"

namespace garvel {
namespace {

enum class Section { None, A, D, B, C, I, M, Ignored };

// The marker of a section: its first three characters exactly.
Section MarkerOf(const QString& line) {
    if (line.size() < 3 || line[0] != u'*' || line[1] != u' ') return Section::None;
    switch (line[2].unicode()) {
    case u'A': return Section::A;
    case u'D': return Section::D;
    case u'B': return Section::B;
    case u'C': return Section::C;
    case u'I': return Section::I;
    case u'M': return Section::M;
    case u'F':
    case u'U':
    case u'L': return Section::Ignored;
    default: return Section::None;
    }
}

// Columns first to last (1-based, inclusive); what the line does not reach
// is empty.
QString Columns(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// A number field: blank or not a number reads as 0; decimals round to the
// nearest integer, halves to the even one.
qint32 NumberAt(const QString& line, int first, int last) {
    bool ok = false;
    const double v = Columns(line, first, last).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

// A caption in double quotes: without its surrounding blanks and its first
// and last character; fewer than three characters make no caption.
QString Caption(const QString& field) {
    const QString t = field.trimmed();
    return t.size() < 3 ? QString() : t.mid(1, t.size() - 2);
}

QString CaptionFrom(const QString& line, int first) { return Caption(line.mid(first - 1)); }

// The fields of a list line from column 14: field k runs from the current
// position to the next comma, the last one to the end of the line; a count
// beyond the fields on the line starts again at the line's beginning.
QStringList ListFields(const QString& line, int count) {
    QStringList fields;
    qsizetype pos = 13;
    for (int k = 0; k < count; ++k) {
        if (pos > line.size()) pos = 0;
        const qsizetype comma = line.indexOf(u',', pos);
        if (comma < 0) {
            fields << line.mid(pos);
            pos = 0;
        } else {
            fields << line.mid(pos, comma - pos);
            pos = comma + 1;
        }
    }
    return fields;
}

float RealOf(const QString& field) {
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

// Cuts the comment ("//" to the end of the line); the blanks before it stay.
QString WithoutComment(const QString& line) {
    const qsizetype at = line.indexOf(QStringLiteral("//"));
    return at < 0 ? line : line.left(at);
}

}  // namespace

QString ReportControlRecord::TextAt(int list, int j) const {
    if (list < 0 || list > kControlRows) return QString();
    const ControlTextList& l = TextLists[list];
    return j >= 0 && j < l.Count && j < l.Texts.size() ? l.Texts[j] : QString();
}

ReportControlRecord& ReportControl() {
    static ReportControlRecord record;
    return record;
}

bool ReportControlReadFile(const QString& path, ReportControlRecord& r) {
    r.WindowFound = 0;
    r.FrameLast = 0;
    r.PlaceLast = 0;
    r.ItemLast = -1;
    r.LabelLast = -1;
    r.TextListLast = 0;
    r.ValueListLast = 0;

    const std::optional<QStringList> lines = ambrix::ReadTextLines(path);
    if (!lines) return false;
    Section section = Section::None;
    int counter = 0;
    for (const QString& raw : *lines) {
        const QString line = WithoutComment(raw);
        if (line.isEmpty()) continue;
        if (line == QStringLiteral("*")) break;
        if (const Section marker = MarkerOf(line); marker != Section::None) {
            section = marker;
            counter = 0;
            continue;
        }
        const int k = counter++;
        switch (section) {
        case Section::A: {
            const qint32 row = NumberAt(line, 1, 5);
            if (row < 0 || row > kControlFrameRows) return false;
            ControlFrameRow& f = r.Frames[row];
            f.Caption = CaptionFrom(line, 26);
            f.Top = NumberAt(line, 6, 10);
            f.Left = NumberAt(line, 11, 15);
            f.Width = NumberAt(line, 16, 20);
            f.Height = NumberAt(line, 21, 25);
            if (row == 0) {
                r.WindowFound = 1;
                r.WindowTitle = f.Caption;
                r.WindowLeft = f.Left;
                r.WindowTop = f.Top;
                r.WindowWidth = f.Width;
                r.WindowHeight = f.Height;
            }
            r.FrameLast = k;
            break;
        }
        case Section::D: {
            if (k > kControlRows) return false;
            ControlLabelRow& l = r.Labels[k];
            l.Caption = CaptionFrom(line, 31);
            l.Left = NumberAt(line, 6, 10);
            l.Top = NumberAt(line, 11, 15);
            l.Frame = static_cast<qint16>(NumberAt(line, 26, 30));
            r.LabelLast = k;
            break;
        }
        case Section::B: {
            const qint32 row = NumberAt(line, 1, 5);
            if (row < 0 || row > kControlRows) return false;
            ControlPlaceRow& p = r.Places[row];
            p.Frame = static_cast<qint16>(NumberAt(line, 26, 30));
            p.Left = NumberAt(line, 6, 10);
            p.Top = NumberAt(line, 11, 15);
            p.Width = NumberAt(line, 16, 20);
            p.Height = NumberAt(line, 21, 25);
            r.PlaceLast = k;
            break;
        }
        case Section::C: {
            if (k > kControlRows) return false;
            ControlItemRow& i = r.Items[k];
            i.FirstPlace = NumberAt(line, 1, 2);
            i.Kind = static_cast<qint16>(NumberAt(line, 12, 14));
            i.Mode = static_cast<qint16>(NumberAt(line, 15, 17));
            i.Count = NumberAt(line, 18, 20);
            i.Limit = NumberAt(line, 21, 23);
            i.Spare = NumberAt(line, 24, 26);
            i.TextList = NumberAt(line, 27, 29);
            r.ItemLast = k;
            break;
        }
        case Section::I:
        case Section::M: {
            const qint32 row = NumberAt(line, 1, 2);
            const qint32 n = NumberAt(line, 3, 7);
            if (row < 0 || row > kControlRows || n < 0) return false;
            const QStringList fields = ListFields(line, n);
            if (section == Section::I) {
                ControlValueList& v = r.ValueLists[row];
                v.Count = n;
                v.Values.assign(static_cast<size_t>(n) + 1, 0.0f);
                for (int f = 0; f < n; ++f) v.Values[static_cast<size_t>(f)] = RealOf(fields[f]);
                r.ValueListLast = k;
            } else {
                ControlTextList& t = r.TextLists[row];
                t.Count = n;
                t.Texts.clear();
                for (int f = 0; f < n; ++f) t.Texts << Caption(fields[f]);
                t.Texts << QString();
                r.TextListLast = k;
            }
            break;
        }
        case Section::None:
        case Section::Ignored:
            break;
        }
    }
    return true;
}

bool ReportControlRead(const QString& baseName) {
    const QString folder = ambrix::CurrentJob().menuFolder;
    // A name taken from a menu file is a bare file name.
    if (folder.isEmpty() || baseName.isEmpty() || baseName.contains(u'/') || baseName.contains(u'\\') ||
        baseName.contains(QStringLiteral("..")))
        return false;
    return ReportControlReadFile(ambrix::ResolvePath(folder + baseName + QStringLiteral(".SCW")), ReportControl());
}

}  // namespace garvel
