// The printer as the preview's page printing sees it: settings that a print
// run keeps and applies page by page, and one document per page. The
// program's QPrinter stands behind it; a test puts a PDF writer there.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "chart/chart_canvas.h"
#include "printer_document.h"

class QPrinter;

namespace garvel {

class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    virtual QString DeviceName() const = 0;
    // Whether there is a printer to print on at all.
    virtual bool Available() const { return true; }
    // Makes the first installed printer of that name the printer; false,
    // with the printer unchanged, when no installed printer has it.
    virtual bool UsePrinter(const QString& name) = 0;
    virtual int16_t PaperCode() const = 0;
    // The third kept setting: the duplex mode.
    virtual int16_t OptionValue() const = 0;

    // Settings of the next document; one the printer refuses is skipped.
    virtual void SetOrientation(int printerOrientation) = 0;  // 1 portrait, 2 landscape
    virtual void SetPaperCode(int16_t code) = 0;
    virtual void SetOptionValue(int16_t value) = 0;

    // Starts a document: the painter for its page, or nullptr when the
    // printer cannot start it.
    virtual QPainter* BeginDocument() = 0;
    // The whole sheet in the painter's units, and those units per millimetre.
    virtual QRectF PaperRect() const = 0;
    virtual double UnitsPerMm() const = 0;
    // Ends the document; false when it could not be completed.
    virtual bool EndDocument() = 0;
};

// The page printer over a QPrinter.
class QPrinterPagePrinter : public PagePrinter {
public:
    explicit QPrinterPagePrinter(QPrinter& printer) : document_(printer) {}

    QString DeviceName() const override;
    bool Available() const override;
    bool UsePrinter(const QString& name) override;
    int16_t PaperCode() const override;
    int16_t OptionValue() const override;
    void SetOrientation(int printerOrientation) override;
    void SetPaperCode(int16_t code) override;
    void SetOptionValue(int16_t value) override;
    QPainter* BeginDocument() override;
    QRectF PaperRect() const override;
    double UnitsPerMm() const override;
    bool EndDocument() override;

private:
    QPrinter& printer() const { return document_.printer(); }

    ambrix::QPrinterDocument document_;
};

// The program's printer (the one the print dialog chose).
PagePrinter& ProgramPagePrinter();

// Print scale of the canvas: an A4 page prints at 1020 ten-thousandths of a
// millimetre per canvas unit, so that the canvas fills the sheet; the paper
// factor scales both rates.
inline constexpr int kA4PositionRate = 1020;
inline constexpr int kA4FontRate = 100;

// Draws the canvas centred on the printer's sheet at the two rates (a canvas
// larger than the sheet is shrunk to fit).
void PrintCanvas(PagePrinter& printer, QPainter& painter, const ambrix::ChartCanvas& canvas, int positionRate,
                 int fontRate);

}  // namespace garvel
