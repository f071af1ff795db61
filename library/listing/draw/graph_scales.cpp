// The scale table and the axis makers; see graph_scales.h.
#include "draw/graph_scales.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "codec.h"
#include "file_resolver.h"
#include "literals.h"
#include "numbers.h"
#include "regular_file.h"
#include "table_files.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Items of the air groups, one row each from the group's first row.
constexpr int32_t kAirItems[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 12};
// Items of the weather group.
constexpr int32_t kWeatherItems[6] = {12, 14, 15, 17, 20, 16};
constexpr int32_t kWaterItems = 12;  // water codes 1001 to 1012, less 1000

// The largest scale: the programs keep scales in single precision, and
// their reader of the file refuses a line with a larger number. A larger one
// would run the axes and the points drawn on them beyond any real's range.
constexpr double kLargestScale = std::numeric_limits<float>::max();

// A field as the programs write it ("0.005", "1e-05"), read from its front
// as the old reader did (no number reads 0.0). nullopt for a number that no
// scale can be: not finite, or beyond kLargestScale either way.
std::optional<double> FieldValue(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    double value = 0.0;
    const auto res = std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::general);
    if (res.ec == std::errc::invalid_argument) return 0.0;
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a real is 0; too large is no scale.
        const std::string_view number(field.data(), static_cast<size_t>(res.ptr - field.data()));
        const size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos) {
            if (e + 1 < number.size() && number[e + 1] == '-') return 0.0;
            return std::nullopt;
        }
        if (number.substr(0, number.find('.')).find_first_of("123456789") == std::string_view::npos) return 0.0;
        return std::nullopt;
    }
    if (!std::isfinite(value) || std::fabs(value) > kLargestScale) return std::nullopt;
    return value;
}

// Tells that line (from 1) of the file was refused, once while the file
// stays as it is.
void TellRefusedLine(int32_t line) {
    const auto path = TablePath(kScaleOptions);
    if (!path) return;
    const std::filesystem::path file = ResolveFile(*path).value_or(*path);
    TellOncePerFileState(file, "scale line " + std::to_string(line),
                         lit::Cp932(lit::kScaleRefused) + Utf8ToCp932Lossy(PathToUtf8(file)) +
                             lit::Cp932(lit::kScaleRefusedLineOpen) + std::to_string(line) +
                             lit::Cp932(lit::kScaleRefusedLineClose));
}

ScalePair& ScaleOf(ItemScales& scales, int32_t item) { return scales[static_cast<size_t>(item - 1)]; }

void Scale(ScalePair& s, double factor) {
    s.first *= factor;
    s.second *= factor;
}

// divisions (3 to 5) as the template keeps them.
int32_t ForceDivisions(FmtWindow& templ) {
    if (templ.ringCount < 3 || templ.ringCount > 5) templ.ringCount = 3;
    return templ.ringCount;
}

// The rose window of one item: a copy of the template with the scale (force
// or a window without range and step), else left as the layout set it.
void FillRoseWindow(FmtWindow& window, const FmtWindow& templ, int32_t force, double minimum, double maximum) {
    if (force != 0) {
        window = templ;
    } else {
        if (window.maximum != window.minimum && window.step != 0.0) return;
        if (window.ringCount >= 1 && window.ringCount <= 9)
            window = templ;
        else
            window.ringCount = 3;
    }
    window.minimum = minimum;
    window.maximum = maximum;
    window.step = (maximum - minimum) / window.ringCount;
}

void TimeAxis(AxisRecord& axis, int32_t points) {
    axis.minimum = 0.0;
    axis.maximum = points;
    axis.step = 1.0;
    SetLabelFormat(axis, "I2");
}

void Range(AxisRecord& axis, double minimum, double maximum, double step) {
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.step = step;
}

}  // namespace

