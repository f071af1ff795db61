// The toolbar icons: the theme's by name, or simple pictures drawn on a
// 32-unit square.
#include "tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace ambrix {
namespace {

// Supplies the toolbar pictures: ToolIconGet prefers the desktop theme's icon and falls back to
// ToolIconDrawn, which paints the same shapes at several sizes. Draw picks the drawing function
// for an icon. These functions work in a square of 32 by 32 units and rely on the caller having
// scaled the painter. Pen and brush stay set from one shape to the next, so the order of the calls
// decides both the colours and what covers what.
const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kBlue(0x2a, 0x6f, 0xc9);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kGrey(0x9a, 0xa0, 0xa6);
const QColor kRed(0xc6, 0x28, 0x28);

// The width is in units of the 32-unit square and scales with the icon: 1.5 becomes 0.75 pixels at
// size 16 and 3 pixels at size 64.
QPen Pen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet of paper with a folded corner and a few lines of text.
void Sheet(QPainter& p, const QRectF& r, int lines) {
    // The folded corner takes 30 percent of the width, so a sheet 18 wide has a fold of 5.4.
    const double fold = r.width() * 0.3;
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold) << r.bottomRight()
            << r.bottomLeft();
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    // The crease of the fold, drawn as an open line so that it is not filled.
    p.drawPolyline(QPolygonF() << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
                               << QPointF(r.right(), r.top() + fold));
    p.setPen(Pen(kGrey, 1.5));
    // Shares the height below the fold among the lines. The preview's sheet, 24 high with 4 lines,
    // gets (24 - 5.4 - 4) / 4 = 3.65 between them. At least 1 is used as divisor, so a sheet
    // without lines does not divide by zero.
    const double step = (r.height() - fold - 4) / std::max(1, lines);
    for (int i = 0; i < lines; ++i) {
        const double y = r.top() + fold + 2 + i * step;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void DrawSave(QPainter& p) {
    // A disk with its label and shutter: the common sign for saving.
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kBlue);
    QPainterPath disk;
    disk.moveTo(4, 4);
    disk.lineTo(24, 4);
    disk.lineTo(28, 8);
    disk.lineTo(28, 28);
    disk.lineTo(4, 28);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 4, 14, 9));
    p.setBrush(kGrey);
    p.drawRect(QRectF(8, 18, 16, 10));
}

void DrawPreview(QPainter& p) {
    // The sheet comes first, so that the glass covers part of it.
    Sheet(p, QRectF(4, 3, 18, 24), 4);
    // A magnifying glass over the page.
    p.setPen(Pen(kInk, 2.5));
    p.setBrush(QColor(0xd6, 0xe8, 0xfb));
    p.drawEllipse(QPointF(19, 18), 6.5, 6.5);
    p.setPen(Pen(kInk, 4));
    // The handle starts just outside the lens: its first point is about 7.1 from the centre, the
    // radius being 6.5.
    p.drawLine(QPointF(24, 23), QPointF(29, 28));
}

void DrawPrint(QPainter& p) {
    // The sheet going in, the printer's body, the printed sheet coming out.
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 9));
    p.setBrush(kGrey);
    // Covers the lower end of the sheet above it, which makes that sheet look pushed in.
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(kGreen);
    // The small lamp has no outline; the pen must be set again before the next sheet.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    // Painted after the body and over its lower part, so that this sheet seems to come out of it.
    p.drawRect(QRectF(8, 19, 16, 10));
    p.setPen(Pen(kGrey, 1.2));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void DrawArrow(QPainter& p, bool forward) {
    QPolygonF arrow;
    arrow << QPointF(4, 13) << QPointF(16, 13) << QPointF(16, 6) << QPointF(28, 16) << QPointF(16, 26)
          << QPointF(16, 19) << QPointF(4, 19);
    if (!forward) {
        // Mirrors the right-pointing arrow about the middle of the square: the tip moves from x 28
        // to 4. The points then run the other way round, which does not matter for the fill.
        for (QPointF& pt : arrow) pt.setX(32 - pt.x());
    }
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kGreen);
    p.drawPolygon(arrow);
}

// A row of a settings panel: a rail and its knob.
void Slider(QPainter& p, double y, double left, double right, double knob) {
    // The knob is given by its centre: 20 draws a box from 18 to 22. The brush is left blue for
    // whatever follows.
    p.setPen(Pen(kInk, 1.5));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setBrush(kBlue);
    p.drawRect(QRectF(knob - 2, y - 3, 4, 6));
}

void DrawConditions(QPainter& p) {
    // One report's page with its own settings.
    Sheet(p, QRectF(3, 3, 18, 24), 3);
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    // The panel is filled, so it hides the corner of the page beneath the sliders.
    p.drawRoundedRect(QRectF(13, 14, 17, 16), 2, 2);
    Slider(p, 19, 16, 27, 20);
    Slider(p, 25, 16, 27, 24);
}

