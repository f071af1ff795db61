// Reading one block of "Road.tbt".
#include "road_table.h"

#include <algorithm>
#include <cmath>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

constexpr char16_t kRoadTableName[] = u"Road.tbt";

// The number that the characters from 1-based position from, length long,
// read as; 0 when they do not.
qint64 NumberAt(const QString& line, int from, int length) {
    const double v = LeadingValue(QStringView(line).mid(from - 1, length));
    return std::isfinite(v) ? static_cast<qint64>(std::trunc(v)) : 0;
}

}  // namespace

int RoadTableReadFile(const QString& path, QChar kind, qint16 code, qint16& count, qint16& second,
                      QStringList& names) {
    SequentialReader in;
    if (!in.Open(ResolvePath(path)) || in.AtEnd()) return 0;
    QString line;
    if (!in.ReadLine(line)) return 0;
    for (;;) {
        if (!in.ReadLine(line)) return 0;
        if (!line.isEmpty() && line[0] == kind && NumberAt(line, 3, 2) == code) break;
    }
    if (!in.ReadLine(line)) return 0;
    // Four-character fields cannot leave the 16-bit range but for a sign;
    // a negative count lists no rows.
    count = static_cast<qint16>(std::clamp<qint64>(NumberAt(line, 2, 4), 0, 9999));
    second = static_cast<qint16>(std::clamp<qint64>(NumberAt(line, 7, 4), -999, 9999));
    names = QStringList(count + 1);
    for (int i = 1; i <= count; ++i) {
        double unused = 0.0;
        for (int f = 0; f < 4; ++f) {
            if (!in.ReadReal(unused)) return 0;
        }
        if (!in.ReadText(names[i])) return 0;
    }
    return 0;
}

int RoadTableRead(QChar kind, qint16 code, qint16& count, qint16& second, QStringList& names) {
    if (CurrentJob().workFolder.isEmpty()) return 0;
    return RoadTableReadFile(CurrentJob().workFolder + QString::fromUtf16(kRoadTableName), kind, code, count,
                             second, names);
}

}  // namespace ambrix
