// Printer choice through the printer library, and paper scale factors.
#include "printer_select.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <memory>

#include "common_texts.h"
#include "message_sink.h"
#include "paper_codes.h"
#include "skorra32.h"
#include "text_codec.h"

namespace ambrix {

QString QPrinterTarget::DeviceName() const { return printer_.printerName(); }

QStringList QPrinterTarget::InstalledPrinters() const { return QPrinterInfo::availablePrinterNames(); }

bool QPrinterTarget::UsePrinter(const QString& name) {
    printer_.setPrinterName(name);
    return printer_.printerName() == name;
}

bool QPrinterTarget::SetOrientation(QPageLayout::Orientation orientation) {
    return printer_.setPageOrientation(orientation);
}

bool QPrinterTarget::SetPaperSize(const QPageSize& size) { return printer_.setPageSize(size); }

QPrinter& ProgramQPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

int PrinterSelect(int32_t flags) {
    QPrinterTarget target(ProgramQPrinter());
    return PrinterSelect(flags, target, &Skorra);
}

int PrinterSelect(int32_t flags, ProgramPrinter& printer, SkorraFunction skorra) {
    // Without a printer the dialog has nothing to offer, and a print run
    // nowhere to go: the user is told rather than left without an answer.
    if (printer.InstalledPrinters().isEmpty()) {
        ShowMessage(text::kNoPrinterAvailable, MessageIcon::Warning, MessageButtons::Ok);
        return kCancelErrNumber;
    }
    char buffer[SKORRA_NAME_BUFFER];
    std::memset(buffer, ' ', sizeof buffer);
    int16_t orientation = 0;
    int16_t paperCode = 0;
    if (!skorra || skorra(flags, buffer, &orientation, &paperCode) == 0) return kCancelErrNumber;

    // The library ends the name with a NUL; a buffer without one is read to
    // its end and no further.
    const QByteArray chosen(buffer, static_cast<qsizetype>(strnlen(buffer, sizeof buffer)));
    const QString name = FromCp932(chosen);
    if (printer.DeviceName() != name) {
        const QStringList installed = printer.InstalledPrinters();
        QString match;
        for (const QString& candidate : installed) {
            if (candidate == name) {
                match = candidate;
                break;
            }
        }
        // A name that (nearly) filled the buffer may have been cut: the
        // full name of the printer the user chose begins with it.
        if (match.isEmpty() && chosen.size() >= SKORRA_NAME_BUFFER - 2) {
            for (const QString& candidate : installed) {
                if (ToCp932(candidate).startsWith(chosen)) {
                    match = candidate;
                    break;
                }
            }
        }
        if (!match.isEmpty() && match != printer.DeviceName()) printer.UsePrinter(match);
    }

    if (orientation == 1 || orientation == 2)
        printer.SetOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (auto size = skorra::PageSizeOfCode(paperCode)) printer.SetPaperSize(QPageSize(*size));
    return 0;
}

double PaperSizeFactor(int16_t paperCode) {
    switch (paperCode) {
    case 8:
        return 1.414;  // A3
    case 11:
        return 0.705;  // A5
    case 12:
        return 1.224;  // B4
    case 13:
        return 0.867;  // B5
    default:
        return 1.0;
    }
}

}  // namespace ambrix
