// Skorra, the one export of the printer library: the dialog's choice handed
// back as integers and a CP932 name buffer.
#include "skorra32.h"

#include <cstring>

#include "paper_codes.h"
#include "print_dialog.h"
#include "text_codec.h"

extern "C" SKORRA32_API int32_t Skorra(int32_t flags, char* name, int16_t* orientation, int16_t* paperSize) {
    if (!name || !orientation || !paperSize) return 0;
    try {
        std::optional<skorra::PrinterChoice> choice = skorra::CurrentPrintDialogRunner().Run(flags);
        if (!choice) return 0;

        // The buffer holds 32 bytes and a NUL: cut on a character boundary
        // so the name never ends in half a double-byte character.
        const QString& device = choice->deviceName;
        qsizetype keep = 0;
        int bytes = 0;
        while (keep < device.size()) {
            int width = ambrix::Cp932CharBytes(device[keep]);
            if (bytes + width > SKORRA_NAME_BUFFER - 1) break;
            bytes += width;
            ++keep;
        }
        const QByteArray encoded = ambrix::ToCp932(QStringView(device).left(keep));
        const size_t length = std::min<size_t>(static_cast<size_t>(encoded.size()), SKORRA_NAME_BUFFER - 1);

        *orientation = choice->orientation == QPageLayout::Landscape ? 2 : 1;
        *paperSize = skorra::PaperCodeOf(choice->paperSize);
        std::memcpy(name, encoded.constData(), length);
        name[length] = '\0';
        return -1;
    } catch (...) {
        // Nothing may cross the C boundary; a failure is the dialog's failure.
        return 0;
    }
}
