// The printer as the chart windows see it: the print dialog, the paper, one
// document of one page. The program's printer, chosen through the printer
// library's dialog, stands behind it; a test puts a PDF printer there.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>

#include "printer_document.h"

class QPrinter;

namespace hollet {

class ChartPrinter {
public:
    virtual ~ChartPrinter() = default;
    virtual QString DeviceName() const = 0;
    // Shows the print dialog; false when the user cancelled or no printer
    // can be chosen.
    virtual bool Choose() = 0;
    // 1 portrait, 2 landscape; a setting the printer refuses is skipped.
    virtual void SetOrientation(int printerOrientation) = 0;
    // The paper's size code (9 A4, 8 A3, ...).
    virtual int16_t PaperCode() const = 0;
    // Starts the document: the painter of its page, or nullptr.
    virtual QPainter* BeginDocument() = 0;
    // The whole sheet in the painter's units, and those units per millimetre.
    virtual QRectF PaperRect() const = 0;
    virtual double UnitsPerMm() const = 0;
    // Ends the document; false when it could not be completed.
    virtual bool EndDocument() = 0;
};

// A ChartPrinter over a QPrinter; choose shows the dialog and applies the
// choice to that printer (true when the user confirmed).
class QPrinterChartPrinter : public ChartPrinter {
public:
    QPrinterChartPrinter(QPrinter& printer, std::function<bool()> choose)
        : document_(printer), choose_(std::move(choose)) {}

    QString DeviceName() const override;
    bool Choose() override { return choose_ ? choose_() : true; }
    void SetOrientation(int printerOrientation) override;
    int16_t PaperCode() const override;
    QPainter* BeginDocument() override;
    QRectF PaperRect() const override;
    double UnitsPerMm() const override;
    bool EndDocument() override;

private:
    ambrix::QPrinterDocument document_;
    std::function<bool()> choose_;
};

// The printer in use: the program's printer behind the printer library's
// dialog, unless a test installed another (not owned; nullptr restores it).
ChartPrinter& CurrentChartPrinter();
void SetChartPrinter(ChartPrinter* printer);

}  // namespace hollet
