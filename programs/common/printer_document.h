// One document of one page on a QPrinter, as both programs print: the
// painter over the whole sheet, the sheet in the painter's units and those
// units per millimetre, and the orientation and paper of the printer.
#pragma once

#include <QPainter>
#include <QRectF>
#include <cstdint>

class QPrinter;

namespace ambrix {

class QPrinterDocument {
public:
    explicit QPrinterDocument(QPrinter& printer) : printer_(printer) {}

    QPrinter& printer() const { return printer_; }
    // 1 portrait, 2 landscape.
    void SetOrientation(int printerOrientation);
    // The paper's size code (9 A4, 8 A3, ...).
    int16_t PaperCode() const;
    // The painter of the document's page, or nullptr when it cannot start.
    QPainter* Begin();
    QRectF PaperRect() const;
    double UnitsPerMm() const;
    // False when the document could not be completed.
    bool End();

private:
    QPrinter& printer_;
    QPainter painter_;
};

}  // namespace ambrix
