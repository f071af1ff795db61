// Enhanced metafile output through libEMF's GDI-style calls. This file keeps
// libEMF's Windows-style headers away from the rest of the code (they define
// macros such as min and max): callers see plain integers and UTF-16 texts.
// It knows nothing of charts; emf_surface.h turns chart drawing into these
// calls.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ambrix {

enum class EmfBrush { None, Solid, Hatch };
// Hatch styles in the metafile's own numbering.
enum class EmfHatch : int { Horizontal = 0, Vertical = 1, FallingDiagonal = 2, RisingDiagonal = 3, Cross = 4, DiagonalCross = 5 };

class EmfWriter {
public:
    struct Point {
        int32_t x;
        int32_t y;
    };

    EmfWriter();
    ~EmfWriter();
    EmfWriter(const EmfWriter&) = delete;
    EmfWriter& operator=(const EmfWriter&) = delete;

    // Starts a picture whose logical space of widthUnits x heightUnits
    // (x right, y down) is shown at widthMm x heightMm. False when the
    // metafile cannot be started.
    bool Begin(int32_t widthUnits, int32_t heightUnits, double widthMm, double heightMm);
    // Ends the picture; its bytes, or empty when it could not be completed.
    std::string End();

    // Pen for the following lines and borders; width in logical units.
    // `dashes` alternates dash and gap lengths (empty: solid).
    void SetPen(bool draws, int32_t width, uint32_t rgb, std::span<const uint32_t> dashes, bool roundEnds);
    void SetBrush(EmfBrush kind, uint32_t rgb, EmfHatch hatch = EmfHatch::Horizontal);
    // Whether a hatch paints its background, and in which colour.
    void SetBackground(bool opaque, uint32_t rgb);

    void Polyline(std::span<const Point> points);
    void Polygon(std::span<const Point> points);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A text on its baseline start; height is the em height, escapement the
    // turn in tenths of a degree counter-clockwise; advances (one per UTF-16
    // unit, logical units) may be empty.
    void Text(Point origin, std::u16string_view text, std::u16string_view face, int32_t height, int32_t escapement,
              bool bold, uint32_t rgb, std::span<const int32_t> advances);

    static uint32_t Rgb(int r, int g, int b) {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
    }

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ambrix
