// The sample stations' files, written through the library.
#include "sample_writer.h"

#include <vector>

#include "monthly_file.h"
#include "tovrin32.h"

namespace sample {

namespace {

// Carries an hourly series held in memory into monthly data files in two passes, each walking the
// months in order and stopping at the first failure. The preliminary pass creates the first
// month's file, then for each month reads the header to learn the file's column order and writes
// one record per hour. The confirmed pass writes no values itself but has the library copy them,
// so the preliminary pass must run first.
DataKey MonthKey(int32_t station, int32_t kind, int32_t year, int32_t month) {
    DataKey key{};
    key.station = static_cast<int16_t>(station);
    key.kind = static_cast<int16_t>(kind);
    key.startYear = static_cast<int16_t>(year);
    key.startMonth = static_cast<int16_t>(month);
    key.startDay = 1;
    key.endYear = key.startYear;
    key.endMonth = key.startMonth;
    key.endDay = static_cast<int16_t>(DaysInMonth(year, month));
    return key;
}

// Returning false lets a caller set the message and leave in one statement; with a null error the
// text is dropped but the failure still counts.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string MonthText(int32_t station, int32_t year, int32_t month) {
    return "station " + std::to_string(station) + ", " + std::to_string(year) + "-" + std::to_string(month);
}

// The count comes from months(), so 3 months from 2003-11 visit 2003-11, 2003-12 and 2004-1. A
// count of zero or less visits nothing and returns true.
template <class F>
bool ForEachMonth(const StationSeries& series, F f) {
    int32_t year = series.first().year, month = series.first().month;
    for (int32_t i = 0; i < series.months(); ++i) {
        if (!f(year, month)) return false;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

}  // namespace

bool WritePreliminary(const StationSeries& series, std::string* error) {
    const Date first = series.first();
    // The first month's file carries the station's own items; the library
    // gives every later month the list of the month before.
    auto name = tovrin::DataFileName(first.year, first.month, series.station(), tovrin::kKindPreliminary, false);
    if (!name) return Fail(error, MonthText(series.station(), first.year, first.month) + ": no file name");
    const auto& codes = series.codes();
    if (tovrin::CreateDataFile(*name, static_cast<int32_t>(codes.size()), codes.data()) != 0)
        return Fail(error, "cannot create " + name->string());

    std::vector<int16_t> fileCodes(1000), record;
    std::vector<int32_t> columnOf;  // series column of each file column, -1 for none
    // Runs on across months without a reset, to match the series' positions: from a January start,
    // 1 February has dayIndex 31 and its hour 0 is position 744.
    int32_t dayIndex = 0;
    return ForEachMonth(series, [&](int32_t year, int32_t month) {
        DataKey key = MonthKey(series.station(), tovrin::kKindPreliminary, year, month);
        char path[TOVRIN_FILE_NAME_SIZE];
        int16_t count = 0;
        // The name call has to come first, as it can make the month's file whose header is read
        // next; path itself is not used again.
        if (!MakeDBfnameA(path, year, month, series.station(), tovrin::kKindPreliminary, 1) ||
            ReadDBHeadA(fileCodes.data(), &count, &key) != 0)
            return Fail(error, MonthText(series.station(), year, month) + ": no preliminary file");
        columnOf.assign(static_cast<size_t>(count), -1);
        // Matching by code keeps each value in its column even if the file lists its items in
        // another order; a code the series lacks is written as kMissing.
        for (int16_t i = 0; i < count; ++i)
            columnOf[static_cast<size_t>(i)] = series.Column(fileCodes[static_cast<size_t>(i)]);
        record.assign(static_cast<size_t>(count), kMissing);
        for (int32_t day = 1; day <= DaysInMonth(year, month); ++day, ++dayIndex) {
            key.startDay = static_cast<int16_t>(day);
            for (int32_t hour = 0; hour < 24; ++hour) {
                for (size_t i = 0; i < record.size(); ++i)
                    record[i] = columnOf[i] < 0 ? kMissing : series.Value(columnOf[i], dayIndex * 24 + hour);
                const int32_t r = WriteDBRecA(record.data(), &key, hour);
                if (r != 0)
                    return Fail(error, MonthText(series.station(), year, month) + ", day " + std::to_string(day) +
                                           ": WriteDBRecA gave " + std::to_string(r));
            }
        }
        return true;
    });
}

bool CopyConfirmed(const StationSeries& series, std::string* error) {
    return ForEachMonth(series, [&](int32_t year, int32_t m) {
        char name[TOVRIN_FILE_NAME_SIZE];
        if (!MakeDBfnameA(name, year, m, series.station(), tovrin::kKindConfirmed, 1))
            return Fail(error, MonthText(series.station(), year, m) + ": no confirmed file made");
        return true;
    });
}

}  // namespace sample
