// Chart pictures and their files.
#include "chart/chart_output.h"

#include <QIODevice>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "chart/painter_surface.h"
#include "sequential_file.h"

namespace ambrix {

namespace {

// The image filled with one colour. A page picture is larger than the
// processor's caches, so the pixels are written past the caches instead of
// being read into them first: half the memory traffic of QImage::fill.
void FillImage(QImage& image, const QColor& colour) {
#if defined(__SSE2__)
    if (image.format() == QImage::Format_RGB32 && reinterpret_cast<quintptr>(image.constBits()) % 16 == 0) {
        // The pixel exactly as QImage writes this colour in this format.
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(colour);
        const quint32 pixel = *reinterpret_cast<const quint32*>(one.constBits());
        const __m128i pixels = _mm_set1_epi32(static_cast<int>(pixel));
        uchar* bits = image.bits();
        const qsizetype blocks = image.sizeInBytes() / 16;
        auto* at = reinterpret_cast<__m128i*>(bits);
        for (qsizetype i = 0; i < blocks; ++i) _mm_stream_si128(at + i, pixels);
        _mm_sfence();
        // The rows are whole pixels: what is left is up to three of them.
        auto* rest = reinterpret_cast<quint32*>(bits + blocks * 16);
        std::fill(rest, reinterpret_cast<quint32*>(bits + image.sizeInBytes()), pixel);
        return;
    }
#endif
    image.fill(colour);
}

// A page picture in memory of its own, on large pages of the system where it
// offers them: drawing and encoding walk 20 MB a page, and with small pages
// much of their time goes to looking the pages up.
QImage PageImage(QSize pixels) {
#if defined(__linux__)
    constexpr size_t kLargePage = 2u * 1024u * 1024u;
    const size_t bytes = static_cast<size_t>(pixels.width()) * 4u * static_cast<size_t>(pixels.height());
    if (bytes >= kLargePage) {
        const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        void* memory = std::aligned_alloc(kLargePage, rounded);
        if (memory != nullptr) {
            madvise(memory, rounded, MADV_HUGEPAGE);
            QImage image(static_cast<uchar*>(memory), pixels.width(), pixels.height(), pixels.width() * 4,
                         QImage::Format_RGB32, [](void* data) { std::free(data); }, memory);
            if (!image.isNull()) return image;
            std::free(memory);
        }
    }
#endif
    return QImage(pixels, QImage::Format_RGB32);
}

}  // namespace

void PaintChartImage(QImage& image, const ChartCanvas& canvas, QSize pixels, double textFactor) {
    pixels = pixels.expandedTo(QSize(1, 1));
    // A run of pages keeps one image: a new one of this size would cost
    // the system's fresh pages again, more than drawing the page does.
    if (image.size() != pixels || image.format() != QImage::Format_RGB32)
        image = PageImage(pixels);
    FillImage(image, canvas.background);
    QPainter painter(&image);
    ChartScale scale = ChartScale::Fit(canvas, QRectF(QPointF(0, 0), QSizeF(image.size())));
    scale.text *= textFactor;
    // The image is filled with the background: painting it again over the
    // whole page costs as much as the fill.
    PaintChart(painter, canvas, scale, canvas.background.alpha() == 255);
}

QImage ChartToImage(const ChartCanvas& canvas, QSize pixels, double textFactor) {
    QImage image;
    PaintChartImage(image, canvas, pixels, textFactor);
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

namespace {

QString Failed(const QString& path, const QString& error) { return QStringLiteral("%1: %2").arg(path, error); }

// Bytes go to the file in pieces of this size.
constexpr qsizetype kWriteChunk = 256 * 1024;

// ---- JPEG: the encoder takes the image's rows as they lie in memory and
// writes into the file as it goes.

struct JpegTarget {
    jpeg_destination_mgr manager{};
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer;
    bool failed = false;
};

struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

void JpegInit(j_compress_ptr info) {
    auto* target = reinterpret_cast<JpegTarget*>(info->dest);
    target->manager.next_output_byte = target->buffer.data();
    target->manager.free_in_buffer = target->buffer.size();
}

void JpegPut(JpegTarget& target, size_t n) {
    if (target.failed || n == 0) return;
    const auto bytes = static_cast<qint64>(n);
    target.failed = target.device->write(reinterpret_cast<const char*>(target.buffer.data()), bytes) != bytes;
}

boolean JpegEmpty(j_compress_ptr info) {
    auto* target = reinterpret_cast<JpegTarget*>(info->dest);
    JpegPut(*target, target->buffer.size());
    target->manager.next_output_byte = target->buffer.data();
    target->manager.free_in_buffer = target->buffer.size();
    return TRUE;
}

void JpegTerm(j_compress_ptr info) {
    auto* target = reinterpret_cast<JpegTarget*>(info->dest);
    JpegPut(*target, target->buffer.size() - target->manager.free_in_buffer);
}

[[noreturn]] void JpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

void JpegNoMessage(j_common_ptr) {}

// Rows of 32-bit pixels as the encoder should read them: blue, green, red
// and a padding byte in memory on a little-endian machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kPixelLayout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kPixelLayout = JCS_EXT_XRGB;
#endif

// The density of the JFIF header: dots per inch or per centimetre, whichever
// the image's resolution comes closer to a whole number in, as Qt's own
// writer chooses (pictures saved before keep their bytes).
void SetJpegDensity(jpeg_compress_struct& info, const QImage& image) {
    const double perInchX = image.dotsPerMeterX() * 2.54 / 100.0;
    const double perCmX = image.dotsPerMeterX() / 100.0;
    if (std::abs(perInchX - qRound(perInchX)) < std::abs(perCmX - qRound(perCmX))) {
        info.density_unit = 1;
        info.X_density = static_cast<UINT16>(qRound(perInchX));
        info.Y_density = static_cast<UINT16>(qRound(image.dotsPerMeterY() * 2.54 / 100.0));
    } else {
        info.density_unit = 2;
        info.X_density = static_cast<UINT16>((image.dotsPerMeterX() + 50) / 100);
        info.Y_density = static_cast<UINT16>((image.dotsPerMeterY() + 50) / 100);
    }
}

// Encodes the RGB32 image into device. Empty on success, else the reason.
// Nothing with a destructor lives between setjmp and the encoder's calls.
QString EncodeJpeg(const QImage& image, QIODevice& device, int quality) {
    jpeg_compress_struct info{};
    JpegErrors errors;
    JpegTarget target;
    target.device = &device;
    target.buffer.resize(kWriteChunk);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegError;
    errors.manager.output_message = JpegNoMessage;
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_compress(&info);
        return QString::fromLocal8Bit(errors.message);
    }
    jpeg_create_compress(&info);
    target.manager.init_destination = JpegInit;
    target.manager.empty_output_buffer = JpegEmpty;
    target.manager.term_destination = JpegTerm;
    info.dest = &target.manager;
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = kPixelLayout;
    jpeg_set_defaults(&info);
    SetJpegDensity(info, image);
    jpeg_set_quality(&info, quality < 0 ? 75 : std::min(quality, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The encoder only reads the row.
        auto* row = const_cast<JSAMPLE*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return target.failed ? device.errorString() : QString();
}

// ---- BMP: a file header, an information header and rows of three bytes a
// pixel (blue, green, red) from the bottom up, each padded to four bytes.

void PutLe16(char*& at, quint16 v) {
    qToLittleEndian(v, at);
    at += 2;
}
void PutLe32(char*& at, quint32 v) {
    qToLittleEndian(v, at);
    at += 4;
}

constexpr int kBmpFileHeader = 14;
constexpr int kBmpInfoHeader = 40;

bool WriteBmp(const QImage& image, QIODevice& device) {
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = ((qsizetype{width} * 24 + 31) / 32) * 4;
    const quint32 offset = kBmpFileHeader + kBmpInfoHeader;
    // A resolution of 0 is written as 72 dots per inch.
    const auto perMeter = [](int v) { return static_cast<quint32>(v != 0 ? v : 2834); };

    char header[kBmpFileHeader + kBmpInfoHeader];
    char* at = header;
    *at++ = 'B';
    *at++ = 'M';
    PutLe32(at, static_cast<quint32>(offset + rowBytes * height));
    PutLe16(at, 0);
    PutLe16(at, 0);
    PutLe32(at, offset);
    PutLe32(at, kBmpInfoHeader);
    PutLe32(at, static_cast<quint32>(width));
    PutLe32(at, static_cast<quint32>(height));
    PutLe16(at, 1);   // planes
    PutLe16(at, 24);  // bits a pixel
    PutLe32(at, 0);   // no compression
    PutLe32(at, static_cast<quint32>(rowBytes * height));
    PutLe32(at, perMeter(image.dotsPerMeterX()));
    PutLe32(at, perMeter(image.dotsPerMeterY()));
    PutLe32(at, 0);  // colours used
    PutLe32(at, 0);  // colours important
    if (device.write(header, sizeof header) != qint64{sizeof header}) return false;

    // Rows are gathered into pieces of about kWriteChunk bytes; the padding
    // bytes stay zero.
    const int rowsPerChunk = static_cast<int>(std::max<qsizetype>(1, kWriteChunk / std::max<qsizetype>(rowBytes, 1)));
    QByteArray chunk(rowBytes * std::min(rowsPerChunk, std::max(height, 1)), '\0');
    int inChunk = 0;
    auto flush = [&] {
        const qint64 n = rowBytes * inChunk;
        inChunk = 0;
        return device.write(chunk.constData(), n) == n;
    };
    for (int y = height - 1; y >= 0; --y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<uchar*>(chunk.data() + rowBytes * inChunk);
        int x = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Four pixels make three words of blue, green and red bytes.
        for (; x + 4 <= width; x += 4, out += 12) {
            const quint32 p0 = pixel[x], p1 = pixel[x + 1], p2 = pixel[x + 2], p3 = pixel[x + 3];
            const quint32 words[3] = {(p0 & 0xffffffu) | (p1 << 24), ((p1 >> 8) & 0xffffu) | (p2 << 16),
                                      ((p2 >> 16) & 0xffu) | (p3 << 8)};
            std::memcpy(out, words, sizeof words);
        }
#endif
        for (; x < width; ++x) {
            const QRgb p = pixel[x];
            *out++ = static_cast<uchar>(qBlue(p));
            *out++ = static_cast<uchar>(qGreen(p));
            *out++ = static_cast<uchar>(qRed(p));
        }
        if (++inChunk == rowsPerChunk && !flush()) return false;
    }
    return inChunk == 0 || flush();
}

}  // namespace

QString SaveImageFile(const QImage& image, const QString& path, const char* format, int quality) {
    QString reason;
    QString error;
    const bool saved = SaveWholeFile(
        path,
        [&](QIODevice& file) {
            QImageWriter writer(&file, format);
            if (quality >= 0) writer.setQuality(quality);
            if (writer.write(image)) return true;
            reason = writer.errorString();
            return false;
        },
        &error);
    if (saved) return {};
    return Failed(path, reason.isEmpty() ? error : reason);
}

QString SaveJpegFile(const QImage& image, const QString& path, int quality) {
    if (image.isNull()) return Failed(path, QStringLiteral("no picture"));
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QString reason;
    QString error;
    const bool saved = SaveWholeFile(
        path,
        [&](QIODevice& file) {
            reason = EncodeJpeg(rgb, file, quality);
            return reason.isEmpty();
        },
        &error);
    if (saved) return {};
    return Failed(path, reason.isEmpty() ? error : reason);
}

QString SaveBmpFile(const QImage& image, const QString& path) {
    if (image.isNull()) return Failed(path, QStringLiteral("no picture"));
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QString error;
    if (!SaveWholeFile(path, [&](QIODevice& file) { return WriteBmp(rgb, file); }, &error))
        return Failed(path, error);
    return {};
}

}  // namespace ambrix
