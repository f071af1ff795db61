// One report page as the listing engine leaves it in a draw file ("lbp" and
// the five-digit page number in the work folder), read into a page model:
// the header values and the body records in file order. The preview, the
// printer, the picture files and the table export all start from this
// model. Reading stops at the first record that cannot be read, keeping the
// records before it, as drawing a page stops there.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPointF>
#include <QString>
#include <variant>
#include <vector>

namespace garvel {

struct DrawHeader {
    int slot = 0;           // "*ListingName": dispatch slot,
    int report = 0;         // report number,
    int group = 0;          // and group value of the page's report group
    int sizeMode = 0;       // "*SizeMode": 0 normal text, other values small text
    double width = 0.0;     // page width in character columns
    double height = 0.0;    // page height in lines
    int orientation = 0;    // "*Orientation": 0 landscape, other values portrait
    int exportType = 0;     // "*ExportType"
};

// "TX": a text whose first character's cell is at (x, y).
struct TextRecord {
    double x = 0.0, y = 0.0;
    int kind = 0;       // 3 is a character turned by a quarter in vertical writing
    int attribute = 0;  // not used for drawing
    QString text;
};

// "LN": a line in pen 1 to 20 (a pen of 0 in the file is pen 1).
struct LineRecord {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    int pen = 1;
};

// "CR": a circle in pen 1 to 20 (0 or empty in the file is pen 1).
struct CircleRecord {
    double x = 0.0, y = 0.0, radius = 0.0;
    int pen = 1;
};

// "RE": a polygon with a border width code and a fill style code.
struct PolygonRecord {
    std::vector<QPointF> points;
    int widthCode = 0;
    int styleCode = 0;
};

// "*SizeMode" in the body: the size mode and page size change from here on.
struct SizeModeRecord {
    int sizeMode = 0;
    double width = 0.0;
    double height = 0.0;
};

// "*ExportType" in the body.
struct ExportTypeRecord {
    int exportType = 0;
};

// "FS" and "FT": font records, kept as the file gives them; drawing does not
// use them (text size follows the size mode).
struct FontSettingRecord {
    QString values;
};
struct FontRecord {
    QString values;
};

using DrawRecord = std::variant<TextRecord, LineRecord, CircleRecord, PolygonRecord, SizeModeRecord,
                                ExportTypeRecord, FontSettingRecord, FontRecord>;

struct DrawPage {
    DrawHeader header;
    std::vector<DrawRecord> records;
    // Set when reading stopped early: the line number (from 1) and why. The
    // records before that line are kept.
    int errorLine = 0;
    QString error;

    bool complete() const { return errorLine == 0; }
};

// Reads a whole page file. False when the file cannot be opened or its
// header cannot be read (then `page` holds what was read of the header);
// true otherwise, with page.errorLine set when a body record stopped it.
bool ReadDrawPage(const QString& path, DrawPage& page);

// Reads the five header lines only (for sizing the canvas before drawing).
bool ReadDrawHeader(const QString& path, DrawHeader& header);

// Reads a page from the bytes of its file.
bool ParseDrawPage(const QByteArray& bytes, DrawPage& page);

// The page file of a page number: the work folder, "lbp" and the number in
// five digits.
QString DrawPagePath(const QString& workFolder, int page);

// A text of the draw file (CP932) as a QString.
QString DrawFileText(QByteArrayView cp932);

}  // namespace garvel
