// The programs' side of the fuzz targets: the current job's folders point at
// the scratch folder, and messages go nowhere.
#pragma once

#include <QString>

#include "default_job.h"
#include "fuzz_support.h"
#include "message_sink.h"

namespace fuzz {

class SilentSink : public ambrix::MessageSink {
public:
    ambrix::MessageAnswer Show(const ambrix::MessageRequest&) override { return ambrix::MessageAnswer::Ok; }
};

inline QString ProgramScratch() {
    static const QString folder = [] {
        static SilentSink sink;
        ambrix::SetMessageSink(&sink);
        const QString f = QString::fromStdString(Scratch().string()) + u'/';
        ambrix::JobEntry& job = ambrix::CurrentJob();
        job.number = 1;
        job.baseFolder = job.workFolder = job.dataFolder = job.stationFolder = job.menuFolder = job.formatFolder = f;
        return f;
    }();
    return folder;
}

}  // namespace fuzz
