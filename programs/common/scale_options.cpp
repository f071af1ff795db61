// Reading and writing "Scale.opt".
#include "scale_options.h"

#include <cmath>
#include <limits>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

// Moves ScaleOptions to and from its text file, with one list of entry pointers as the single
// statement of the line order. The reader and the writer both walk that list, so a change to
// InFileOrder alters both alike. The reader keeps the lines finished before a fault, while the
// writer gathers all lines before anything reaches the disk.
constexpr char16_t kScaleOptName[] = u"Scale.opt";

// The groups in file order with the number of entries the file carries.
template <typename Record, typename Entry>
std::array<Entry*, kScaleOptLines> InFileOrder(Record& r) {
    // The counts below must add up to kScaleOptLines: 4 x 13 + 6 + 6 + 1 + 1 + 12 + 12 + 2 = 92.
    // More would write past the array, fewer would leave null pointers at its end.
    std::array<Entry*, kScaleOptLines> out{};
    size_t k = 0;
    auto add = [&](auto& group, size_t count) {
        for (size_t i = 0; i < count; ++i) out[k++] = &group[i];
    };
    add(r.airChange, 13);
    add(r.airScatter, 13);
    add(r.airWindRose, 13);
    add(r.airHighValue, 13);
    // From here the order departs from the struct, which declares the water groups before noise.
    add(r.weatherChange, 6);
    add(r.noise, 6);
    add(r.vibration, 1);
    add(r.lowFrequency, 1);
    add(r.waterChange, 12);
    add(r.waterScatter, 12);
    add(r.waterTargets, 2);
    return out;
}

}  // namespace

std::array<ScaleEntry*, kScaleOptLines> ScaleEntriesInFileOrder(ScaleOptions& record) {
    return InFileOrder<ScaleOptions, ScaleEntry>(record);
}

std::array<const ScaleEntry*, kScaleOptLines> ScaleEntriesInFileOrder(const ScaleOptions& record) {
    return InFileOrder<const ScaleOptions, const ScaleEntry>(record);
}

bool ScaleOptReadFile(ScaleOptions& record, const QString& path) {
    SequentialReader in;
    if (!in.Open(ResolvePath(path))) return false;
    for (ScaleEntry* entry : ScaleEntriesInFileOrder(record)) {
        // One line is read whole before the entry changes, so a short line
        // leaves its entry as it was.
        std::array<double, 6> values{};
        QString label;
        for (double& v : values) {
            if (!in.ReadReal(v)) return false;
            // Checked before the cast below, as a double outside float's range has no defined
            // conversion: 1e39 stops the reading.
            if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
        }
        if (!in.ReadText(label)) return false;
        for (size_t i = 0; i < values.size(); ++i) entry->values[i] = static_cast<float>(values[i]);
        entry->label = label;
    }
    return true;
}

bool ScaleOptRead(ScaleOptions& record) {
    if (CurrentJob().workFolder.isEmpty()) return false;
    // The name is appended without a separator, so workFolder has to end in one.
    return ScaleOptReadFile(record, CurrentJob().workFolder + QString::fromUtf16(kScaleOptName));
}

bool ScaleOptWriteFile(const ScaleOptions& record, const QString& path) {
    SequentialFile file;
    for (const ScaleEntry* entry : ScaleEntriesInFileOrder(record)) {
        SequentialRecord line;
        // Single rather than Real, since 0.1f widened to double would be written as
        // 0.10000000149011612.
        for (float v : entry->values) line.Single(v);
        line.Text(entry->label);
        file.Append(line);
    }
    return file.Save(path);
}

bool ScaleOptWrite(const ScaleOptions& record) {
    if (CurrentJob().workFolder.isEmpty()) return false;
    return ScaleOptWriteFile(record, CurrentJob().workFolder + QString::fromUtf16(kScaleOptName));
}

}  // namespace ambrix