void DrawOptions(QPainter& p) {
    // A gear: the settings that hold for every report.
    QPainterPath gear;
    const QPointF c(16, 16);
    constexpr int kTeeth = 8;
    // Sixteen steps of 22.5 degrees, by turns a tooth at radius 13.5 and a gap at 10. Step 0 runs
    // from -11.25 to 11.25 degrees.
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / kTeeth;
        const double a1 = (i + 0.5) * M_PI / kTeeth;
        const double r = i % 2 == 0 ? 13.5 : 10.0;
        const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        // Both ends of a step have the same radius. The next step starts at the same angle with
        // the other radius, and the line between them forms the side of a tooth.
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 4.5, 4.5);
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kGrey);
    // The hole is cut out of the shape instead of painted over, so the background shows through
    // it.
    p.drawPath(gear.subtracted(hole));
}

void DrawClearTicks(QPainter& p) {
    // Ticked boxes, and an eraser taking the ticks away.
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 4, 11, 11));
    p.drawRect(QRectF(3, 18, 11, 11));
    p.setPen(Pen(kGreen, 2.5));
    // Only the upper box keeps its tick; the lower one is already empty.
    p.drawPolyline(QPolygonF() << QPointF(5, 9) << QPointF(8, 12) << QPointF(13, 5));
    p.setPen(Pen(kInk, 1.5));
    QPolygonF eraser;
    eraser << QPointF(15, 24) << QPointF(25, 12) << QPointF(30, 16) << QPointF(20, 28);
    p.setBrush(QColor(0xf2, 0x9c, 0xb4));
    p.drawPolygon(eraser);
    p.setBrush(kBlue);
    // Recolours the lower end of the eraser. The points (19, 19.2) and (24, 23.2) lie 40 percent
    // of the way up its long edges, so the band fits exactly.
    p.drawPolygon(QPolygonF() << QPointF(15, 24) << QPointF(19, 19.2) << QPointF(24, 23.2) << QPointF(20, 28));
}

void DrawHelp(QPainter& p) {
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QFont font = p.font();
    // Sized in pixels, not points, so that the mark follows the painter's scale and not the
    // screen's resolution: 20 units give 10 pixels in the 16-pixel icon.
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    // Text takes its colour from the pen, not from the brush.
    p.setPen(kPaper);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawExit(QPainter& p) {
    // An open door and an arrow leading out of it.
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(QColor(0xa0, 0x6a, 0x3c));
    // The door hangs on the frame's left edge. Its free edge is set 3 lower at the top and 2 lower
    // at the bottom than the hinge side, which makes it look swung towards the viewer.
    p.drawPolygon(QPolygonF() << QPointF(4, 3) << QPointF(12, 6) << QPointF(12, 31) << QPointF(4, 29));
    p.setPen(Pen(kRed, 3));
    p.drawLine(QPointF(15, 16), QPointF(28, 16));
    p.drawPolyline(QPolygonF() << QPointF(23, 11) << QPointF(28, 16) << QPointF(23, 21));
}

// A value outside the listed ones draws nothing and leaves the picture transparent.
void Draw(ToolIcon icon, QPainter& p) {
    switch (icon) {
    case ToolIcon::Save: return DrawSave(p);
    case ToolIcon::Preview: return DrawPreview(p);
    case ToolIcon::Print: return DrawPrint(p);
    case ToolIcon::Previous: return DrawArrow(p, false);
    case ToolIcon::Next: return DrawArrow(p, true);
    case ToolIcon::Conditions: return DrawConditions(p);
    case ToolIcon::Options: return DrawOptions(p);
    case ToolIcon::ClearTicks: return DrawClearTicks(p);
    case ToolIcon::Help: return DrawHelp(p);
    case ToolIcon::Exit: return DrawExit(p);
    }
}

}  // namespace

// The names follow the freedesktop icon naming scheme, so that common themes have them. A value
// outside the list gives an empty name.
QString ToolIconThemeName(ToolIcon icon) {
    switch (icon) {
    case ToolIcon::Save: return QStringLiteral("document-save");
    case ToolIcon::Preview: return QStringLiteral("document-print-preview");
    case ToolIcon::Print: return QStringLiteral("document-print");
    case ToolIcon::Previous: return QStringLiteral("go-previous");
    case ToolIcon::Next: return QStringLiteral("go-next");
    case ToolIcon::Conditions: return QStringLiteral("document-properties");
    case ToolIcon::Options: return QStringLiteral("preferences-system");
    case ToolIcon::ClearTicks: return QStringLiteral("edit-clear");
    case ToolIcon::Help: return QStringLiteral("help-contents");
    case ToolIcon::Exit: return QStringLiteral("application-exit");
    }
    return {};
}

QIcon ToolIconDrawn(ToolIcon icon) {
    QIcon drawn;
    // Each size is painted afresh from the shapes, so that lines stay sharp where scaling a single
    // picture would blur them.
    for (int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 32 units to the pixmap's side: at 48 pixels one unit is 1.5 pixels.
        p.scale(side / 32.0, side / 32.0);
        Draw(icon, p);
        // Painting must be finished before the pixmap is handed to the icon.
        p.end();
        drawn.addPixmap(pixmap);
    }
    return drawn;
}

QIcon ToolIconGet(ToolIcon icon) {
    const QString name = ToolIconThemeName(icon);
    // The theme is asked first because fromTheme gives an empty icon for a name it lacks, which
    // would leave a blank button.
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : ToolIconDrawn(icon);
}

}  // namespace ambrix
