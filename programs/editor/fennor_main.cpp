// The data editor's start procedure.
#include "fennor_main.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <unistd.h>

#include "common_texts.h"
#include "editor_texts.h"
#include "frmFennor.h"
#include "message_sink.h"
#include "program_start.h"
#include "registry_settings.h"

namespace fennor {

// Starts the editor as one running copy per user and program folder. FennorMain names the
// application, picks where messages go, takes the lock whose path comes from the user id and the
// folder, then reads the settings and opens the main window. The order counts: the sink is chosen
// before a refusal may be shown, and the lock and the settings are locals that outlive the window
// and its event loop.
QString InstanceLockPath(const QString& programFolder) {
    const QString canonical = QDir(programFolder).canonicalPath();
    // canonicalPath() is empty for a folder that does not exist, so the path as given then makes
    // the key. Otherwise two links to one folder give the same lock.
    const QByteArray key = QString::number(::getuid()).toUtf8() + '\n' +
                           (canonical.isEmpty() ? programFolder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/ambrix-fennor-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& programFolder)
    : lock_(std::make_unique<QLockFile>(InstanceLockPath(programFolder))) {
    // Only an ended process frees the lock, never its age.
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
}

void FennorApplicationSet() {
    QCoreApplication::setOrganizationName(kSettingsOrganisation);
    QCoreApplication::setApplicationName(QString::fromUtf16(ambrix::kFennorName));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    ambrix::QtTranslationsLoad();
}

int FennorMain(int argc, char** argv) {
    QApplication app(argc, argv);
    FennorApplicationSet();

    // Without a screen nobody could answer a message box.
    ambrix::StderrMessageSink console;
    // The sink points to a local, so both ways out below set it back to nullptr before that local
    // is destroyed.
    if (QGuiApplication::platformName() == u"offscreen") ambrix::SetMessageSink(&console);

    ambrix::ProgramFolderSet();
    SingleInstance instance(ambrix::ProgramFolder());
    if (!instance.acquired()) {
        ambrix::ShowMessage(text::kSecondInstance, ambrix::MessageIcon::Warning);
        ambrix::SetMessageSink(nullptr);
        return 1;
    }

    QSettings settings(kSettingsOrganisation, kSettingsApplication);
    HourSetRead(settings);
    ambrix::ProgramStart();

    frmFennor window;
    window.SetSettings(&settings);
    window.Load();
    window.show();
    const int code = app.exec();
    ambrix::SetMessageSink(nullptr);
    return code;
}

}  // namespace fennor
