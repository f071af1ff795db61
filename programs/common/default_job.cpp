// The programs' job records, the job file writer and the default job.
#include "default_job.h"

#include "common_texts.h"
#include "program_start.h"
#include "sequential_file.h"
#include "text_codec.h"
#include "tovrin32.h"

namespace ambrix {
namespace {

// The job file holds folders with "\" separators; the library turns them
// back into "/" when it builds a file name.
QString FolderText(const QString& folder) {
    QString text = folder;
    text.replace(u'/', u'\\');
    return text;
}

}  // namespace

// The library splits job lines at every comma, quoted or not: a text with a
// comma would shift every later field.
bool JobTextWritable(const QString& text) {
    return !text.contains(u',') && !text.contains(u'"') && ToCp932Strict(text).has_value();
}

JobEntry& CurrentJob() {
    static JobEntry job;
    return job;
}

std::array<JobEntry, kJobTableSize>& JobTable() {
    static std::array<JobEntry, kJobTableSize> table;
    return table;
}

JobHeader& CurrentJobHeader() {
    static JobHeader header;
    return header;
}

QString MasterJobPath() { return ProgramFolder() + QStringLiteral("MASTER.JOB"); }

bool MasterJobWrite(int count) {
    // Without a program folder there is no job file to write.
    if (ProgramFolder().isEmpty() || count < 0 || count >= kJobTableSize) return false;
    SequentialFile file;
    const JobHeader& h = CurrentJobHeader();
    if (!JobTextWritable(h.text) || !JobTextWritable(h.userName) || !JobTextWritable(h.memo)) return false;
    file.Append(SequentialRecord()
                    .Int(h.number)
                    .Text(h.text)
                    .Text(h.userName)
                    .Text(h.memo)
                    .Int(h.downloadPermitted)
                    .Int(h.last));
    for (int i = 1; i <= count; ++i) {
        const JobEntry& job = JobTable()[static_cast<size_t>(i)];
        const QString folders[] = {job.workFolder, job.baseFolder, job.stationFolder,
                                   job.dataFolder, job.menuFolder, job.formatFolder};
        for (const QString& text : folders) {
            if (!JobTextWritable(text)) return false;
        }
        if (!JobTextWritable(job.name) || !JobTextWritable(job.user) || !JobTextWritable(job.memo)) return false;
        SequentialRecord line;
        line.Int(job.number).Text(job.name).Date(job.date).Int(job.online).Text(job.user).Text(job.memo);
        for (const QString& folder : folders) line.Text(FolderText(folder));
        file.Append(line);
    }
    return file.Save(MasterJobPath());
}

JobSetup JobDefaultsSet() {
    const QString p = ProgramFolder();
    JobEntry& job = CurrentJob();
    job = JobEntry();
    job.number = 1;
    job.name = text::kDefaultJobName;
    job.baseFolder = p;
    job.workFolder = p + QStringLiteral("Work01/");
    job.dataFolder = p + QStringLiteral("Data01/");
    job.stationFolder = p + QStringLiteral("Data01/");
    job.menuFolder = p + QStringLiteral("Window/");
    job.formatFolder = p + QStringLiteral("Format/");
    job.memo = text::kDefaultJobMemo;
    job.user = text::kDefaultJobUser;
    job.date = QDate::currentDate();
    job.online = 0;
    JobTable()[1] = job;

    const bool written = MasterJobWrite(1);
    // Paths cross the library boundary as UTF-8.
    const int16_t read = JobCtlReadA(1, MasterJobPath().toUtf8().constData());
    if (!written) return JobSetup::WriteFailed;
    return read == 0 ? JobSetup::Ok : JobSetup::ReadFailed;
}

}  // namespace ambrix
