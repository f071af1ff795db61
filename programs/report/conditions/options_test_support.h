// Test support only: the set-up the common-conditions window's tests share.
// The fixture job with every item group in its item list, the program's
// scale options and instance flag at rest, the sample job's tables copied
// in where a test needs them, and the window as the program shows it.
#pragma once

#include <QFile>
#include <QString>
#include <QtTest>
#include <initializer_list>
#include <memory>

#include "common_test_support.h"
#include "frmOptions.h"
#include "item_list.h"
#include "listing_job.h"
#include "program_records.h"
#include "report_test_support.h"
#include "scale_options.h"

namespace garvel::testing {

// A file of the sample job in the source tree, by its path inside the job.
inline QString SampleFile(const QString& relative) { return QStringLiteral(AMBRIX_SOURCE_DIR "/sample/") + relative; }

// Writes the item list of the work folder ("0", then one flag a group) and
// reads it again; with no flags the job has no item list at all.
inline bool WriteItemFlags(const QString& flags) {
    const QString path = ambrix::CurrentJob().workFolder + QStringLiteral("ItemNo.txt");
    QFile::remove(path);
    const bool written =
        flags.isEmpty() || ambrix::testing::WriteBytes(path, QStringLiteral("0\r\n%1\r\n").arg(flags).toLatin1());
    ambrix::ItemNos() = ambrix::ItemNoList();
    ambrix::ItemNoRead();
    return written;
}

// Inherited beside QObject by a test class of the common-conditions window.
class OptionsWindowTest : public ReportJobTest {
protected:
    // From init(), as QVERIFY(StartOptionsJob()): the fixture job with all
    // five item groups; false when it could not be made.
    bool StartOptionsJob() {
        if (!StartJob()) return false;
        ScaleOpts() = ambrix::ScaleOptions();
        PrevInstance() = false;
        return WriteItemFlags(QStringLiteral("11111"));
    }
    // From cleanup(), once the test's windows are gone.
    void EndOptionsJob() {
        EndJob();
        ambrix::ItemNos() = ambrix::ItemNoList();
        PrevInstance() = false;
    }

    // The installation's masters of the named tables, from the sample's
    // "Data01" into the program folder (both folder names end in a slash).
    bool CopySampleMasters(std::initializer_list<const char*> names) const {
        return CopySample("Data01/", names, job().path());
    }
    // The work folder's own tables, from the sample's "Work01".
    bool CopySampleWorkTables(std::initializer_list<const char*> names) const {
        return CopySample("Work01/", names, job().WorkFolder());
    }

    // The window as the program shows it, or null when it refused to open.
    static std::unique_ptr<frmOptions> Open() {
        auto w = std::make_unique<frmOptions>();
        if (!w->Show()) return nullptr;
        return w;
    }

private:
    static bool CopySample(const char* from, std::initializer_list<const char*> names, const QString& folder) {
        for (const char* name : names) {
            const QString source = SampleFile(QLatin1String(from) + QLatin1String(name));
            if (!QFile::copy(source, folder + QLatin1String(name))) {
                qWarning("could not copy %s into %s", qPrintable(source), qPrintable(folder));
                return false;
            }
        }
        return true;
    }
};

}  // namespace garvel::testing
