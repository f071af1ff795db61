// The graph scales and thresholds the user chooses in the common-conditions
// window: the record ScaleOptions and its file "Scale.opt" in the work
// folder, which the listing engine and the analysis program read. Each line
// of the file is one ScaleEntry: six single-precision reals and the quoted
// label. The lines mean what the engine reads them as:
//   1-13  air change-graph scales          14-26 air scatter-plot scales
//   27-39 air wind-rose maxima              40-52 air high-value thresholds
//   53-58 weather change-graph scales       59-64 noise scales
//   65    vibration scale                   66    low-frequency sound scale
//   67-78 water change-graph scales         79-90 water scatter-plot scales
//   91-92 water management target values
// The record keeps every group with one spare slot at its end, which the
// file does not carry.
#pragma once

#include <QString>
#include <array>

namespace ambrix {

// One scale choice of "Scale.tbt": for most entries minimum, maximum and
// pitch first; the wind-rose scales use the maximum only, one noise scale
// all six.
struct ScaleEntry {
    std::array<float, 6> values{};
    QString label;
};

inline constexpr int kScaleOptLines = 92;

struct ScaleOptions {
    std::array<ScaleEntry, 14> airChange;     // "変化図のスケール"
    std::array<ScaleEntry, 14> airScatter;    // "散布図のスケール"
    std::array<ScaleEntry, 14> airWindRose;   // "風配図のスケール"
    std::array<ScaleEntry, 14> airHighValue;  // "高濃度判断基準"
    std::array<ScaleEntry, 7> weatherChange;
    std::array<ScaleEntry, 13> waterChange;
    std::array<ScaleEntry, 13> waterScatter;
    std::array<ScaleEntry, 3> waterTargets;   // "管理目標値"
    std::array<ScaleEntry, 7> noise;
    std::array<ScaleEntry, 2> vibration;
    std::array<ScaleEntry, 2> lowFrequency;
};

// The entries of the record in file order: element k is line k + 1.
std::array<ScaleEntry*, kScaleOptLines> ScaleEntriesInFileOrder(ScaleOptions& record);
std::array<const ScaleEntry*, kScaleOptLines> ScaleEntriesInFileOrder(const ScaleOptions& record);

// Reads "Scale.opt" of the work folder line by line into the record. A
// missing or short file, or a field that is not a number, stops the reading
// silently and leaves the entries not yet read as they were (there is no
// master copy of this file). True when all 92 lines were read.
bool ScaleOptRead(ScaleOptions& record);
bool ScaleOptReadFile(ScaleOptions& record, const QString& path);

// Writes the record to "Scale.opt" of the work folder, whole or not at all.
// False when it was not written: a label holds a double quote or a line end
// or has no CP932 form, a value is not finite, or the write failed.
bool ScaleOptWrite(const ScaleOptions& record);
bool ScaleOptWriteFile(const ScaleOptions& record, const QString& path);

}  // namespace ambrix
