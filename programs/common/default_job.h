// The job as the programs hold it and the default job they write at every
// start into "MASTER.JOB" in the program folder, which the library then
// reads back and builds every file name from. The job file's line format and
// the library's reading of it belong to the library.
#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace ambrix {

// One job. Folders are paths ending with "/".
struct JobEntry {
    qint32 number = 0;
    QString name;
    QString baseFolder;
    QString workFolder;
    QString dataFolder;
    QString stationFolder;
    QString menuFolder;
    QString formatFolder;
    QString memo;
    QString user;
    QDate date;
    qint16 online = 0;  // non-zero: the job allows on-line downloading
};

// The job file's first line. The programs never set these fields: they
// stay 0 and empty for the whole run.
struct JobHeader {
    qint32 number = 0;
    QString text;
    QString userName;
    QString memo;
    qint16 downloadPermitted = 0;
    qint16 last = 0;
};

inline constexpr int kJobTableSize = 101;  // entries 1 to 100; 0 is not used

JobEntry& CurrentJob();
std::array<JobEntry, kJobTableSize>& JobTable();
JobHeader& CurrentJobHeader();

// The job file's path: the program folder followed by "MASTER.JOB".
QString MasterJobPath();

// Whether a text can stand in the job file so that the library reads it
// back: no double quote, no comma (the library splits at every comma) and
// every character in CP932.
bool JobTextWritable(const QString& text);

// Rewrites "MASTER.JOB": the header line, then jobs 1 to count of the job
// table. Folders are written with "\" separators, as the file holds them.
// False, with the old file left in place, when a text cannot be written so
// that the library reads it back (a double quote, a comma in a folder, a
// character CP932 lacks) or the write fails.
bool MasterJobWrite(int count);

enum class JobSetup { Ok, WriteFailed, ReadFailed };

// Fills the current job with the defaults under the program folder, copies
// it to entry 1, writes the job file with that one job and has the library
// read job 1 from it.
JobSetup JobDefaultsSet();

}  // namespace ambrix