int32_t ReadScaleOption(ScaleTable* table) {
    *table = ScaleTable{};
    auto reader = OpenTableFile(kScaleOptions);
    if (!reader) return -1;
    std::string line;
    for (int32_t row = 0; row < kScaleRows && reader->ReadLine(line); ++row) {
        std::string_view texts[kScaleFields];
        double values[kScaleFields];
        // A short line keeps the fields it has; the rest read 0.0.
        SplitCsvLine(line, texts, values, kScaleFields);
        double read[kScaleFields] = {};
        bool usable = true;
        for (int32_t f = 0; f < kScaleFields && usable; ++f) {
            if (texts[f].empty()) continue;
            const std::optional<double> value = FieldValue(StripLineEnd(texts[f]));
            usable = value.has_value();
            read[f] = value.value_or(0.0);
        }
        // A line with a number that cannot be a scale is left out whole, as
        // a line the file lacks: its scales read 0.0.
        if (!usable) {
            TellRefusedLine(row + 1);
            continue;
        }
        std::copy(std::begin(read), std::end(read), table->rows[row]);
    }
    return 0;
}

int32_t ScaleRowByItem(ItemScales& scales, int32_t kind) {
    scales.fill(ScalePair{});
    ScaleTable table;
    const int32_t result = ReadScaleOption(&table);
    auto row = [&](int32_t r) { return table.rows[r]; };

    switch (kind) {
    case 0:
    case 1:
    case 2: {
        const int32_t first = kind == 0 ? kAirChangeRows : kind == 1 ? kAirScatterRows : kThresholdRows;
        for (int32_t k = 0; k < 13; ++k) ScaleOf(scales, kAirItems[k]) = {row(first + k)[1], row(first + k)[2]};
        break;
    }
    case 3:
    case 4:
    case 5:
        for (int32_t k = 0; k < 13; ++k) ScaleOf(scales, kAirItems[k]) = {row(kRoseMaximumRows + k)[kind - 3], 0.0};
        break;
    case 10:
    case 11:
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t item = kWeatherItems[k];
            const double* f = row(kWeatherChangeRows + k);
            // Items 14 and 20 run below zero: their lines hold a minimum
            // where the others hold a pitch.
            ScaleOf(scales, item) = item == 14 || item == 20 ? ScalePair{f[1], f[0]} : ScalePair{f[1], f[2]};
        }
        if (kind == 11) {
            Scale(ScaleOf(scales, 17), 5.0);
            Scale(ScaleOf(scales, 20), 5.0);
            Scale(ScaleOf(scales, 16), 10.0);
        }
        break;
    case 20:
    case 21:
    case 22: {
        const int32_t first = kind == 22 ? kWaterScatterRows : kWaterChangeRows;
        for (int32_t k = 0; k < kWaterItems; ++k) ScaleOf(scales, k + 1) = {row(first + k)[1], row(first + k)[2]};
        if (kind == 21) Scale(ScaleOf(scales, 12), 10.0);
        break;
    }
    case 23:
        ScaleOf(scales, 3).first = row(kWaterTargetRows)[1];
        ScaleOf(scales, 4).first = row(kWaterTargetRows + 1)[1];
        break;
    default:
        break;
    }
    return result;
}

int32_t ScaleRowByGraph(std::span<double, kScaleFields> out, double* extra, int32_t graphType) {
    ScaleTable table;
    const int32_t result = ReadScaleOption(&table);
    auto setExtra = [&](double v) {
        if (extra) *extra = v;
    };
    switch (graphType) {
    case 0:
        for (int32_t g = 0; g < 3; ++g) {
            out[2 * g] = table.rows[kNoiseRows + g][1];
            out[2 * g + 1] = table.rows[kNoiseRows + g][2];
        }
        setExtra(table.rows[kNoiseRows][0]);
        break;
    case 1:
    case 2:
    case 3:
    case 8:
    case 9: {
        const int32_t r = graphType == 8 ? kVibrationRow : graphType == 9 ? kLowFrequencyRow : kNoiseScale4Row;
        out[0] = table.rows[r][1];
        out[1] = table.rows[r][0];
        setExtra(table.rows[r][2]);
        break;
    }
    case 5:
    case 6:
    case 7: {
        const int32_t pair = graphType - 5;
        out[0] = table.rows[kNoiseScale6Row][2 * pair];
        out[1] = table.rows[kNoiseScale6Row][2 * pair + 1];
        break;
    }
    default:
        break;
    }
    return result;
}

