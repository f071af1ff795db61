// How a program runs the listing engine in report mode and what it tells
// the user about the result: the texts of the engine's result codes, the run
// itself and the count of the draw files ("lbp00001" upward) it left in the
// work folder. The engine sits behind ListingEngine so that the progress
// window and the run can be tested without the library's job driver.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

namespace ambrix {

// The engine's exports a run and its progress window use.
class ListingEngine {
public:
    virtual ~ListingEngine() = default;
    // Runs a job: (calculation mode, no drawing, the three calculation
    // arrays, the list-options path as UTF-8 or null for the job's
    // "List.opt"). 0, -1 when cancelled, else an engine result code.
    virtual int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems,
                                const int16_t* calcData, double* calcResult, const char* listOptPath) = 0;
    // The number of outputs of the running job; 0 until the engine knows it.
    virtual int16_t OutPutListMax() = 0;
    // The number of outputs begun so far.
    virtual int16_t ProgressStatus() = 0;
    // Asks the running job to stop after its current page.
    virtual void MirovantCancel() = 0;
};

// The library's engine (defined beside the library binding, so that code
// which only needs the interface does not bind the job driver).
ListingEngine& LibraryListingEngine();

// The engine's result codes that have a text.
enum JobErrorCode : int32_t {
    kJobCancelled = -1,
    kJobNoMemory = 10,
    kJobNoStation = 12,
    kJobNoReport = 15,
    kJobNoControlFile = 21,
    kJobNoLayout = 31,
    kJobNoListOptions = 32,
    kJobNoTimeTable = 33,
    kJobNoItemTable = 34,
    kJobNoRoadTable = 35,
    kJobNoCalendar = 37,
    kJobNoScaleOptions = 38,
    kJobNoMenu = 39,
    kJobPageNotWritten = 40,  // a page file could not be written in the work folder
    kJobTooManyPages = 41,    // the job reached the most pages one job writes
    kJobReportTooLarge = 42,  // a report's period or data exceed what its pages hold
    kJobLayoutTooLong = 45,   // a page's layout read more lines than a page may (the library names it)
    kJobListOptionsDamaged = 46,  // the list options file ends before its station sets or names
    kJobBusy = -10,  // the library refused a second call while one runs
};

// The user's text of an engine result code. Codes that name a file of a job
// folder add a line: "Dir:", that folder of the current job and " ?"; for
// the list-options file, when the caller named one, "File:", that file and
// " ?". A code without a text gives an empty text.
QString JobErrorText(int32_t code, const QString& listOptPath = QString());

// The number of draw files in folder: "lbp00001", "lbp00002" ... up to the
// first that is missing; 0 when no folder is named.
int DrawPageCount(const QString& folder);

// Runs one report job and returns its number of pages, or -1 after telling
// the user the engine's error. An empty path means the job's "List.opt".
// A run that leaves no draw file says so and returns 0. While the engine
// runs, caller (when given) is disabled, so that no second run can start
// from it while the engine lets events through.
int ListingJobRun(const QString& listOptPath, ListingEngine& engine, QWidget* caller = nullptr);
// The same on the library's engine.
int ListingJobRun(const QString& listOptPath, QWidget* caller = nullptr);

// Whether a report job of this program is running. The engine lets events
// through while it works, so a modeless window stays usable meanwhile; one
// that rewrites a table the engine reads listens here and holds back.
class ListingJobState : public QObject {
    Q_OBJECT

public:
    bool running() const { return depth_ > 0; }
    // Marks a run for the life of the guard (nested guards count).
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

signals:
    void runningChanged(bool running);

private:
    int depth_ = 0;
};

ListingJobState& ListingJobs();

}  // namespace ambrix
