// Outside programs the system starts and waits for (the conversion program
// Kestrum, the station-management program Pardel), and file copies of
// master files. Programs are started with an argument list, never through a
// shell, and only when present.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ambrix {

// Starts program with its arguments, lets the program's events run until it
// has ended and returns its exit code as a 16-bit number. When it cannot be
// started, or does not end normally, a warning names the command and the
// reason, and the result is 0.
int ShellWait(const QString& program, const QStringList& arguments);

// The name (without folder) of the data file the editor saved last, which
// the conversion after a save hands to Kestrum.
void LastSavedDataFileSet(const QString& fileName);
const QString& LastSavedDataFile();

// The conversion program in the program folder; empty when it is not there
// (or not executable).
QString ConverterProgram();

// The station-management program Pardel in the program folder, which the
// editor's exchange dialog starts with "/C1" to add a station; empty when
// it is not there (or not executable).
QString StationProgram();

// Runs Kestrum and waits for it, only when the current job allows on-line
// downloading and the job file header permits it, and only when the program
// is present: mode 0 the start-up conversion ("/C"), mode 1 the conversion
// of the last saved data file ("/S" directly followed by its name). Other
// modes do nothing. True when Kestrum ran.
bool ConverterRun(int mode);

// Copies a file (or a folder with everything in it) to destination,
// replacing what is there without asking; a destination that is an existing
// folder receives the source under its own name. Each file is written whole
// or not at all. Returns 0 when done; otherwise a message names both paths
// and the result is non-zero.
int ShellFileOperate(const QString& source, const QString& destination, QWidget* owner = nullptr);

}  // namespace ambrix
