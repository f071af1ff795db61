// The print dialog behind Skorra, as a small interface: the library asks it
// for the user's choice, and a test answers in its place. The default shows
// QPrintDialog on a fresh printer, so every dialog starts on the system's
// default printer whatever was chosen before.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace skorra {

// What the user confirmed.
struct PrinterChoice {
    QString deviceName;  // whole; empty when printing to a file was chosen
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paperSize = QPageSize::A4;
};

class PrintDialogRunner {
public:
    virtual ~PrintDialogRunner() = default;
    // Shows the dialog for the caller's print-dialog flags and waits for it.
    // nullopt on Cancel, or when no dialog can be shown.
    virtual std::optional<PrinterChoice> Run(int32_t flags) = 0;
};

// The runner Skorra uses; nullptr brings back the Qt dialog. Not exported:
// only the library's own tests replace it.
PrintDialogRunner& CurrentPrintDialogRunner();
void SetPrintDialogRunner(PrintDialogRunner* runner);

}  // namespace skorra