void SetLabelFormat(AxisRecord& axis, std::string_view code) {
    std::memset(axis.labelFormat, 0, sizeof axis.labelFormat);
    code = code.substr(0, std::min(code.find('\0'), static_cast<size_t>(kAxisFormatSize) - 1));
    std::memcpy(axis.labelFormat, code.data(), code.size());
}

std::string_view LabelFormat(const AxisRecord& axis) {
    return std::string_view(axis.labelFormat, strnlen(axis.labelFormat, static_cast<size_t>(kAxisFormatSize)));
}

int32_t MakeValueAxis(int32_t category, std::span<FmtArea> out, int32_t flag) {
    int32_t kind = 0;
    int32_t codeBase = 0;
    switch (category) {
    case 0:
        kind = 0;
        break;
    case 2:
        kind = flag != 0 ? 11 : 10;
        break;
    case 5:
        kind = flag != 0 ? 21 : 20;
        codeBase = 1000;
        break;
    default:
        return -1;
    }
    ItemScales scales;
    ScaleRowByItem(scales, kind);
    const size_t n = std::min(out.size(), static_cast<size_t>(kItemScaleCount));
    for (size_t k = 0; k < n; ++k) {
        out[k].x = scales[k].first;
        out[k].y = scales[k].second;
        char form[8] = {};
        data_formA(codeBase + static_cast<int32_t>(k) + 1, form);
        std::memset(out[k].text, 0, sizeof out[k].text);
        std::memcpy(out[k].text, form, strnlen(form, sizeof form));
    }
    return 0;
}

int32_t MakeTimeAxis(int32_t item, std::span<AxisRecord, 2> pair, std::span<const FmtArea> scales, int32_t points) {
    TimeAxis(pair[0], points);
    AxisRecord& y = pair[1];
    const int32_t index = (item == -20 ? 20 : item) - 1;
    if (index < 0 || index >= kItemScaleCount || static_cast<size_t>(index) >= scales.size()) {
        Range(y, 0.0, 0.0, 0.0);
        return -1;
    }
    const FmtArea& s = scales[static_cast<size_t>(index)];
    if (item == 14 || item == 20) {
        // (maximum, minimum): the axis runs through zero.
        Range(y, s.y, s.x, (s.x - s.y) / (item == 14 ? 6.0 : 5.0));
    } else if (item == -20) {
        // The part below zero, downward from 0 to the minimum.
        Range(y, 0.0, s.y, -0.2 * s.y);
    } else {
        Range(y, 0.0, s.x, s.y);
    }
    SetLabelFormat(y, std::string_view(s.text, strnlen(s.text, sizeof s.text)));
    return 0;
}

int32_t MakeScatterAxis(std::span<AxisRecord> pairs, int32_t category) {
    if (category != 0 && category != 5) return -1;
    ItemScales scales;
    ScaleRowByItem(scales, category == 0 ? 1 : 22);
    for (int32_t k = 0; k < kItemScaleCount && static_cast<size_t>(2 * k + 1) < pairs.size(); ++k) {
        AxisRecord& x = pairs[static_cast<size_t>(2 * k)];
        x.length = 37;
        Range(x, 0.0, scales[static_cast<size_t>(k)].first, scales[static_cast<size_t>(k)].second);
        const int32_t item = k + 1;
        if (category == 0 && (item == 6 || item == 7 || item == 8 || item == 12 || item == 19)) {
            char form[8] = {};
            data_formA(item, form);
            SetLabelFormat(x, form);
        } else if (category == 5 && (item == 10 || item == 11)) {
            SetLabelFormat(x, "F4.1");
        } else {
            SetLabelFormat(x, "I3");
        }
        AxisRecord& y = pairs[static_cast<size_t>(2 * k + 1)];
        y = x;
        y.length = 19;
    }
    return 0;
}

