// Starting and waiting for outside programs; copying master files.
#include "started_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <limits>

#include "common_texts.h"
#include "default_job.h"
#include "file_utils.h"
#include "message_sink.h"
#include "program_start.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

// Runs outside programs to their end and copies files and folders. ConverterRun checks the job's
// flags, finds the executable through ConverterProgram and hands it to ShellWait, which holds its
// caller but keeps events going. Mode 1 needs a name stored beforehand through
// LastSavedDataFileSet; it lives in one static string shared by the whole process.
// ShellFileOperate settles the final target, then leaves the work to CopyFolder or CopyOneFile.
QString& SavedFile() {
    static QString name;
    return name;
}

QString CommandText(const QString& program, const QStringList& arguments) {
    QStringList parts{program};
    parts += arguments;
    return parts.join(u' ');
}

bool CopyOneFile(const QString& source, const QString& destination) {
    // Backups copy data files of any size; only what is no regular file is
    // refused.
    const std::optional<QByteArray> bytes = ReadWholeFile(source, std::numeric_limits<qint64>::max());
    // Tests whether a value was read, not whether it has bytes: empty content is still saved,
    // while a failed read leaves the destination untouched.
    return bytes && SaveWholeFile(destination, *bytes);
}

bool CopyFolder(const QString& source, const QString& destination) {
    if (!QDir().mkpath(destination)) return false;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below source is kept: Window/sub/Menu1.SCW copied to Copy becomes
        // Copy/sub/Menu1.SCW. A folder comes from the iterator before its contents, so the
        // target's parent exists by the time a file is saved there.
        const QString target = destination + u'/' + from.relativeFilePath(path);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : CopyOneFile(path, target);
        // The first failure ends the copy; what was copied before it stays in destination.
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int ShellWait(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        ShowMessage(CommandText(program, arguments) + u'\n' + process.errorString(), MessageIcon::Warning);
        return 0;
    }
    // Waits in slices of at most 50 ms, so windows still repaint and react between them. Handlers
    // can therefore run before this function returns.
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(50);
        QCoreApplication::processEvents();
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        ShowMessage(CommandText(program, arguments) + u'\n' + process.errorString(), MessageIcon::Warning);
        return 0;
    }
    // Keeps the low 16 bits as a signed number: 40000 would come back as -25536.
    return static_cast<int16_t>(process.exitCode());
}

void LastSavedDataFileSet(const QString& fileName) { SavedFile() = fileName; }

const QString& LastSavedDataFile() { return SavedFile(); }

QString ConverterProgram() {
    // Without a program folder the path would shrink to the bare name.
    if (ProgramFolder().isEmpty()) return QString();
    const QString path = ResolvePath(ProgramFolder() + QStringLiteral("Kestrum"));
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? path : QString();
}

QString StationProgram() {
    if (ProgramFolder().isEmpty()) return QString();
    const QString path = ResolvePath(ProgramFolder() + QStringLiteral("Pardel"));
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? path : QString();
}

bool ConverterRun(int mode) {
    if (CurrentJob().online == 0 || CurrentJobHeader().downloadPermitted == 0) return false;
    const QString program = ConverterProgram();
    if (program.isEmpty()) return false;
    switch (mode) {
    case 0:
        ShellWait(program, {QStringLiteral("/C")});
        return true;
    case 1:
        if (LastSavedDataFile().isEmpty()) return false;
        ShellWait(program, {QStringLiteral("/S") + LastSavedDataFile()});
        return true;
    default:
        return false;
    }
}

int ShellFileOperate(const QString& source, const QString& destination, QWidget* owner) {
    const QFileInfo from(ResolvePath(source));
    QString target = destination;
    if (QFileInfo(destination).isDir()) target = QDir(destination).filePath(from.fileName());
    bool ok = false;
    // A folder copied into itself would never end.
    const QString sourcePath = from.absoluteFilePath() + u'/';
    // The slash on both ends makes whole folder names compare: /a/Window2/ does not start with
    // /a/Window/ and is allowed, while /a/Window/inside/ and /a/Window/ itself are refused.
    if (from.isDir() && !(QFileInfo(target).absoluteFilePath() + u'/').startsWith(sourcePath))
        ok = CopyFolder(from.filePath(), target);
    else if (from.isFile())
        ok = CopyOneFile(from.filePath(), target);
    if (ok) return 0;
    ShowMessage(text::kCopyFailed + u'\n' + source + u'\n' + destination, MessageIcon::Warning, MessageButtons::Ok,
                owner);
    return 1;
}

}  // namespace ambrix
