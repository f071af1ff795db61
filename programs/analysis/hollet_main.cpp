// The analysis program's start.
#include "hollet_main.h"

#include <QApplication>

#include "common_texts.h"
#include "frmHollet.h"
#include "message_sink.h"
#include "program_start.h"

namespace hollet {

// Runs one session of the program and returns the event loop's exit code. The application object
// comes first because the platform check and the window depend on it. The message sink is a local
// object, so it is unset again before the function returns.
int HolletMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    QCoreApplication::setApplicationName(QString::fromUtf16(ambrix::kHolletName));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    ambrix::QtTranslationsLoad();

    // Without a screen nobody could answer a message box.
    ambrix::StderrMessageSink console;
    if (QGuiApplication::platformName() == u"offscreen") ambrix::SetMessageSink(&console);

    ambrix::ProgramStart();
    frmHollet window;
    window.Form_Load();
    window.show();
    const int code = app.exec();
    ambrix::SetMessageSink(nullptr);
    return code;
}

}  // namespace hollet
