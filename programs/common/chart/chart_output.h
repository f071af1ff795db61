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

// Draws the canvas centred on a printed sheet (in the painter's units, with
// unitsPerMm of them to a millimetre): mmPerUnit millimetres per canvas unit
// for positions and textMmPerUnit for text. A canvas larger than the sheet
// is shrunk to fit.
void PrintChart(QPainter& painter, const ChartCanvas& canvas, const QRectF& sheet, double unitsPerMm, double mmPerUnit,
                double textMmPerUnit);

// Empty on success, else the reason, which names the file.
QString SaveImageFile(const QImage& image, const QString& path, const char* format, int quality = -1);
QString SaveBytesFile(const QByteArray& bytes, const QString& path);

}  // namespace ambrix
