// Program folder, help file, and the start and exit steps.
#include "program_start.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

#include "common_texts.h"
#include "default_job.h"
#include "file_utils.h"
#include "host_bridge.h"
#include "instance_flags.h"
#include "item_list.h"
#include "leftover_files.h"
#include "message_sink.h"
#include "started_programs.h"
#include "station_table.h"

namespace ambrix {
namespace {

// Holds the program folder in a function-local static and builds the start, help and exit steps on
// it. ProgramFolderSet stores the folder and notes whether AMBRIX_HOME named it; HelpFile needs
// that note to decide whether it may look beside the executable. ProgramStart sets the folder
// first, because the job file is written there, and then loads the stations and items, which lie
// in the folders of that job. Problems reach the user through ShowMessage and the caller through a
// bool.
QString& Folder() {
    static QString folder;
    return folder;
}

// Whether the program folder came from AMBRIX_HOME.
bool& FolderFromHome() {
    static bool fromHome = false;
    return fromHome;
}

constexpr char16_t kHelpFileName[] = u"AMBRIX.PDF";

}  // namespace

const QString& ProgramFolder() { return Folder(); }

void ProgramFolderSet() {
    const QString home = qEnvironmentVariable("AMBRIX_HOME");
    if (!home.isEmpty()) {
        // A relative AMBRIX_HOME is made absolute here, so a later change of the working directory
        // does not move the program folder.
        ProgramFolderSet(QDir(home).absolutePath());
        // Must follow the call above, which clears the flag.
        FolderFromHome() = true;
        return;
    }
    ProgramFolderSet(QCoreApplication::applicationDirPath());
}

void ProgramFolderSet(const QString& folder) {
    FolderFromHome() = false;
    QString f = folder;
    // Left without a separator: adding one would turn "unset" into the root folder "/", and
    // ProgramStart's isEmpty test would fail.
    if (f.isEmpty()) return Folder().clear();
    if (!f.endsWith(u'/')) f += u'/';
    Folder() = f;
}

QString HelpFile() {
    const QString own = ProgramFolder() + QString::fromUtf16(kHelpFileName);
    // applicationDirPath needs an application object, so without one the program folder's own path
    // is returned, even if no file is there.
    if (!FolderFromHome() || FileExist(own) || QCoreApplication::instance() == nullptr) return own;
    const QString installed = QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf16(kHelpFileName);
    return FileExist(installed) ? installed : own;
}

bool QtTranslationsLoad() {
    // Set only after a successful load, so a failed call can be repeated and a second success does
    // not install the texts twice.
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    translator = t;
    return true;
}

bool HelpFileOpen(QWidget* parent) {
    const QString help = HelpFile();
    if (!FileExist(help)) {
        ShowMessage(text::kHelpFileMissing + u'\n' + help, MessageIcon::Warning, MessageButtons::Ok, parent);
        return false;
    }
    const QString path = ResolvePath(help);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowMessage(text::kHelpViewerMissing + u'\n' + path, MessageIcon::Warning, MessageButtons::Ok, parent);
        return false;
    }
    return true;
}

bool ProgramStart() {
    // A folder set beforehand, as the tests do, is kept.
    if (ProgramFolder().isEmpty()) ProgramFolderSet();
    HostCallbacksRegister();
    const JobSetup job = JobDefaultsSet();
    if (job != JobSetup::Ok) {
        QString message = job == JobSetup::WriteFailed ? text::kJobFileNotWritten : text::kJobFileNotRead;
        message += u'\n' + MasterJobPath();
        if (!JobTextWritable(ProgramFolder())) message += u'\n' + text::kJobFolderUnusable;
        ShowMessage(message, MessageIcon::Warning);
    }
    // What a killed program's writer left beside the job's tables and
    // options (the job file's folder was swept as it was written).
    for (const QString& folder : {CurrentJob().workFolder, CurrentJob().stationFolder})
        if (!folder.isEmpty()) SweepSaveTemporaries(folder);
    int count = 0;
    // With 0 as the last argument the records grow to fit: three stations give four entries, entry
    // 0 being unused.
    StationTableLoad(count, Stations().records, 0);
    Stations().count = count;
    ItemNoRead();
    // Only the job decides the result; the station and item steps run even after it failed.
    return job == JobSetup::Ok;
}

bool MainWindowStart(const QString& programName, const QString& caption) {
    const bool flagged = InstanceFlagAdd(programName, caption);
    // Runs whether or not the flag line could be written.
    ConverterRun(0);
    return flagged;
}

bool ExitConfirm(bool systemShutdown, QWidget* parent, MessageIcon icon) {
    // At a shutdown the answer is not looked at and the icon argument is not used.
    if (systemShutdown) {
        ShowMessage(text::kExitNotice, MessageIcon::Information, MessageButtons::Ok, parent);
        return true;
    }
    return ShowMessage(text::kExitQuestion, icon, MessageButtons::YesNo, parent) == MessageAnswer::Yes;
}

void ProgramEnd(const QString& programName) { InstanceFlagRemove(programName); }

}  // namespace ambrix
