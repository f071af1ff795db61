// The Qt print dialog as Skorra shows it.
#include "print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "skorra32.h"

namespace skorra {
namespace {

class QtPrintDialogRunner : public PrintDialogRunner {
public:
    std::optional<PrinterChoice> Run(int32_t flags) override {
        // A dialog needs a widget application; a console host gets Cancel.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
        const bool toFile = !(flags & (SKORRA_PD_DISABLEPRINTTOFILE | SKORRA_PD_HIDEPRINTTOFILE));
        // With no printer and no file output the dialog would offer nothing.
        if (!toFile && QPrinterInfo::availablePrinters().isEmpty()) return std::nullopt;

        QPrinter printer(QPrinter::HighResolution);  // fresh: the default printer and its defaults
        if (flags & SKORRA_PD_COLLATE) printer.setCollateCopies(true);
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
        if (toFile) options |= QAbstractPrintDialog::PrintToFile;
        if (!(flags & SKORRA_PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
        if (!(flags & SKORRA_PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
        if (!(flags & SKORRA_PD_NOCURRENTPAGE)) options |= QAbstractPrintDialog::PrintCurrentPage;

        QPrintDialog dialog(&printer, nullptr);
        dialog.setOptions(options);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;

        PrinterChoice choice;
        if (printer.outputFormat() == QPrinter::NativeFormat) choice.deviceName = printer.printerName();
        const QPageLayout layout = printer.pageLayout();
        choice.orientation = layout.orientation();
        choice.paperSize = layout.pageSize().id();
        return choice;
    }
};

PrintDialogRunner* g_runner = nullptr;

}  // namespace

PrintDialogRunner& CurrentPrintDialogRunner() {
    static QtPrintDialogRunner qtDialog;
    return g_runner ? *g_runner : qtDialog;
}

void SetPrintDialogRunner(PrintDialogRunner* runner) { g_runner = runner; }

}  // namespace skorra
