// The hold a report job has on the job's work folder. Every report job
// deletes the pages there ("lbp00001" ...), has the engine write its own,
// then saves, prints or shows them: two jobs on one work folder would mix
// their pages. So a job holds the work folder's lock file "lbp.lck" (flock)
// from before it deletes the old pages until it is done with its pages (the
// main window: while its preview shows them), and the system lets go of it
// when the process ends, however it ends. A batch run waits for the lock; the
// main window refuses to run while another process holds it. The analysis
// program's calculation runs neither delete nor write pages and do not take
// it, so a report job never holds up a chart.
#pragma once

#include <QString>
#include <functional>

namespace garvel {

// The lock file of a work folder (ending in "/").
QString ReportJobLockPath(const QString& workFolder);

class ReportJobLock {
public:
    enum class Result {
        Held,    // this object holds the work folder
        Busy,    // another report job holds it (TryLock only)
        Failed,  // the lock file cannot be made or opened
    };

    ReportJobLock() = default;
    ~ReportJobLock() { Unlock(); }
    ReportJobLock(const ReportJobLock&) = delete;
    ReportJobLock& operator=(const ReportJobLock&) = delete;

    // Takes the work folder's lock without waiting.
    Result TryLock(const QString& workFolder);
    // Takes it, waiting as long as another job holds it; waiting runs once
    // before the wait begins.
    Result Lock(const QString& workFolder, const std::function<void()>& waiting);
    void Unlock();
    bool held() const { return fd_ >= 0; }

private:
    Result Take(const QString& workFolder, bool wait, const std::function<void()>& waiting);
    int fd_ = -1;
};

}  // namespace garvel
