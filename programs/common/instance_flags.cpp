// Instance flag files and the process table.
#include "instance_flags.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <limits>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

ProcessTable* g_table = nullptr;

}  // namespace

bool SystemProcessTable::IsRunning(qint64 pid) const {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // "pid (name) S ...": the state follows the last ")"; a zombie has
        // ended and only waits for its parent.
        const QByteArray line = stat.readAll();
        qsizetype close = line.lastIndexOf(')');
        if (close < 0 || close + 2 >= line.size()) return true;
        char state = line[close + 2];
        return state != 'Z' && state != 'X';
    }
    // Without /proc: a signal 0 tells whether the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

qint64 SystemProcessTable::CurrentProcessId() const { return QCoreApplication::applicationPid(); }

ProcessTable& Processes() {
    static SystemProcessTable system;
    return g_table ? *g_table : system;
}

void SetProcessTable(ProcessTable* table) { g_table = table; }

int ProcessAlive(qint64 pid) { return pid > 0 && Processes().IsRunning(pid) ? kStillActive : 0; }

QString InstanceFlagPath(const QString& programName) {
    // Without a job there is no work folder, and no flag file.
    if (CurrentJob().workFolder.isEmpty() || programName.isEmpty()) return QString();
    return CurrentJob().workFolder + programName + QStringLiteral(".flg");
}

bool InstanceFlagBusy(const QString& programName, qint64 ignorePid) {
    const QString path = InstanceFlagPath(programName);
    if (!FileExist(path)) return false;
    SequentialReader reader;
    if (!reader.Open(ResolvePath(path))) return false;
    while (!reader.AtEnd()) {
        QString name, caption;
        qint64 pid = 0;
        if (!reader.ReadText(name) || !reader.ReadText(caption) || !reader.ReadInt(pid)) break;
        if (ignorePid != 0 && pid == ignorePid) continue;
        if (ProcessAlive(pid) == kStillActive) return true;
    }
    return false;
}

bool InstanceFlagAdd(const QString& programName, const QString& caption) {
    const QString path = InstanceFlagPath(programName);
    if (path.isEmpty()) return false;
    QByteArray bytes;
    if (InstanceFlagBusy(programName, 0)) {
        // Another instance runs: keep its line (and any others) and append.
        std::optional<QByteArray> old = ReadWholeFile(ResolvePath(path));
        if (!old) return false;
        bytes = std::move(*old);
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    }
    SequentialFile line;
    line.Append(SequentialRecord().Text(programName).Text(caption).Int(Processes().CurrentProcessId()));
    auto added = line.Bytes();
    if (!added) return false;
    // A file found under another spelling is rewritten where it is.
    return SaveWholeFile(ResolvePath(path), bytes + *added);
}

void InstanceFlagRemove(const QString& programName) {
    const QString path = InstanceFlagPath(programName);
    if (path.isEmpty() || InstanceFlagBusy(programName, Processes().CurrentProcessId())) return;
    QFile::remove(ResolvePath(path));
}

}  // namespace ambrix
