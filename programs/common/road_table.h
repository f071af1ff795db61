// One block of the standard-value table "Road.tbt" of the work folder, as
// the conditions windows list it: the row count, the block's second value
// and the names of its rows. The library reads the same table for the
// limits themselves.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace ambrix {

// Finds, after the first line, the first line whose first character is kind
// and whose characters 3 and 4 read as the number code; the next line gives
// the row count (characters 2 to 5) and the second value (characters 7 to
// 10); names becomes entries 0 to count, entry i (1 to count) the name of
// row i, read as the fifth of five comma-separated fields (four numbers,
// then the quoted name). A missing or empty file, or no matching block,
// leaves count, second and names as they were. A file fault ends the reading
// silently with what was read. Returns 0.
int RoadTableRead(QChar kind, qint16 code, qint16& count, qint16& second, QStringList& names);
int RoadTableReadFile(const QString& path, QChar kind, qint16 code, qint16& count, qint16& second,
                      QStringList& names);

}  // namespace ambrix
