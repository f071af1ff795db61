// The paper-size codes that cross the printer library's boundary (the usual
// desktop print codes) and the Qt page sizes they stand for. One table,
// used by the library to report a choice and by the programs to apply it.
#pragma once

#include <QPageSize>
#include <cstdint>
#include <optional>

namespace skorra {

struct PaperCode {
    int16_t code;
    QPageSize::PageSizeId id;
};

inline constexpr PaperCode kPaperCodes[] = {
    {1, QPageSize::Letter},    {3, QPageSize::Tabloid}, {4, QPageSize::Ledger}, {5, QPageSize::Legal},
    {7, QPageSize::Executive}, {8, QPageSize::A3},      {9, QPageSize::A4},     {11, QPageSize::A5},
    {12, QPageSize::JisB4},    {13, QPageSize::JisB5},  {14, QPageSize::Folio}, {20, QPageSize::Comm10E},
    {27, QPageSize::DLE},      {28, QPageSize::C5E},    {66, QPageSize::A2},    {70, QPageSize::A6},
};

// The code of any other (custom) paper.
inline constexpr int16_t kPaperCustom = 256;

inline int16_t PaperCodeOf(QPageSize::PageSizeId id) {
    for (const PaperCode& p : kPaperCodes) {
        if (p.id == id) return p.code;
    }
    return kPaperCustom;
}

inline std::optional<QPageSize::PageSizeId> PageSizeOfCode(int16_t code) {
    for (const PaperCode& p : kPaperCodes) {
        if (p.code == code) return p.id;
    }
    return std::nullopt;
}

}  // namespace skorra
