// Helpers of the report program's window and batch tests: a program folder
// with the fixture report menus and a small station table, made afresh for
// every test function together with a sink that records its messages; a
// listing engine that writes a given number of draw pages instead of running
// a job; and a printer that counts the documents it is given.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>

#include "common_test_support.h"
#include "default_job.h"
#include "draw_page.h"
#include "listing_job.h"
#include "page_printer.h"
#include "page_state.h"
#include "program_records.h"
#include "report_menu.h"
#include "station_table.h"
#include "text_codec.h"

namespace garvel::testing {

// One landscape draw page holding one text and a rule, open to the table
// export.
inline QByteArray DrawPageBytes(int page) {
    return ambrix::ToCp932(QStringLiteral("== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o\r\n"
                                          "*ListingName        ,1,1,0\r\n"
                                          "*SizeMode           ,0,206.0,72.8\r\n"
                                          "*Orientation        ,0\r\n"
                                          "*ExportType         ,1\r\n"
                                          "----------\r\n"
                                          "TX,10.0,5.0,0,0,page %1\r\n"
                                          "LN,1.0,1.0,200.0,1.0,1\r\n")
                               .arg(page));
}

// Writes `pages` draw files into the job's work folder and returns `result`;
// remembers the list-options path of every call.
class FakeEngine : public ambrix::ListingEngine {
public:
    int32_t PrintOutJob(int16_t, int16_t, const int16_t*, const int16_t*, double*, const char* path) override {
        paths << (path == nullptr ? QStringLiteral("<null>") : QString::fromUtf8(path));
        const QString folder = ambrix::CurrentJob().workFolder;
        for (int p = 1; p <= pages; ++p) ambrix::testing::WriteBytes(DrawPagePath(folder, p), DrawPageBytes(p));
        return result;
    }
    int16_t OutPutListMax() override { return static_cast<int16_t>(pages); }
    int16_t ProgressStatus() override { return static_cast<int16_t>(pages); }
    void MirovantCancel() override {}

    int pages = 0;
    int32_t result = 0;
    QStringList paths;
};

// A station of the fake table: its station number, name and first day.
struct FakeStation {
    int number;
    const char16_t* name;
    QDate start;
};

inline void SetStations(std::initializer_list<FakeStation> stations) {
    ambrix::StationTable table;
    table.count = static_cast<int>(stations.size());
    table.records.resize(stations.size() + 1);
    int i = 1;
    for (const FakeStation& s : stations) {
        table.records[i].record.stationNumber = static_cast<int16_t>(s.number);
        table.records[i].texts[ambrix::kStationName] = QString::fromUtf16(s.name);
        table.records[i].measureStart = QDateTime(s.start, QTime(1, 0), Qt::UTC);
        ++i;
    }
    ambrix::Stations() = table;
}

// A program folder whose job the library has read, with the fixture menus
// in its menu folder and three stations; the program's records start empty.
class ReportJobFixture {
public:
    ReportJobFixture() {
        ambrix::JobDefaultsSet();
        // An installation's master list options with nothing ticked, copied
        // into the work folder on first reading.
        const QString data = QStringLiteral(AMBRIX_SOURCE_DIR "/programs/report/testdata/");
        copied_ = QFile::copy(data + QStringLiteral("List.opt"), ambrix::ProgramFolder() + QStringLiteral("List.opt"));
        const QStringList menus = QDir(data + QStringLiteral("menus")).entryList(QDir::Files);
        copied_ = copied_ && !menus.isEmpty();
        for (const QString& menu : menus)
            copied_ = QFile::copy(data + QStringLiteral("menus/") + menu, MenuFolder() + menu) && copied_;
        SetStations({{1, u"北局", QDate(1998, 1, 1)}, {2, u"南局", QDate(2009, 2, 15)}, {5, u"東局", QDate(1998, 1, 1)}});
        ListOpts() = ambrix::ListOptions();
        ReportMenu() = {};
        CurrentReportGroup() = 0;
        Pages() = PageState();
    }
    ~ReportJobFixture() {
        ambrix::Stations() = ambrix::StationTable();
        ReportMenu() = {};
        CurrentReportGroup() = 0;
    }
    // The folder is made and the fixture's files are in it.
    bool valid() const { return folder_.valid() && copied_; }
    QString MenuFolder() const { return ambrix::CurrentJob().menuFolder; }
    QString WorkFolder() const { return ambrix::CurrentJob().workFolder; }
    QString path(const QString& relative = QString()) const { return folder_.path(relative); }

private:
    ambrix::testing::ProgramFolderFixture folder_;
    bool copied_ = false;
};

// Inherited beside QObject by a window or batch test class: the fixture job
// made afresh for every test function, so that none sees what the one before
// it left in the folder or the program's records, and a sink that records
// every message shown from then on.
class ReportJobTest {
protected:
    // From init(), as QVERIFY(StartJob()): false when the fixture's folder
    // or files could not be made.
    bool StartJob() {
        job_ = std::make_unique<ReportJobFixture>();
        sink_ = std::make_unique<ambrix::testing::RecordingSink>();
        return job_->valid();
    }
    // From cleanup(), once the test's windows are gone.
    void EndJob() {
        sink_.reset();
        job_.reset();
    }

    // Only between StartJob() and EndJob().
    ReportJobFixture& job() const { return *job_; }
    ambrix::testing::RecordingSink& sink() const { return *sink_; }
    // The texts of the messages shown so far, in order.
    QStringList Messages() const {
        QStringList texts;
        for (const ambrix::MessageRequest& r : sink_->shown) texts << r.text;
        return texts;
    }

private:
    std::unique_ptr<ReportJobFixture> job_;
    std::unique_ptr<ambrix::testing::RecordingSink> sink_;
};

// Draws into an image and counts the documents printed; it can refuse to
// begin a document, or say that it is not there.
class CountingPrinter : public PagePrinter {
public:
    QString DeviceName() const override { return QStringLiteral("fake"); }
    bool UsePrinter(const QString&) override { return true; }
    int16_t PaperCode() const override { return 9; }
    int16_t OptionValue() const override { return 0; }
    void SetOrientation(int) override {}
    void SetPaperCode(int16_t) override {}
    void SetOptionValue(int16_t) override {}
    QPainter* BeginDocument() override {
        if (refuse) return nullptr;
        image_ = QImage(200, 100, QImage::Format_RGB32);
        painter_.begin(&image_);
        return &painter_;
    }
    QRectF PaperRect() const override { return QRectF(0, 0, 200, 100); }
    double UnitsPerMm() const override { return 1.0; }
    bool EndDocument() override {
        painter_.end();
        ++documents;
        return true;
    }
    bool Available() const override { return available; }

    bool refuse = false;
    bool available = true;
    int documents = 0;

private:
    QImage image_;
    QPainter painter_;
};

// The CP932 lines of a file of the work folder.
inline QStringList WorkFileLines(const QString& name) {
    return ambrix::FromCp932(ambrix::testing::ReadBytes(ambrix::CurrentJob().workFolder + name))
        .split(QStringLiteral("\r\n"));
}

}  // namespace garvel::testing
