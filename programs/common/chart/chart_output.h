// Pictures of a chart canvas: a bitmap of a given size, and files written
// whole (a temporary file renamed over the target), so that a failed save
// never leaves half a picture under the chosen name.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include "chart/chart_canvas.h"

namespace ambrix {

// The canvas drawn over an image of the given size, on the canvas's background.
QImage ChartToImage(const ChartCanvas& canvas, QSize pixels, double textFactor = 1.0);
// The same into image, whose pixels are reused when it has that size already
// (a run of pages keeps one image).
void PaintChartImage(QImage& image, const ChartCanvas& canvas, QSize pixels, double textFactor = 1.0);

// Draws the canvas centred on a printed sheet (in the painter's units, with
// unitsPerMm of them to a millimetre): mmPerUnit millimetres per canvas unit
// for positions and textMmPerUnit for text. A canvas larger than the sheet
// is shrunk to fit.
void PrintChart(QPainter& painter, const ChartCanvas& canvas, const QRectF& sheet, double unitsPerMm, double mmPerUnit,
                double textMmPerUnit);

// Empty on success, else the reason, which names the file. The pictures are
// encoded straight into the file: in any format Qt writes (PNG, ...) with
// its quality (negative for the format's own), as a JPEG of the given
// quality (0 to 100; negative for 75) or as a BMP of 24 bits a pixel; the
// last two take an image with an alpha channel as opaque.
QString SaveImageFile(const QImage& image, const QString& path, const char* format, int quality = -1);
QString SaveJpegFile(const QImage& image, const QString& path, int quality);
QString SaveBmpFile(const QImage& image, const QString& path);
QString SaveBytesFile(const QByteArray& bytes, const QString& path);

}  // namespace ambrix
