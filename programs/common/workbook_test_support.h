// Test helper: reads back what a workbook holds, with the unzip program and
// Qt's XML reader, independently of the library that wrote it: the cells of
// the first sheet (text and style index), its column widths and the number
// of cell formats.
#pragma once

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

namespace ambrix::testing {

struct SheetCell {
    QString text;        // a number cell: its value as written
    int style = 0;
    QString type;        // "s", "inlineStr", "str"; empty for a number
    QString numberFormat;  // the format code of a custom number format
};

struct Workbook {
    QMap<QString, SheetCell> cells;  // by reference, "A1"
    QMap<int, double> widths;        // by column number, from 1
    int cellFormats = 0;             // entries of cellXfs, the default one included
};

inline bool HaveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

// One member of a zip file; nullopt when it cannot be read.
inline std::optional<QByteArray> UnzipEntry(const QString& zip, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return std::nullopt;
    return unzip.readAllStandardOutput();
}

// The text of all <t> elements inside the current element, which is read
// to its end.
inline QString ReadRichText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"t")
                text += xml.readElementText();
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

inline std::optional<Workbook> ReadWorkbook(const QString& path) {
    auto sheet = UnzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    auto styles = UnzipEntry(path, QStringLiteral("xl/styles.xml"));
    if (!sheet || !styles) return std::nullopt;
    QStringList shared;
    if (auto sst = UnzipEntry(path, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*sst);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") shared << ReadRichText(xml);
        }
    }

    Workbook book;
    QXmlStreamReader xml(*sheet);
    QString ref, type;
    int style = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"col") {
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                book.widths[c] = a.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            type = a.value(QLatin1String("t")).toString();
            style = a.value(QLatin1String("s")).toInt();
            book.cells[ref] = SheetCell{QString(), style, type, QString()};
        } else if (xml.name() == u"v") {
            const QString v = xml.readElementText();
            book.cells[ref].text = type == u"s" ? shared.value(v.toInt()) : v;
        } else if (xml.name() == u"is") {
            book.cells[ref].text = ReadRichText(xml);
        }
    }
    if (xml.hasError()) return std::nullopt;

    QXmlStreamReader st(*styles);
    QMap<int, QString> codes;  // numFmtId -> formatCode
    QList<int> xfFormats;      // numFmtId of each cellXfs entry
    bool inCellXfs = false;
    while (!st.atEnd()) {
        const auto token = st.readNext();
        if (token == QXmlStreamReader::EndElement && st.name() == u"cellXfs") inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto a = st.attributes();
        if (st.name() == u"cellXfs") {
            book.cellFormats = a.value(QLatin1String("count")).toInt();
            inCellXfs = true;
        } else if (st.name() == u"numFmt") {
            codes[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        } else if (st.name() == u"xf" && inCellXfs) {
            xfFormats << a.value(QLatin1String("numFmtId")).toInt();
        }
    }
    for (SheetCell& cell : book.cells) cell.numberFormat = codes.value(xfFormats.value(cell.style));
    return book;
}

// "A1" style reference of a column and row counted from 1.
inline QString CellRef(int col, int row) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace ambrix::testing
