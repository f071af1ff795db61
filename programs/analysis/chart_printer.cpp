// The program's printer for the chart windows.
#include "chart_printer.h"

#include <QPrinter>

#include "printer_select.h"

namespace hollet {

QString QPrinterChartPrinter::DeviceName() const {
    const QPrinter& printer = document_.printer();
    // A PDF printer is known by its output file, so that name takes the place of a printer name.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

void QPrinterChartPrinter::SetOrientation(int printerOrientation) { document_.SetOrientation(printerOrientation); }

int16_t QPrinterChartPrinter::PaperCode() const { return document_.PaperCode(); }

QPainter* QPrinterChartPrinter::BeginDocument() { return document_.Begin(); }

QRectF QPrinterChartPrinter::PaperRect() const { return document_.PaperRect(); }

double QPrinterChartPrinter::UnitsPerMm() const { return document_.UnitsPerMm(); }

bool QPrinterChartPrinter::EndDocument() { return document_.End(); }

namespace {
ChartPrinter* g_printer = nullptr;
}

ChartPrinter& CurrentChartPrinter() {
    // Built on the first call, even when an installed printer is returned, and kept for later
    // calls. The lambda runs only from Choose, where a result of 0 counts as confirmed.
    static QPrinterChartPrinter program(ambrix::ProgramQPrinter(),
                                        [] { return ambrix::PrinterSelect(ambrix::kPrintRunFlags) == 0; });
    return g_printer != nullptr ? *g_printer : program;
}

// Only the pointer is kept: the object must stay alive until nullptr or another printer is set.
void SetChartPrinter(ChartPrinter* printer) { g_printer = printer; }

}  // namespace hollet
