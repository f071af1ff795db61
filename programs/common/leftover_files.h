// Temporary files that a writer killed before its rename left behind, and
// their removal. A live writer of the programs holds its temporary file
// locked (flock) from the moment it has it until the rename, as the
// library's writer does; a temporary file that nobody holds and that was not
// written to for a few seconds belongs to a writer that is gone.
#pragma once

#include <QString>
#include <QStringList>

namespace ambrix {

// Holds the file open on fd locked for as long as that file stays open, so
// that no sweep takes it for a leftover. False when it could not be locked.
bool HoldTemporaryFile(int fd);

// True when path is a regular file (not a link), was not written to for a
// few seconds, and no process holds it locked.
bool IsLeftoverFile(const QString& path);

// Whether name is one of the programs' own files of a job folder: the job
// file, the list and scale options, the chart request, the tables of the
// conditions windows, the instance flag files (any case).
bool IsProgramFileName(const QString& name);

// Whether name is what the whole-file writer leaves of one of the programs'
// own files of a job folder when killed before its rename: that file's name
// ("List.opt", "Time.tbt", ...; any case), a dot and six letters or digits.
bool IsSaveTemporaryName(const QString& name);

// Removes from folder the leftovers of the whole-file writer (names as
// IsSaveTemporaryName, IsLeftoverFile). Returns the names removed.
QStringList RemoveStaleSaveTemporaries(const QString& folder);

// The same, at most once a minute per folder: the writer runs it for the
// folder of each of the programs' own files it writes.
void SweepSaveTemporaries(const QString& folder);

}  // namespace ambrix
