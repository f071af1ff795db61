// The station exports: the number of stations, a station's control file as
// a StationRecord and ten texts (both ways), and the control file's name.
// The record crosses the boundary byte for byte, so it is read and written
// with explicit little-endian stores at fixed offsets.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

#include "file_resolver.h"
#include "library_state.h"
#include "little_endian.h"
#include "station_control.h"
#include "text_bytes.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Exchanges station control data with outside callers through extern "C" functions, each of which
// first takes an ExclusiveCall and gives up when that is not granted. Reading goes from
// ReadStationControl into State().control, then out through StoreRecord and TextField. Writing
// runs the other way, through LoadRecord and CopyToField, and ends in WriteStationControl. Both
// directions share that one control record, and both take their field order from SlotsOf and
// TextField, so a change of order there changes reading and writing together.
constexpr size_t kVersionAt = 0;
constexpr size_t kStartAt = 8;  // year, month, day, hour, minute, station
constexpr size_t kRealsAt = 48;
constexpr size_t kSettingsAt = 208;
constexpr size_t kRealCount = 20;
constexpr size_t kSettingCount = 33;

// These checks tie the offsets to the declared struct, so a moved field stops the build instead of
// shifting data. The station number is the sixth 2-byte value: 8 + 10 = 18.
static_assert(offsetof(StationRecord, version) == kVersionAt);
static_assert(offsetof(StationRecord, startYear) == kStartAt);
static_assert(offsetof(StationRecord, stationNumber) == kStartAt + 10);
static_assert(offsetof(StationRecord, calmWindSpeed) == kRealsAt);
// The reals must end exactly where the settings begin: 48 + 20 * 8 = 208.
static_assert(offsetof(StationRecord, flowCoefficients2) + 5 * sizeof(double) == kSettingsAt);
static_assert(offsetof(StationRecord, schedules) == kSettingsAt);
static_assert(offsetof(StationRecord, noisePointCount) == kSettingsAt + 2 * (kSettingCount - 1));

// The record's reals and settings in their order on the boundary.
struct Slots {
    double* reals[kRealCount];
    int32_t* settings[kSettingCount];
};

// The pointers lead into r itself, so the same table serves for storing and loading, and is valid
// only while r lives. Every slot must be filled, because both loops dereference all of them.
Slots SlotsOf(ControlRecord& r) {
    Slots s{};
    size_t n = 0;
    s.reals[n++] = &r.calmWindSpeed;
    s.reals[n++] = &r.waterDepth;
    for (double& v : r.ssCoefficients1) s.reals[n++] = &v;
    for (double& v : r.ssCoefficients2) s.reals[n++] = &v;
    for (double& v : r.flowCoefficients1) s.reals[n++] = &v;
    for (double& v : r.flowCoefficients2) s.reals[n++] = &v;
    n = 0;
    for (MeasureSchedule* m : {&r.air, &r.noise, &r.lowFrequency, &r.vibration, &r.water}) {
        s.settings[n++] = &m->countPerHour;
        s.settings[n++] = &m->startTime;
        s.settings[n++] = &m->requiredTime;
        s.settings[n++] = &m->interval;
    }
    // The five schedules took 5 * 4 = 20 slots and these 13 complete the 33. The point count must
    // stay last, at 208 + 2 * 32 = 272, as asserted above.
    for (int32_t* v : {&r.noiseEnvironmentalStandard, &r.noiseRequestLimit, &r.noiseRegulationStandard1,
                       &r.noiseRegulationStandard2, &r.noiseManagementTarget, &r.vibrationRequestLimit,
                       &r.vibrationRegulationStandard1, &r.vibrationRegulationStandard2,
                       &r.vibrationManagementTarget, &r.spareInteger, &r.lowFrequencyManagementTarget,
                       &r.waterEnvironmentalStandard, &r.noisePointCount})
        s.settings[n++] = v;
    return s;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
int16_t Narrow(int32_t v) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Writes only the fields' own bytes. The start values end at byte 19 and the reals begin at 48, so
// bytes 20 to 47 keep what the caller had there.
void StoreRecord(ControlRecord& r, unsigned char* out) {
    StoreLEReal(out + kVersionAt, r.version);
    const int32_t start[6] = {r.startYear, r.startMonth, r.startDay, r.startHour, r.startMinute, r.stationNumber};
    for (size_t i = 0; i < 6; ++i) StoreLE16(out + kStartAt + 2 * i, Narrow(start[i]));
    Slots s = SlotsOf(r);
    for (size_t i = 0; i < kRealCount; ++i) StoreLEReal(out + kRealsAt + 8 * i, *s.reals[i]);
    for (size_t i = 0; i < kSettingCount; ++i) StoreLE16(out + kSettingsAt + 2 * i, Narrow(*s.settings[i]));
}

void LoadRecord(ControlRecord& r, const unsigned char* in) {
    r.version = LoadLEReal(in + kVersionAt);
    int32_t* start[6] = {&r.startYear, &r.startMonth, &r.startDay, &r.startHour, &r.startMinute, &r.stationNumber};
    for (size_t i = 0; i < 6; ++i) *start[i] = LoadLE16s(in + kStartAt + 2 * i);
    Slots s = SlotsOf(r);
    for (size_t i = 0; i < kRealCount; ++i) *s.reals[i] = LoadLEReal(in + kRealsAt + 8 * i);
    for (size_t i = 0; i < kSettingCount; ++i) *s.settings[i] = LoadLE16s(in + kSettingsAt + 2 * i);
    // Must follow the settings loop, which fills the count from the caller's bytes. The limit of 3
    // matches the three point names.
    r.noisePointCount = std::clamp(r.noisePointCount, 0, 3);
}

// The index follows the order of the texts arrays in ReadStaDataA and WriteStaDataA: 7, 8 and 9
// give point names 0, 1 and 2. The span is a view into r, so writing to it changes the record.
std::span<char> TextField(ControlRecord& r, size_t i) {
    switch (i) {
    case 0: return r.stationName;
    case 1: return r.shortName;
    case 2: return r.furtherText;
    case 3: return r.telephone;
    case 4: return r.address;
    case 5: return r.jurisdiction;
    case 6: return r.stationCode;
    default: return r.noisePointNames[std::min<size_t>(i - 7, 2)];
    }
}

}  // namespace
}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API int16_t GetStationNumberA(void) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    return Narrow(CountControlFiles());
}

