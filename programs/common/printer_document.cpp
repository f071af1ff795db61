// A one-page document on a QPrinter.
#include "printer_document.h"

#include <QPrinter>

#include "paper_codes.h"

namespace ambrix {

// Prints through one painter that Begin opens on the full sheet and End closes, with geometry in
// device pixels.
void QPrinterDocument::SetOrientation(int printerOrientation) {
    printer_.setPageOrientation(printerOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

int16_t QPrinterDocument::PaperCode() const { return skorra::PaperCodeOf(printer_.pageLayout().pageSize().id()); }

QPainter* QPrinterDocument::Begin() {
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_)) return nullptr;
    return &painter_;
}

QRectF QPrinterDocument::PaperRect() const {
    // Moves the origin to the page's corner: a page starting at (100, 100) puts the sheet's corner
    // at (-100, -100).
    return printer_.paperRect(QPrinter::DevicePixel).translated(-printer_.pageRect(QPrinter::DevicePixel).topLeft());
}

double QPrinterDocument::UnitsPerMm() const { return printer_.resolution() / 25.4; }

// Without a successful Begin this gives false.
bool QPrinterDocument::End() { return painter_.isActive() && painter_.end(); }

}  // namespace ambrix
