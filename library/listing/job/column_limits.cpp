// The limit level's standard values: which class words of each column (and
// so which rows of the limit table) a limit page uses, from the stations'
// standards and the block tables of road.tbt.
#include <algorithm>

#include "control_record.h"
#include "job/report_setup.h"
#include "job/road_labels.h"
#include "road_table.h"

namespace tovrin {
namespace {

// The kind -1 pass writes this to all six class words. The other kinds write only the words they
// choose and leave the rest as they were, so an earlier value stays in place.
constexpr int32_t kNoLimit = -999;

// An index outside the table counts as not set, so a section number may be passed unchecked even
// where the three tables differ in length.
template <size_t N>
bool FirstSet(const std::array<RoadBlockPair, N>& pairs, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N && pairs[static_cast<size_t>(i)].mode0 != -1;
}

template <size_t N>
bool SecondSet(const std::array<RoadBlockPair, N>& pairs, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N && pairs[static_cast<size_t>(i)].mode1 != -1;
}

// Limit i of noise and of vibration: request limit, regulation standards 1
// and 2, management target.
bool NoiseLimit(const ControlRecord& c, int32_t i, int32_t& out) {
    const int32_t values[] = {c.noiseRequestLimit, c.noiseRegulationStandard1, c.noiseRegulationStandard2,
                              c.noiseManagementTarget};
    // On false, out is left untouched and the caller keeps the column's word. The position in the
    // list is the section number, so reordering it would change which standard a section shows.
    if (i < 0 || i >= static_cast<int32_t>(std::size(values))) return false;
    out = values[i];
    return true;
}

bool VibrationLimit(const ControlRecord& c, int32_t i, int32_t& out) {
    const int32_t values[] = {c.vibrationRequestLimit, c.vibrationRegulationStandard1, c.vibrationRegulationStandard2,
                              c.vibrationManagementTarget};
    if (i < 0 || i >= static_cast<int32_t>(std::size(values))) return false;
    out = values[i];
    return true;
}

// Low-frequency sound has one section: its management target.
bool LowFrequencyValue(const ControlRecord& c, int32_t i, int32_t& out) {
    if (i != 0) return false;
    out = c.lowFrequencyManagementTarget;
    return true;
}

}  // namespace

void SetColumnLimits(std::span<ListColumn, kListColumns> columns, int32_t kind, int32_t index, const int32_t* flags,
                     int32_t flagCount) {
    // The first column's count speaks for the whole page. It is held to the span's size so that
    // the loops cannot index past the end.
    const int32_t count = std::clamp(columns[0].columnCount, 0, kListColumns);
    // A null or short flag list reads as 0, which leaves the standard unchosen.
    auto flag = [&](int32_t i) { return flags && i < flagCount ? flags[i] : 0; };

    // Kind -1 only resets the columns and returns before the road header is read.
    if (kind == -1) {
        ReadRoadFontLabels();
        for (int32_t c = 0; c < count; ++c) {
            ListColumn& column = columns[static_cast<size_t>(c)];
            column.section = index;
            column.noiseClass[0] = column.noiseClass[1] = kNoLimit;
            column.lowFrequencyClass[0] = column.lowFrequencyClass[1] = kNoLimit;
            column.vibrationClass[0] = column.vibrationClass[1] = kNoLimit;
        }
        return;
    }

    const RoadHeader header = ReadRoadHeader();
    const auto& h1 = header.noise;
    const auto& h2 = header.vibration;
    const auto& h3 = header.lowFrequency;
    const bool atZero = index == 0;
    const bool zeroWords = kind >= 3 && kind <= 5;  // the sections past 0 use the row of word 0
    const bool flagged = kind == 2 || kind == 5;    // flags 0 and 1 choose the standards of section 0

    for (int32_t c = 0; c < count; ++c) {
        ListColumn& column = columns[static_cast<size_t>(c)];
        column.section = index;
        const ControlRecord* station = column.control;
        int32_t value = 0;

        if (kind >= 0 && kind <= 5) {
            if (atZero) {
                // Kinds 0, 1, 3 and 4 take the standard without asking; kinds 2 and 5 also need
                // flag 0.
                if (station && FirstSet(h1, 0) && (!flagged || flag(0) != 0))
                    column.noiseClass[0] = station->noiseEnvironmentalStandard;
            } else if (zeroWords && FirstSet(h1, index)) {
                // Needs no station: with kind 3 and index 2, a set first mode in noise pair 2 is
                // enough.
                column.noiseClass[0] = 0;
            }

            // With flag 1 at 0 the word stays as it was; the branch below is not tried, though it
            // would give the same request limit for section 0.
            if (flagged && atZero) {
                if (station && flag(1) != 0 && SecondSet(h1, 0)) column.noiseClass[1] = station->noiseRequestLimit;
            } else if (station && SecondSet(h1, index) && NoiseLimit(*station, index, value)) {
                column.noiseClass[1] = value;
            }

            // Unlike the noise word, these two are zeroed in section 0 as well.
            if (zeroWords) {
                if (FirstSet(h3, index)) column.lowFrequencyClass[0] = 0;
                if (FirstSet(h2, index)) column.vibrationClass[0] = 0;
            }
        }

        // Outside the kind test, so every kind but -1 gets here. The value is used only after a
        // lookup has just filled it.
        if (station && SecondSet(h2, index) && VibrationLimit(*station, index, value)) column.vibrationClass[1] = value;
        // Only section 0 can pass, as low-frequency sound has a single value.
        if (station && SecondSet(h3, index) && LowFrequencyValue(*station, index, value))
            column.lowFrequencyClass[1] = value;
    }
}

}  // namespace tovrin