TOVRIN32_API int16_t ReadStaDataA(int32_t station, StationRecord* record, char* name, char* shortName,
                                  char* furtherText, char* telephone, char* address, char* jurisdiction,
                                  char* stationCode, char* point1, char* point2, char* point3) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    if (!record) return TOVRIN_ERR_NAME;
    ControlRecord& control = State().control;
    int32_t result = ReadStationControl(station, control);
    // Returns before any output is written, so on a failed read the caller's record and texts stay
    // as they were.
    if (result != 0) return static_cast<int16_t>(result);
    StoreRecord(control, reinterpret_cast<unsigned char*>(record));
    char* texts[10] = {name, shortName, furtherText, telephone, address, jurisdiction, stationCode,
                       point1, point2, point3};
    for (size_t i = 0; i < 10; ++i) {
        // A caller passes null for a text it does not want.
        if (!texts[i]) continue;
        std::span<char> field = TextField(control, i);
        // Holding back one byte leaves room for the zero: a field of N bytes gives at most N - 1
        // characters, so a buffer of the field's size is enough.
        std::string_view text = UpToNul(std::string_view(field.data(), field.size() - 1));
        if (!text.empty()) std::memcpy(texts[i], text.data(), text.size());
        texts[i][text.size()] = '\0';
    }
    return 0;
}

TOVRIN32_API int16_t WriteStaDataA(int32_t station, const StationRecord* record, const char* name,
                                   const char* shortName, const char* furtherText, const char* telephone,
                                   const char* address, const char* jurisdiction, const char* stationCode,
                                   const char* point1, const char* point2, const char* point3) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    // Checked before LoadRecord, so a rejected call leaves the shared control record unchanged.
    if (!record || station < 1 || station > kMaxStation) return TOVRIN_ERR_NAME;
    ControlRecord& control = State().control;
    LoadRecord(control, reinterpret_cast<const unsigned char*>(record));
    const char* texts[10] = {name, shortName, furtherText, telephone, address, jurisdiction, stationCode,
                             point1, point2, point3};
    // Unlike in reading, a null text is not skipped: it goes to CopyToField as an empty text.
    for (size_t i = 0; i < 10; ++i) {
        std::span<char> field = TextField(control, i);
        // Read no further than the field's size: the caller's buffer may
        // lack a terminating zero.
        std::string_view text = texts[i] ? std::string_view(texts[i], strnlen(texts[i], field.size())) : "";
        CopyToField(field, text);
    }
    return static_cast<int16_t>(WriteStationControl(station, control));
}

TOVRIN32_API char* ControlFileA(int32_t station, char* out) {
    ExclusiveCall call;
    if (!call || !out) return nullptr;
    auto path = ControlFilePath(station);
    if (!path) return nullptr;
    std::string text = PathToUtf8(*path);
    // The terminating zero needs a byte too, so the longest accepted name is TOVRIN_FILE_NAME_SIZE
    // - 1 bytes. A longer one is refused whole, not cut.
    if (text.size() >= TOVRIN_FILE_NAME_SIZE) {
        out[0] = '\0';
        return nullptr;
    }
    std::memcpy(out, text.data(), text.size() + 1);
    return out;
}

}  // extern "C"
