// The program's printer for the chart windows.
#include "chart_printer.h"

#include <QPrinter>

#include "paper_codes.h"
#include "printer_select.h"

namespace hollet {

QString QPrinterChartPrinter::DeviceName() const {
    return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : printer_.printerName();
}

void QPrinterChartPrinter::SetOrientation(int printerOrientation) {
    printer_.setPageOrientation(printerOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

int16_t QPrinterChartPrinter::PaperCode() const { return skorra::PaperCodeOf(printer_.pageLayout().pageSize().id()); }

QPainter* QPrinterChartPrinter::BeginDocument() {
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_)) return nullptr;
    return &painter_;
}

QRectF QPrinterChartPrinter::PaperRect() const {
    return printer_.paperRect(QPrinter::DevicePixel).translated(-printer_.pageRect(QPrinter::DevicePixel).topLeft());
}

double QPrinterChartPrinter::UnitsPerMm() const { return printer_.resolution() / 25.4; }

bool QPrinterChartPrinter::EndDocument() { return painter_.isActive() && painter_.end(); }

namespace {
ChartPrinter* g_printer = nullptr;
}

ChartPrinter& CurrentChartPrinter() {
    static QPrinterChartPrinter program(ambrix::ProgramQPrinter(),
                                        [] { return ambrix::PrinterSelect(ambrix::kPrintRunFlags) == 0; });
    return g_printer != nullptr ? *g_printer : program;
}

void SetChartPrinter(ChartPrinter* printer) { g_printer = printer; }

}  // namespace hollet
