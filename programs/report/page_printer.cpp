// The QPrinter behind page printing, and the drawing of a canvas on a sheet.
#include "page_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "chart/chart_output.h"
#include "paper_codes.h"
#include "printer_select.h"

namespace garvel {

QString QPrinterPagePrinter::DeviceName() const { return printer_.printerName(); }

bool QPrinterPagePrinter::Available() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// Checks the name against the installed printers first, so an unknown name leaves the current
// printer in place, then reads it back to confirm that Qt took it.
bool QPrinterPagePrinter::UsePrinter(const QString& name) {
    if (!QPrinterInfo::availablePrinterNames().contains(name)) return false;
    printer_.setPrinterName(name);
    return printer_.printerName() == name;
}

int16_t QPrinterPagePrinter::PaperCode() const { return skorra::PaperCodeOf(printer_.pageLayout().pageSize().id()); }

int16_t QPrinterPagePrinter::OptionValue() const { return static_cast<int16_t>(printer_.duplex()); }

void QPrinterPagePrinter::SetOrientation(int printerOrientation) {
    printer_.setPageOrientation(printerOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

// A code with no matching page size leaves the paper unchanged.
void QPrinterPagePrinter::SetPaperCode(int16_t code) {
    if (auto id = skorra::PageSizeOfCode(code)) printer_.setPageSize(QPageSize(*id));
}

void QPrinterPagePrinter::SetOptionValue(int16_t value) {
    // The range test keeps the cast within the duplex modes; other values are ignored.
    if (value >= QPrinter::DuplexNone && value <= QPrinter::DuplexShortSide)
        printer_.setDuplex(static_cast<QPrinter::DuplexMode>(value));
}

QPainter* QPrinterPagePrinter::BeginDocument() {
    // Full page mode puts the painter's origin at the paper's corner instead of the margins, and
    // must be set before painting begins.
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_)) return nullptr;
    return &painter_;
}

QRectF QPrinterPagePrinter::PaperRect() const {
    // Paper relative to the painter's origin: a page area starting at (100, 100) puts the paper's
    // corner at (-100, -100).
    return printer_.paperRect(QPrinter::DevicePixel).translated(-printer_.pageRect(QPrinter::DevicePixel).topLeft());
}

double QPrinterPagePrinter::UnitsPerMm() const { return printer_.resolution() / 25.4; }

// False also when no document was begun.
bool QPrinterPagePrinter::EndDocument() { return painter_.isActive() && painter_.end(); }

PagePrinter& ProgramPagePrinter() {
    static QPrinterPagePrinter printer(ambrix::ProgramQPrinter());
    return printer;
}

void PrintCanvas(PagePrinter& printer, QPainter& painter, const ambrix::ChartCanvas& canvas, int positionRate,
                 int fontRate) {
    // A positionRate of 10000 means 1.0. The font scale uses the fixed A4 rate, so text size does
    // not follow positionRate.
    ambrix::PrintChart(painter, canvas, printer.PaperRect(), printer.UnitsPerMm(), positionRate / 10000.0,
                       fontRate / 100.0 * (kA4PositionRate / 10000.0));
}

}  // namespace garvel
