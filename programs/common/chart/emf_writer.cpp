// The libEMF side of metafile output. The picture is built in memory (libEMF
// writes to a FILE stream) so that the caller can write the file whole.
#include "chart/emf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

// After the standard headers: libEMF's Windows-style headers define min and
// max as macros.
#include <libEMF/emf.h>
#undef min
#undef max

namespace ambrix {

// Holds what one picture needs between Begin and End. It sits on the heap and stays put, because
// the memory stream keeps the addresses of buffer and size.
struct EmfWriter::State {
    HDC dc = 0;
    std::FILE* stream = nullptr;
    char* buffer = nullptr;
    size_t size = 0;
    // Objects made here and selected now; 0 stands for a stock object or none, where there is
    // nothing to delete.
    HGDIOBJ pen = 0;
    HGDIOBJ brush = 0;
    HGDIOBJ font = 0;

    // Replaces the selected object of one kind, deleting the one it replaces
    // unless that was a stock object.
    void Select(HGDIOBJ& slot, HGDIOBJ object, bool owned) {
        // The new object is selected first, since GDI does not allow deleting one that is still
        // selected.
        SelectObject(dc, object);
        if (slot != 0) DeleteObject(slot);
        slot = owned ? object : 0;
    }

    // The context goes first because it writes to the stream. fclose then finishes the memory
    // stream, and its buffer is left for us to free. After End() dc is 0, so the context is not
    // closed twice.
    ~State() {
        if (dc != 0) {
            HENHMETAFILE mf = CloseEnhMetaFileWithFILE(dc);
            if (mf != 0) DeleteEnhMetaFile(mf);
        }
        if (stream != nullptr) std::fclose(stream);
        std::free(buffer);
    }
};

EmfWriter::EmfWriter() = default;
// Defined here because unique_ptr can destroy State only where the type is complete.
EmfWriter::~EmfWriter() = default;

bool EmfWriter::Begin(int32_t widthUnits, int32_t heightUnits, double widthMm, double heightMm) {
    // A repeated Begin discards a picture still in progress. On failure state_ ends up empty,
    // which turns the drawing calls and End() into no-ops.
    state_ = std::make_unique<State>();
    state_->stream = open_memstream(&state_->buffer, &state_->size);
    if (state_->stream == nullptr || widthUnits <= 0 || heightUnits <= 0) {
        state_.reset();
        return false;
    }
    // The frame counts hundredths of a millimetre: 210 mm is 21000.
    const RECT frame{0, 0, static_cast<LONG>(std::lround(widthMm * 100.0)),
                     static_cast<LONG>(std::lround(heightMm * 100.0))};
    static const char kDescription[] = "Ambrix\0page\0";
    state_->dc = CreateEnhMetaFileWithFILEA(0, state_->stream, &frame, kDescription);
    if (state_->dc == 0) {
        state_.reset();
        return false;
    }
    HDC dc = state_->dc;
    // Logical units map onto the frame in the reference device's pixels.
    const double pxPerMmX = static_cast<double>(GetDeviceCaps(dc, HORZRES)) / GetDeviceCaps(dc, HORZSIZE);
    const double pxPerMmY = static_cast<double>(GetDeviceCaps(dc, VERTRES)) / GetDeviceCaps(dc, VERTSIZE);
    // The mode comes before the extents, which the fixed mapping modes ignore; anisotropic lets x
    // and y scale on their own.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, widthUnits, heightUnits, nullptr);
    // At 3.2 pixels per millimetre a width of 100 mm gives a viewport of 320 pixels, over which
    // widthUnits are spread.
    SetViewportExtEx(dc, static_cast<INT>(std::lround(widthMm * pxPerMmX)),
                     static_cast<INT>(std::lround(heightMm * pxPerMmY)), nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    SetPolyFillMode(dc, WINDING);
    return true;
}

std::string EmfWriter::End() {
    if (!state_) return {};
    HENHMETAFILE mf = CloseEnhMetaFileWithFILE(state_->dc);
    state_->dc = 0;
    std::string bytes;
    if (mf != 0) {
        DeleteEnhMetaFile(mf);
        // A memory stream brings buffer and size up to date on a flush, and the copy must be made
        // before reset() frees the buffer.
        if (std::fflush(state_->stream) == 0) bytes.assign(state_->buffer, state_->size);
    }
    state_.reset();
    return bytes;
}

void EmfWriter::SetPen(bool draws, int32_t width, uint32_t rgb, std::span<const uint32_t> dashes, bool roundEnds) {
    if (!state_) return;
    if (!draws) {
        state_->Select(state_->pen, GetStockObject(NULL_PEN), false);
        return;
    }
    LOGBRUSH lb{BS_SOLID, static_cast<COLORREF>(rgb), 0};
    // Geometric pens take their width in logical units and honour the chosen ends, joins and dash
    // lengths.
    DWORD style = PS_GEOMETRIC | (roundEnds ? (PS_ENDCAP_ROUND | PS_JOIN_ROUND) : (PS_ENDCAP_FLAT | PS_JOIN_MITER));
    std::vector<DWORD> entries(dashes.begin(), dashes.end());
    style |= entries.empty() ? PS_SOLID : PS_USERSTYLE;
    HPEN pen = ExtCreatePen(style, static_cast<DWORD>(std::max(1, width)), &lb, static_cast<DWORD>(entries.size()),
                            entries.empty() ? nullptr : entries.data());
    state_->Select(state_->pen, pen, true);
}

void EmfWriter::SetBrush(EmfBrush kind, uint32_t rgb, EmfHatch hatch) {
    if (!state_) return;
    if (kind == EmfBrush::None) {
        state_->Select(state_->brush, GetStockObject(NULL_BRUSH), false);
        return;
    }
    LOGBRUSH lb{kind == EmfBrush::Solid ? static_cast<UINT>(BS_SOLID) : static_cast<UINT>(BS_HATCHED),
                static_cast<COLORREF>(rgb), static_cast<INT>(hatch)};
    state_->Select(state_->brush, CreateBrushIndirect(&lb), true);
}

void EmfWriter::SetBackground(bool opaque, uint32_t rgb) {
    if (!state_) return;
    SetBkMode(state_->dc, opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(state_->dc, static_cast<COLORREF>(rgb));
}

namespace {
std::vector<POINT> ToPoints(std::span<const EmfWriter::Point> points) {
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(POINT{p.x, p.y});
    return out;
}
}  // namespace

void EmfWriter::Polyline(std::span<const Point> points) {
    if (!state_ || points.size() < 2) return;
    const auto pts = ToPoints(points);
    ::Polyline(state_->dc, pts.data(), static_cast<INT>(pts.size()));
}

void EmfWriter::Polygon(std::span<const Point> points) {
    if (!state_ || points.size() < 2) return;
    const auto pts = ToPoints(points);
    ::Polygon(state_->dc, pts.data(), static_cast<INT>(pts.size()));
}

void EmfWriter::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!state_) return;
    ::Ellipse(state_->dc, left, top, right, bottom);
}

void EmfWriter::Text(Point origin, std::u16string_view text, std::u16string_view face, int32_t height,
                     int32_t escapement, bool bold, uint32_t rgb, std::span<const int32_t> advances) {
    if (!state_ || text.empty() || height <= 0) return;
    std::vector<WCHAR> faceName(face.begin(), face.end());
    // The face is a view that need not end in a zero, while CreateFontW needs one.
    faceName.push_back(0);
    // A negative height asks for the em height, not the cell height. Giving the turn as both
    // escapement and orientation tilts the glyphs along with their baseline.
    HFONT font = CreateFontW(-height, 0, escapement, escapement, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, faceName.data());
    state_->Select(state_->font, font, true);
    SetTextColor(state_->dc, static_cast<COLORREF>(rgb));
    // The mode found here is put back below, so a text does not change how later hatches are
    // painted.
    const int bkMode = SetBkMode(state_->dc, TRANSPARENT);
    std::vector<WCHAR> chars(text.begin(), text.end());
    std::vector<INT> dx(advances.begin(), advances.end());
    // Advances whose count does not match are left out, since ExtTextOutW reads one per character
    // and would run past the end of a shorter list.
    const bool withAdvances = dx.size() == chars.size();
    ExtTextOutW(state_->dc, origin.x, origin.y, 0, nullptr, chars.data(), static_cast<UINT>(chars.size()),
                withAdvances ? dx.data() : nullptr);
    SetBkMode(state_->dc, bkMode);
}

}  // namespace ambrix
