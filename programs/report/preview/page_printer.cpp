// The QPrinter behind page printing, and the drawing of a canvas on a sheet.
#include "page_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "chart/chart_output.h"
#include "paper_codes.h"
#include "printer_select.h"

namespace garvel {

// Passes the page printing calls on to one QPrinter. Name, duplex mode and page size are set on it
// directly, while orientation and the start and end of a document go through document_, which
// holds the same printer. PrintCanvas draws with the painter of a begun document.
QString QPrinterPagePrinter::DeviceName() const { return printer().printerName(); }

bool QPrinterPagePrinter::Available() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// The name must match exactly, case included; reading it back detects a printer that QPrinter did
// not take.
bool QPrinterPagePrinter::UsePrinter(const QString& name) {
    if (!QPrinterInfo::availablePrinterNames().contains(name)) return false;
    printer().setPrinterName(name);
    return printer().printerName() == name;
}

int16_t QPrinterPagePrinter::PaperCode() const { return document_.PaperCode(); }

int16_t QPrinterPagePrinter::OptionValue() const { return static_cast<int16_t>(printer().duplex()); }

void QPrinterPagePrinter::SetOrientation(int printerOrientation) { document_.SetOrientation(printerOrientation); }

void QPrinterPagePrinter::SetPaperCode(int16_t code) {
    // A code with no known page size leaves the paper unchanged.
    if (auto id = skorra::PageSizeOfCode(code)) printer().setPageSize(QPageSize(*id));
}

void QPrinterPagePrinter::SetOptionValue(int16_t value) {
    // The check comes before the cast, so only 0 to 3 reach the printer; a 4 leaves the duplex
    // mode as it was.
    if (value >= QPrinter::DuplexNone && value <= QPrinter::DuplexShortSide)
        printer().setDuplex(static_cast<QPrinter::DuplexMode>(value));
}

QPainter* QPrinterPagePrinter::BeginDocument() { return document_.Begin(); }

QRectF QPrinterPagePrinter::PaperRect() const { return document_.PaperRect(); }

double QPrinterPagePrinter::UnitsPerMm() const { return document_.UnitsPerMm(); }

bool QPrinterPagePrinter::EndDocument() { return document_.End(); }

PagePrinter& ProgramPagePrinter() {
    // Built on the first call and shared by later ones.
    static QPrinterPagePrinter printer(ambrix::ProgramQPrinter());
    return printer;
}

void PrintCanvas(PagePrinter& printer, QPainter& painter, const ambrix::ChartCanvas& canvas, int positionRate,
                 int fontRate) {
    // At the A4 rates, 1020 gives 0.102 mm per canvas unit and a font rate of 100 gives 1.0 *
    // 0.102, so text and positions scale alike.
    ambrix::PrintChart(painter, canvas, printer.PaperRect(), printer.UnitsPerMm(), positionRate / 10000.0,
                       fontRate / 100.0 * (kA4PositionRate / 10000.0));
}

}  // namespace garvel
