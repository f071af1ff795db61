// Leftover temporary files of killed writers.
#include "leftover_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <ctime>

namespace ambrix {
namespace {

// A writer locks its file right after making it; one that is younger than
// this may not be locked yet.
constexpr time_t kStaleSeconds = 5;
constexpr qint64 kSweepIntervalMs = 60 * 1000;

// The masters copied in are among the tables.
constexpr const char16_t* kOwnFiles[] = {
    u"MASTER.JOB", u"List.opt",  u"Desp.opt",   u"Scale.opt",  u"Time.tbt",
    u"Calender.tbt", u"Scale.tbt", u"Garvel.flg", u"Fennor.flg", u"Hollet.flg",
};

bool IsTemporarySuffix(QStringView six) {
    if (six.size() != 6) return false;
    for (QChar c : six)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

}  // namespace

// LOCK_NB returns at once when another holder has the file. The kernel drops the lock when the
// writer's process ends, so a killed writer's file frees itself.
bool HoldTemporaryFile(int fd) { return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool IsLeftoverFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A file written 4 seconds ago stays; at 5 the lock decides. A time in the future gives a
    // negative age and also keeps the file.
    if (std::time(nullptr) - st.st_mtim.tv_sec < kStaleSeconds) return false;
    // The path may have changed since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a
    // pipe from blocking the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    // Only a trial: the close below gives the lock back. A lock that fails for whatever reason
    // counts as held, so the file stays.
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

bool IsProgramFileName(const QString& name) {
    for (const char16_t* own : kOwnFiles)
        if (QStringView(name).compare(QStringView(own), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IsSaveTemporaryName(const QString& name) {
    // Eight is one character of name, the dot and the six. In "List.opt.AbCdEf" (15 characters)
    // the dot is at index 8, and left(8) gives "List.opt".
    if (name.size() < 8 || name[name.size() - 7] != u'.' || !IsTemporarySuffix(QStringView(name).right(6)))
        return false;
    return IsProgramFileName(name.left(name.size() - 7));
}

QStringList RemoveStaleSaveTemporaries(const QString& folder) {
    QStringList removed;
    // QDir takes an empty path as the current directory, which would be swept instead.
    if (folder.isEmpty()) return removed;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsSaveTemporaryName(name)) continue;
        const QString path = dir.filePath(name);
        if (IsLeftoverFile(path) && QFile::remove(path)) removed << name;
    }
    return removed;
}

// The clock starts once and runs on; the table keeps each folder's last sweep on it. A folder
// swept at 10000 ms is passed over until 70000. The cleaned absolute path makes different
// spellings of a folder share one entry.
void SweepSaveTemporaries(const QString& folder) {
    static QMutex mutex;
    static QHash<QString, qint64> swept;
    static QElapsedTimer clock;
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    {
        QMutexLocker lock(&mutex);
        if (!clock.isValid()) clock.start();
        const auto at = swept.constFind(key);
        if (at != swept.constEnd() && clock.elapsed() - *at < kSweepIntervalMs) return;
        // Noted before the sweep, so a second thread returns at once and the lock need not be held
        // during the file work.
        swept.insert(key, clock.elapsed());
    }
    RemoveStaleSaveTemporaries(folder);
}

}  // namespace ambrix
