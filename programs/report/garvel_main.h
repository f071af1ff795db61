// The report program's start: the shared start steps, then the command line
// decides between the main window, the common-conditions window alone, and a
// batch run that saves or prints every page of a list-options file without
// any window of its own and ends with an exit code.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ambrix {
class ListingEngine;
}

namespace garvel {

class PagePrinter;
class frmOptions;

// Exit codes of the program (a batch run's tell what went wrong).
enum GarvelExit : int {
    kExitDone = 0,           // every page saved or printed; the windows closed normally
    kExitStartFailed = 1,    // the job could not be set up, or no report menu could be read
    kExitBadCommandLine = 2, // an argument is missing or unusable (output extension, a quote); nothing ran
    kExitJobFailed = 3,      // the listing engine reported an error, or was cancelled
    kExitNoPages = 4,        // the job ran and made no page
    kExitOutputFailed = 5,   // a page could not be saved or printed
    kExitDamagedFile = 6,    // every page saved or printed, but the job read a damaged file (named on standard error)
};

enum class StartMode { MainWindow, CommonConditions, Batch };

// The whole command line as the program reads it, from the arguments after
// the program's name: the first as it stands (the switch), the others
// joined with blanks, each in double quotes when any of them is empty or
// holds a blank, so that every argument comes back whole. Empty when an
// argument after the switch holds a double quote (it could not come back).
QString CommandLineFromArguments(const QStringList& arguments, bool* ok = nullptr);

// Empty: the main window; exactly "-E": the common conditions; anything
// else, a batch run. Exact and case-sensitive.
StartMode StartModeOf(const QString& commandLine);

// Runs one batch job: "-F list out" saves every page as out's base, the page
// number in four digits and out's extension; "-P list" prints every page on
// the program's printer; any other switch runs the job and outputs nothing.
// The switch is the first two characters, the arguments start at the fourth.
// While another report job holds the work folder (ReportJobLock) the run
// says so and waits for it. Messages go to the message sink in use.
// printer: nullptr for the program's.
int BatchOutputRun(const QString& commandLine, ambrix::ListingEngine& engine, PagePrinter* printer = nullptr);

// The common-conditions window on its own, for the command line "-E": the
// main window is not there to keep "List.opt", so the program's list options
// are read now, and every save of the window writes the common conditions
// into the file, every other line left as the file holds it.
std::unique_ptr<frmOptions> CommonConditionsAlone();

// The lock that tells a copy of the program started while another runs on
// the same program folder (the common conditions refuse to open there).
QString InstanceLockPath(const QString& programFolder);

// The program: Qt application, start steps, then what the command line asks.
int GarvelMain(int argc, char** argv);

}  // namespace garvel
