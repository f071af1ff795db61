// Report pages on the chart canvas: the canvas design that the preview's
// chart control carries (a 2800 x 2000 area, text items, twenty line pens and
// twenty circle pens), and the drawing of a page's draw-file records into
// that design. What lands on the canvas is what the preview shows, the
// printer prints and the picture files hold.
#pragma once

#include <QString>

#include "chart/chart_canvas.h"
#include "chart/chart_view.h"
#include "draw_page.h"

namespace garvel {

// Canvas size of a landscape page; a portrait page swaps the two.
inline constexpr double kPageCanvasLong = 2800.0;
inline constexpr double kPageCanvasShort = 2000.0;
inline constexpr int kPagePens = 20;

// Text sizes follow the size mode: a design font unit is set so that a
// full-width character of the normal size (11 units) fills two columns of a
// landscape page of 206 columns; the small size is 8 units. Drawn, a text is
// never taller than its row allows (see FitTextItems in the renderer).
inline constexpr double kPageFontUnit = 2.0 * kPageCanvasLong / (206.0 * 11.0);
inline constexpr double kNormalTextSize = 11.0 * kPageFontUnit;
inline constexpr double kSmallTextSize = 8.0 * kPageFontUnit;

// Builds the page design on an empty canvas.
void BuildPageDesign(ambrix::ChartCanvas& canvas);

// Border width of a polygon's width code (0: no border).
int WidthCodeConv(int code);
// Fill pattern of a polygon's style code (the canvas's pattern numbers).
int StyleCodeConv(int code);

// Sizes the canvas for a page orientation (0 landscape, other values
// portrait) and sets the printer orientation it asks for.
void SetPageOrientation(ambrix::ChartCanvas& canvas, int orientation);

// Replaces the canvas's page content with the page's records, scaled to the
// canvas's present size. False when the page stopped at a bad record; what
// came before it is drawn.
bool DrawPageRecords(ambrix::ChartCanvas& canvas, const DrawPage& page);

// What the page procedures need of the window that shows the pages.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual ambrix::ChartView& PageChart() = 0;
    // The window's page box follows the page's orientation.
    virtual void SetPaperOrientation(int orientation) = 0;
    // The folder holding the page files.
    virtual QString PageFolder() const = 0;
};

// Prepares the canvas for a page's orientation and tells the window. A page
// file that cannot be read changes nothing.
void DrawPageSetup(PageHost& host, int page);
// Draws a page on the canvas (DrawPageSetup must have sized it). A page file
// that cannot be read leaves the previous page; a bad record ends the page
// where it stands and leaves the chart hidden state as it was. Failures are
// not shown to the user; false tells a caller that wants to know.
bool DrawPageRender(PageHost& host, int page);

}  // namespace garvel
