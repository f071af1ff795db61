// The library's in-memory copy of one station control file. The reader and
// writer of "CONTROL.nn" live with the station functions; this header only
// fixes the record so that every part of the library reads one shape.
#pragma once

#include <cstdint>

namespace tovrin {

// How often one item class is measured: count per hour (0 to 6), start time,
// required time, and the interval in minutes derived from the count.
struct MeasureSchedule {
    int32_t countPerHour = 0;
    int32_t startTime = 0;
    int32_t requiredTime = 0;
    int32_t interval = 0;
};

struct ControlRecord {
    double version = 0.0;
    int32_t startYear = 0, startMonth = 0, startDay = 0, startHour = 0, startMinute = 0;
    int32_t stationNumber = 0;
    char stationName[21] = {};
    char shortName[21] = {};
    char furtherText[21] = {};  // kept in memory only, never written to the file
    char telephone[33] = {};
    char address[33] = {};
    char jurisdiction[9] = {};
    char stationCode[10] = {};
    double calmWindSpeed = 0.0;
    double waterDepth = 0.0;
    double ssCoefficients1[4] = {};
    double ssCoefficients2[5] = {};
    double spareReal = 0.0;
    double flowCoefficients1[4] = {};
    double flowCoefficients2[5] = {};
    int32_t loaded = -1;  // -1 cleared, 0 read
    MeasureSchedule air, noise, lowFrequency, vibration, water;
    int32_t noiseEnvironmentalStandard = 0;
    int32_t noiseRequestLimit = 0;
    int32_t noiseRegulationStandard1 = 0;
    int32_t noiseRegulationStandard2 = 0;
    int32_t noiseManagementTarget = 0;
    int32_t vibrationRequestLimit = 0;
    int32_t vibrationRegulationStandard1 = 0;
    int32_t vibrationRegulationStandard2 = 0;
    int32_t vibrationManagementTarget = 0;
    int32_t spareInteger = 0;
    int32_t lowFrequencyManagementTarget = 0;
    int32_t waterEnvironmentalStandard = 0;
    int32_t noisePointCount = 3;
    char noisePointNames[3][21] = {};
};

}  // namespace tovrin
