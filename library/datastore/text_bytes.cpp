// CP932 byte measuring; see text_bytes.h.
#include "text_bytes.h"

namespace tovrin {

// Measures and cuts CP932 text by bytes; the cut steps by whole characters, using the length found
// here.
size_t Cp932CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    if (IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
    return 1;
}

std::string_view UpToNul(std::string_view text) {
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

size_t Cp932Columns(std::string_view text) { return UpToNul(text).size(); }

std::string_view Cp932CutToColumns(std::string_view text, size_t maxColumns) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t n = Cp932CharLength(text, pos);
        // For two full-width characters and maxColumns 3, the walk stops at pos 2, since 2 + 2
        // exceeds 3.
        if (pos + n > maxColumns) break;
        pos += n;
    }
    return text.substr(0, pos);
}

}  // namespace tovrin
