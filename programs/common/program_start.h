// How every program starts and ends: its program folder and help file, the
// order of the start steps (host callbacks, default job, station table,
// item list, then, when the main window loads, its instance flag and the
// start-up conversion) and the exit question and clean-up.
#pragma once

#include <QString>

#include "message_sink.h"

class QWidget;

namespace ambrix {

// The program folder, always ending with "/": the folder of the running
// executable, or the folder that the environment variable AMBRIX_HOME
// names. Set once at start; the explicit form serves tests and tools (an
// empty folder unsets it).
const QString& ProgramFolder();
void ProgramFolderSet();
void ProgramFolderSet(const QString& folder);

// The help file: the program folder followed by "AMBRIX.PDF". A program
// folder named by AMBRIX_HOME holds a job, not the installation: when it has
// no help file of its own, the one beside the executable serves.
QString HelpFile();
// Opens the help file with the desktop's viewer and returns false when it
// could not: a missing file and a file no viewer could be started for are
// told apart, the second with the file's path, so that it can be opened by
// hand.
bool HelpFileOpen(QWidget* parent = nullptr);

// Loads Qt's own Japanese texts (the buttons of message boxes, the file
// and print dialogs) into the application. False when they are not
// installed; Qt's dialogs then stay in English.
bool QtTranslationsLoad();

// Start steps every program runs before its main window: program folder,
// host callbacks, the default job (a job file that cannot be written or read
// back is reported), the station table and the item list. False when the
// job could not be set up; the program may go on, but finds no files.
bool ProgramStart();

// When the main window loads: its line in the instance flag file, then the
// start-up conversion. False when the flag file could not be written.
bool MainWindowStart(const QString& programName, const QString& caption);

// The exit question, with the icon the program asks it with. At a system
// shutdown the program only says that it ends; otherwise Yes goes on, No
// cancels the closing.
bool ExitConfirm(bool systemShutdown, QWidget* parent = nullptr, MessageIcon icon = MessageIcon::Question);

// The end of a main window: its instance flag file is removed unless another
// instance still runs.
void ProgramEnd(const QString& programName);

}  // namespace ambrix