int32_t MakeRoseAxis(int32_t force, std::span<const int32_t> items, std::span<FmtWindow> windows, int32_t divide) {
    if (windows.empty()) return 0;
    FmtWindow& templ = windows[0];
    const int32_t divisions = ForceDivisions(templ);
    ItemScales scales;
    ScaleRowByItem(scales, divisions);  // kinds 3, 4, 5: the maxima f0, f1, f2
    for (size_t k = 0; k < items.size() && k + 1 < windows.size(); ++k) {
        const int32_t item = items[k];
        if (item < 1) break;
        const double maximum = item <= kItemScaleCount ? ScaleOf(scales, item).first : 0.0;
        const double factor = divide != 0 ? data_cast2A(item) : 1.0;
        // A forced window is the template's copy, its minimum included; only
        // a window filled in for want of its own range starts at 0.
        FillRoseWindow(windows[k + 1], templ, force, force != 0 ? templ.minimum : 0.0, maximum / factor);
    }
    return 0;
}

int32_t MakeLevelAxis(int32_t force, std::span<const int32_t> items, std::span<FmtWindow> windows, int32_t divide) {
    if (windows.empty()) return 0;
    FmtWindow& templ = windows[0];
    const int32_t divisions = ForceDivisions(templ);
    double range[kScaleFields] = {};
    ScaleRowByGraph(range, nullptr, divisions + 2);  // graph types 5, 6, 7
    for (size_t k = 0; k < items.size() && k + 2 < windows.size(); ++k) {
        const int32_t item = items[k];
        if (item < 1) break;
        const double factor = divide != 0 ? data_cast2A(item) : 1.0;
        FillRoseWindow(windows[k + 2], templ, force, range[0] / factor, range[1] / factor);
    }
    return 0;
}

int32_t MakeGraphAxis(std::span<AxisRecord> axes, int32_t points, int32_t graphs, int32_t graphType) {
    if (graphType < 0 || graphType > 9) return -1;
    double out[kScaleFields] = {};
    double extra = 0.0;
    ScaleRowByGraph(out, &extra, graphType);
    const int64_t count = std::min<int64_t>(graphs, static_cast<int64_t>(axes.size() / 2));
    for (int64_t g = 0; g < count; ++g) {
        AxisRecord& x = axes[static_cast<size_t>(2 * g)];
        AxisRecord& y = axes[static_cast<size_t>(2 * g + 1)];
        switch (graphType) {
        case 0:
            TimeAxis(x, points);
            // Three noise scales; a further graph has none to take.
            if (g < 3)
                Range(y, g == 0 ? extra : 0.0, out[2 * g], out[2 * g + 1]);
            else
                Range(y, 0.0, 0.0, 0.0);
            SetLabelFormat(y, "I3");
            break;
        case 1:
        case 8:
        case 9:
            TimeAxis(x, points);
            Range(y, out[1], out[0], extra);
            SetLabelFormat(y, "I3");
            break;
        case 2:
        case 3:
            // The same range on both axes.
            Range(x, out[1], out[0], extra);
            Range(y, out[1], out[0], extra);
            SetLabelFormat(x, "I3");
            SetLabelFormat(y, "I3");
            break;
        case 4:
            Range(x, 0.0, 100.0, 10.0);
            Range(y, 0.0, 100.0, 10.0);
            SetLabelFormat(x, "I3");
            SetLabelFormat(y, "I3");
            break;
        default:  // 5, 6, 7: the graphs set their own ranges
            SetLabelFormat(x, "I3");
            SetLabelFormat(y, "I3");
            break;
        }
    }
    return 0;
}

}  // namespace tovrin
