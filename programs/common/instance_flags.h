// The running-instance flag files: work folder + program name + ".flg", one
// line per running instance (program name, window caption, process id), so
// that a program that ends can tell whether another instance still runs and
// whether it may delete the file. The process table is an interface, so
// that tests decide which processes run.
#pragma once

#include <QString>

namespace ambrix {

// A process counts as running while the system reports it still active.
inline constexpr int kStillActive = 259;

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    virtual bool IsRunning(qint64 pid) const = 0;
    virtual qint64 CurrentProcessId() const = 0;
};

// The system's processes: a process runs while it exists and is not a
// zombie.
class SystemProcessTable : public ProcessTable {
public:
    bool IsRunning(qint64 pid) const override;
    qint64 CurrentProcessId() const override;
};

// The table in use; nullptr brings back the system's. Not owned.
ProcessTable& Processes();
void SetProcessTable(ProcessTable* table);

// kStillActive when the process runs, else 0 (also for ids of 0 and below).
int ProcessAlive(qint64 pid);

// The flag file of a program in the current job's work folder; empty when
// the job has no work folder (then nothing is written or deleted).
QString InstanceFlagPath(const QString& programName);

// Adds this process's line: appended when another listed instance runs,
// else the file is made anew (dropping lines of ended instances). False when
// the file cannot be written (or the caption holds a double quote).
bool InstanceFlagAdd(const QString& programName, const QString& caption);

// True when a listed process other than ignorePid (0: none) still runs;
// false when there is no file or none runs. A damaged line ends the
// reading; what was read counts.
bool InstanceFlagBusy(const QString& programName, qint64 ignorePid);

// Deletes the flag file unless another listed process still runs. Errors
// are ignored.
void InstanceFlagRemove(const QString& programName);

}  // namespace ambrix
