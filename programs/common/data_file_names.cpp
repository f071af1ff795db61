// Month lengths and data file names.
#include "data_file_names.h"

#include <QDate>
#include <cstring>

#include "tovrin32.h"

namespace ambrix {

int MonthDaysGet(int year, int month) {
    // Month m of year y is month (y * 12 + m - 1) counted from year 0.
    const long long index = static_cast<long long>(year) * 12 + month - 1;
    const long long y = index >= 0 ? index / 12 : (index - 11) / 12;
    const int m = static_cast<int>(index - y * 12) + 1;
    if (y < -9999 || y > 9999) return 0;
    const QDate first(static_cast<int>(y), m, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

QString DataFileNameGet(int year, int month, int station, int kind) {
    char buffer[TOVRIN_FILE_NAME_SIZE];
    std::memset(buffer, ' ', sizeof buffer);
    if (!MakeDBfnameA(buffer, year, month, station, kind, 0)) return QString();
    // Names come back as UTF-8 paths, cut at their NUL.
    return QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, sizeof buffer)));
}

}  // namespace ambrix
