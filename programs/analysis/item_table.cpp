// The item table and the unit of an item.
#include "item_table.h"

#include <QFile>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"
#include "text_codec.h"

namespace hollet {
namespace {

// Byte columns (0-based starts) of the five fields.
constexpr int kNameColumn = 5;
constexpr int kUnitColumn = 15;
constexpr int kLongNameColumn = 30;
constexpr int kChartUnitColumn = 64;
constexpr int kChartUnitChars = 13;

bool Cp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// Byte offsets at which the characters of a CP932 line start, and the
// line's length at the end.
std::vector<int> CharStarts(const QByteArray& line) {
    std::vector<int> starts;
    for (int i = 0; i < line.size();) {
        starts.push_back(i);
        i += Cp932Lead(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
    }
    starts.push_back(static_cast<int>(line.size()));
    return starts;
}

// The first character boundary at or after the byte column.
int BoundaryAt(const std::vector<int>& starts, int column) {
    for (int s : starts)
        if (s >= column) return s;
    return starts.back();
}

QString Field(const QByteArray& line, int from, int to) {
    if (to <= from) return QString();
    return ambrix::FromCp932(QByteArrayView(line).sliced(from, to - from)).trimmed();
}

// The leading integer of a field, as a number field of the old tables is
// read: blanks, an optional sign, digits; 0 when there is none or it does not
// fit a 16-bit number.
int16_t NumberField(const QString& text) {
    const double v = ambrix::LeadingValue(text);
    if (!(v >= -32768.0 && v <= 32767.0)) return 0;
    return static_cast<int16_t>(v);
}

}  // namespace

ItemTable& ItemTableRows() {
    static ItemTable table;
    return table;
}

void ItemTableParse(ItemTable& table, const QByteArray& bytes) {
    table = ItemTable();
    const QList<QByteArray> lines = bytes.split('\n');
    int row = 1;
    // Line 1 is the heading, whatever it holds.
    for (qsizetype i = 1; i < lines.size() && row <= kItemTableRows; ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        // The last element after a final line end is no line.
        if (i == lines.size() - 1 && line.isEmpty()) break;
        if (line.startsWith("//")) continue;
        // A blank line ends nothing: it is no row.
        if (line.trimmed().isEmpty()) continue;
        const std::vector<int> starts = CharStarts(line);
        const int name = BoundaryAt(starts, kNameColumn);
        const int unit = BoundaryAt(starts, kUnitColumn);
        const int longName = BoundaryAt(starts, kLongNameColumn);
        const int chartUnit = BoundaryAt(starts, kChartUnitColumn);
        int chartEnd = chartUnit;
        for (size_t k = 0, chars = 0; k + 1 < starts.size() && chars < kChartUnitChars; ++k) {
            if (starts[k] < chartUnit) continue;
            chartEnd = starts[k + 1];
            ++chars;
        }
        const size_t r = static_cast<size_t>(row);
        table.number[r] = NumberField(Field(line, 0, name));
        table.name[r] = Field(line, name, unit);
        table.unit[r] = Field(line, unit, longName);
        table.longName[r] = Field(line, longName, chartUnit);
        table.chartUnit[r] = Field(line, chartUnit, chartEnd);
        ++row;
    }
}

bool ItemTableRead() {
    const std::optional<QByteArray> bytes =
        ambrix::ReadWholeFile(ambrix::ResolvePath(ambrix::CurrentJob().workFolder + QStringLiteral("Item.tbt")));
    if (!bytes) return false;
    ItemTableParse(ItemTableRows(), *bytes);
    return true;
}

int ItemTableRow(int item) {
    if (item >= 0 && item <= 29) return item;
    if (item >= 30 && item <= 129) return 30 + (item - 30) % 10;
    if (item >= 130 && item <= 229) return 40 + (item - 130) % 10;
    if (item >= 230 && item <= 299) return 50 + (item - 230) % 10;
    if (item >= 330 && item <= 399) return 60 + (item - 330) % 10;
    if (item >= 530 && item <= 599) return 70 + (item - 530) % 10;
    if (item >= 600 && item <= 999) return (item - 600) % 30;
    if (item >= 1000 && item <= 2279) return 79 + (item - 1000) % 20;
    return 0;
}

QString ItemUnitGet(int16_t item, int16_t flag) {
    const size_t row = static_cast<size_t>(ItemTableRow(item));
    ItemTableRead();
    const ItemTable& table = ItemTableRows();
    return flag == 0 ? table.unit[row] : table.chartUnit[row];
}

}  // namespace hollet
