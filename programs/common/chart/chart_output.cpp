// Chart pictures and their files.
#include "chart/chart_output.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

#include "chart/painter_surface.h"
#include "sequential_file.h"

namespace ambrix {

QImage ChartToImage(const ChartCanvas& canvas, QSize pixels, double textFactor) {
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(canvas.background);
    QPainter painter(&image);
    ChartScale scale = ChartScale::Fit(canvas, QRectF(QPointF(0, 0), QSizeF(image.size())));
    scale.text *= textFactor;
    PaintChart(painter, canvas, scale);
    return image;
}

void PrintChart(QPainter& painter, const ChartCanvas& canvas, const QRectF& sheet, double unitsPerMm, double mmPerUnit,
                double textMmPerUnit) {
    double position = mmPerUnit * unitsPerMm;
    double text = textMmPerUnit * unitsPerMm;
    if (canvas.width <= 0.0 || canvas.height <= 0.0 || position <= 0.0) return;
    const double fit = std::min(sheet.width() / (canvas.width * position), sheet.height() / (canvas.height * position));
    if (fit < 1.0) {
        position *= fit;
        text *= fit;
    }
    ChartScale scale;
    scale.x = scale.y = position;
    scale.text = text;
    scale.origin = QPointF(sheet.left() + (sheet.width() - canvas.width * position) / 2.0,
                           sheet.top() + (sheet.height() - canvas.height * position) / 2.0);
    PaintChart(painter, canvas, scale);
}

QString SaveBytesFile(const QByteArray& bytes, const QString& path) {
    QString error;
    if (!SaveWholeFile(path, bytes, &error)) return QStringLiteral("%1: %2").arg(path, error);
    return {};
}

QString SaveImageFile(const QImage& image, const QString& path, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) return QStringLiteral("%1: %2").arg(path, writer.errorString());
    return SaveBytesFile(bytes, path);
}

}  // namespace ambrix
