// The work folder's lock of a report job.
#include "report_job_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace garvel {

// TryLock and Lock both go through Take, which opens the lock file, accepts only a regular file
// and puts an exclusive flock on it. The open descriptor is the hold: fd_ is set only once the
// lock is granted, and closing it lets go. The file itself stays in the folder.
QString ReportJobLockPath(const QString& workFolder) { return QDir(workFolder).filePath(QStringLiteral("lbp.lck")); }

ReportJobLock::Result ReportJobLock::TryLock(const QString& workFolder) { return Take(workFolder, false, {}); }

ReportJobLock::Result ReportJobLock::Lock(const QString& workFolder, const std::function<void()>& waiting) {
    return Take(workFolder, true, waiting);
}

ReportJobLock::Result ReportJobLock::Take(const QString& workFolder, bool wait, const std::function<void()>& waiting) {
    // Let go first: flock treats a second open of the same file as a rival even within one
    // process, so Lock could wait on itself.
    Unlock();
    if (workFolder.isEmpty()) return Result::Failed;
    const QByteArray path = QFile::encodeName(ReportJobLockPath(workFolder));
    // Opened for reading only: a lock file another user made is still
    // shared. Never through a link, never a FIFO or device.
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) return Result::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int error = errno;
        if (error != EWOULDBLOCK || !wait) {
            ::close(fd);
            return error == EWOULDBLOCK ? Result::Busy : Result::Failed;
        }
        if (waiting) waiting();
        int locked = 0;
        // Retried only when a signal interrupted the wait.
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            ::close(fd);
            return Result::Failed;
        }
    }
    fd_ = fd;
    return Result::Held;
}

void ReportJobLock::Unlock() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace garvel
