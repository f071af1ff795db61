// ListColumn: the request record of one report column and of every data
// call. The library keeps one of its own (the shared request, into which
// every export with a DataKey copies its key); the listing engine fills its
// own columns. No file or caller outside the library sees this record, so
// its layout is ordinary C++.
#pragma once

#include <cstdint>

#include "tovrin32.h"

namespace tovrin {

struct ControlRecord;
// Records of the listing engine, defined with the engine.
struct SelectionAxis;
struct LoopLevel;
struct WeatherFilter;
struct FmtArea;

struct DatePoint {
    int32_t year = 0, month = 0, day = 0, hour = 0, fifth = 0;
    bool operator==(const DatePoint&) const = default;
};

// Calendar order of two dates, hours ignored: the period walks of the
// engine stop at their end date and refuse a period that ends before it
// starts.
inline bool SameDay(const DatePoint& a, const DatePoint& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
inline bool DayAfter(const DatePoint& a, const DatePoint& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

struct ListColumn {
    SelectionAxis* selectionAxes = nullptr;  // the report's selection axes 0 to 9
    LoopLevel* loopLevels = nullptr;         // the report's loop levels 0 to 9
    // The page layout's names: layout index i of a layout section is
    // layoutNames[i], for i below layoutNameCount.
    const char* const* layoutNames = nullptr;
    int32_t layoutNameCount = 0;
    const char* columnName = nullptr;
    ControlRecord* control = nullptr;
    int32_t columnCount = 0;
    int32_t station = 0;  // 0 or negative: a column without station
    int32_t category = 0;
    int32_t periodType = 0;
    int32_t kind = 0;
    int32_t axisCode = 0;  // value-axis code, or the wind-rose parameter
    int32_t engineWord1 = 0;
    int32_t powerFlag = 0;  // 1 for a Leq item (item % 100 == 38)
    int32_t engineWord2 = 0;
    int32_t clipFlag = 0;  // skip hours before the start hour and after the end hour
    int32_t block = 0;     // road.tbt sub-block last loaded
    int32_t section = 0;   // tables' section (time.tbt section = section + 1)
    int32_t noiseClass[2] = {};
    int32_t lowFrequencyClass[2] = {};
    int32_t vibrationClass[2] = {};
    int32_t waterClass = 0;
    int32_t engineWord3 = 0;
    int32_t count = 0;           // time bands, then values of a road.tbt row
    int32_t bandPairs[5][2] = {};  // (start, end); the pair after the last band is the window
    int32_t rowCount = 0;
    int32_t limitPairs[5][2] = {};  // -999 = no limit
    int32_t noiseWindow[2] = {};
    double* classScale = nullptr;  // class base and class width
    int32_t engineWord4 = 0;
    int32_t* bandStarts = nullptr;  // categories A, C and W: one band per month
    int32_t* bandEnds = nullptr;
    int32_t bandCapacity = 12;  // entries each band array holds; bounds their band count
    int32_t noiseGroup = 0;
    int32_t engineWord5 = 0;
    int32_t currentItem = 0;
    int32_t itemCount = 0;
    int32_t* itemList = nullptr;  // -1 ends it
    void* axisTable = nullptr;    // value-axis records or wind-rose windows
    WeatherFilter* weatherFilter = nullptr;
    double* speedClasses = nullptr;  // seven wind-speed class bounds
    double calmSpeed = 0.0;
    DatePoint start;
    DatePoint end;
    int32_t engineWords6[4] = {};
    FmtArea* areaArray = nullptr;
    int32_t engineWord7 = 0;
    int32_t areaReset = 0;
    int32_t cellReset = 0;
    int32_t engineWords8[2] = {};
    // The report's two work areas of integers, for the page builders.
    int32_t* workAreas[2] = {};
    int32_t workAreaSize = 0;
};

// Copies key fields 0-3 into station, category, period type and kind and
// fields 4-13 into the start and end dates, each widened with its sign. Every
// field is written, so nothing of an earlier key survives.
ListColumn* CopyDataKey(ListColumn* request, const DataKey* key);

}  // namespace tovrin
