// The program's printer and how a print run chooses it: the printer
// library's dialog (Skorra) gives a printer name, orientation and paper
// code, which are applied to the program's printer. Printer names are kept
// whole here; only the library's 33-byte buffer cuts them. Also the print
// scale of a paper size.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPrinter;

namespace ambrix {

// The flags of the output run: no selection and no page-number choice,
// printing to a file disabled, copies and collation left to the printer.
inline constexpr int32_t kPrintRunFlags = 0xC000C;

// The printer library's export, as PrinterSelect calls it.
using SkorraFunction = int32_t (*)(int32_t flags, char* name, int16_t* orientation, int16_t* paperSize);

// The program's printer as PrinterSelect changes it.
class ProgramPrinter {
public:
    virtual ~ProgramPrinter() = default;
    virtual QString DeviceName() const = 0;
    virtual QStringList InstalledPrinters() const = 0;
    // Makes the installed printer of that name the program's printer.
    virtual bool UsePrinter(const QString& name) = 0;
    // False when the printer refuses the setting.
    virtual bool SetOrientation(QPageLayout::Orientation orientation) = 0;
    virtual bool SetPaperSize(const QPageSize& size) = 0;
};

// ProgramPrinter over a QPrinter and the system's printer list.
class QPrinterTarget : public ProgramPrinter {
public:
    explicit QPrinterTarget(QPrinter& printer) : printer_(printer) {}
    QString DeviceName() const override;
    QStringList InstalledPrinters() const override;
    bool UsePrinter(const QString& name) override;
    bool SetOrientation(QPageLayout::Orientation orientation) override;
    bool SetPaperSize(const QPageSize& size) override;

private:
    QPrinter& printer_;
};

// The program-wide printer, made on first use on the default printer.
QPrinter& ProgramQPrinter();

// Shows the print dialog and applies the choice to the program's printer.
// Returns 0, or kCancelErrNumber when the user cancelled (the printer is then
// unchanged) or when no printer is installed (the user is told so, and no
// dialog is shown). A name that no installed printer has leaves the printer as it
// is; a name that filled the library's buffer may be cut, and matches the
// first installed printer that begins with it. Settings the printer refuses
// are skipped.
int PrinterSelect(int32_t flags);
int PrinterSelect(int32_t flags, ProgramPrinter& printer, SkorraFunction skorra);

// Print scale of a paper size relative to A4: A3 1.414, A5 0.705, B4 1.224,
// B5 0.867, every other code 1.
double PaperSizeFactor(int16_t paperCode);

}  // namespace ambrix
