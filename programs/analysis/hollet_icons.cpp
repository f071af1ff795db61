// The analysis program's drawn icons.
#include "hollet_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "tool_icons.h"

namespace hollet {
namespace {

// Paints small pictures with QPainter at run time instead of loading image files. HolletIcon
// prepares a transparent 32 by 32 pixmap and one painter, then calls the drawing helpers a picture
// is made of, so a later helper paints over an earlier one. The helpers use fixed coordinates for
// that square and leave their pen and brush set on the shared painter, so each must set what its
// own shapes need. HolletToolIcon maps a toolbar key to one of these pictures or to a shared tool
// icon.
constexpr int kSize = 32;

void Frame(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(5, 4), QPointF(5, 27));
    p.drawLine(QPointF(5, 27), QPointF(28, 27));
}

// A day's line: the change charts and the program.
void Line(QPainter& p, const QColor& color) {
    p.setPen(QPen(color, 2.2));
    const QPointF points[] = {{7, 22}, {11, 16}, {15, 19}, {19, 9}, {23, 13}, {27, 7}};
    p.drawPolyline(points, 6);
}

void Bars(QPainter& p, int count) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 200));
    // The slots share 20 units between them: with count 7 a slot is about 2.86 wide and its bar
    // 2.0, so the last bar ends near x = 26, inside the axis that Frame draws to 28.
    const double width = 20.0 / count;
    for (int i = 0; i < count; ++i) {
        // The remainder gives uneven heights from 6 to below 21 without a table: i = 1 gives 13.3,
        // i = 3 gives 6 + 6.9 = 12.9.
        const double h = 6 + std::fmod(i * 7.3, 15.0);
        p.drawRect(QRectF(7 + i * width, 26 - h, width * 0.7, h));
    }
}

void Rose(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(QColor(70, 120, 200));
    p.setPen(Qt::NoPen);
    QPainterPath petals;
    for (int k = 0; k < 8; ++k) {
        // Angles run clockwise from the top, hence sine for x and minus cosine for y: k = 2 points
        // right.
        const double a = k * M_PI / 4;
        // Lengths stay below 13, the circle's radius: k = 2 gives 4 + 1.2 = 5.2.
        const double r = 4 + std::fmod(k * 5.1, 9.0);
        petals.moveTo(16, 16);
        petals.lineTo(16 + r * std::sin(a - 0.25), 16 - r * std::cos(a - 0.25));
        petals.lineTo(16 + r * std::sin(a + 0.25), 16 - r * std::cos(a + 0.25));
        petals.closeSubpath();
    }
    p.drawPath(petals);
}

void Clock(QPainter& p) {
    p.setPen(QPen(QColor(200, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 9), 6, 6);
    p.drawLine(QPointF(24, 9), QPointF(24, 5));
    p.drawLine(QPointF(24, 9), QPointF(27, 9));
}

// A small window over the main one: a graph that stays on screen.
void Pop(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(3, 3, 20, 15));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 12, 19, 16));
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(10, 12, 19, 3));
    p.setPen(QPen(Qt::red, 1.6));
    const QPointF points[] = {{12, 25}, {16, 20}, {20, 23}, {23, 17}, {27, 19}};
    p.drawPolyline(points, 5);
}

}  // namespace

QIcon HolletIcon(HolletIconKind kind) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case HolletIconKind::Program:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 250));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
        Frame(p);
        Line(p, QColor(200, 30, 30));
        break;
    case HolletIconKind::Pop:
        Pop(p);
        break;
    case HolletIconKind::DayGraph:
        Frame(p);
        Line(p, QColor(40, 90, 190));
        break;
    case HolletIconKind::DayWind:
        Rose(p);
        break;
    case HolletIconKind::TimeGraph:
        Frame(p);
        Line(p, QColor(40, 90, 190));
        Clock(p);
        break;
    case HolletIconKind::TimeWind:
        Rose(p);
        Clock(p);
        break;
    case HolletIconKind::WeekGraph:
        Frame(p);
        Bars(p, 7);
        break;
    }
    // The painter must let go of the pixmap before the icon takes its copy.
    p.end();
    return QIcon(pixmap);
}

QIcon HolletToolIcon(const QString& key) {
    if (key == u"Help") return ambrix::ToolIconGet(ambrix::ToolIcon::Help);
    if (key == u"End") return ambrix::ToolIconGet(ambrix::ToolIcon::Exit);
    if (key == u"Pop") return HolletIcon(HolletIconKind::Pop);
    if (key == u"DayGraph") return HolletIcon(HolletIconKind::DayGraph);
    if (key == u"DayWind") return HolletIcon(HolletIconKind::DayWind);
    if (key == u"TimeGraph") return HolletIcon(HolletIconKind::TimeGraph);
    if (key == u"TimeWind") return HolletIcon(HolletIconKind::TimeWind);
    if (key == u"WeekGraph") return HolletIcon(HolletIconKind::WeekGraph);
    // An unlisted key gives a null icon.
    return QIcon();
}

}  // namespace hollet
