// The exchange of measured values with the outside authority's text layouts
// (EWS, ACOS, CSV; the library writes and reads them) and with the exchange
// database (a path whose extension is ".MDB"): one edited month from or into
// memory, or the ExchangeSelection (station, period, items) from or into
// the confirmed data files. Also the refusal to write an export over a file
// of the system (SysFileProtect).
//
// Exports never destroy the old target before the new file is whole. An
// import overlays what the file holds: months, hours and items it does not
// hold keep their values.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace fennor {

class frmFennor;

// The extension of the path's last component from its last dot, dot
// included ("out.2009.txt" gives ".txt"); empty without a dot.
QString ExchangeExtension(const QString& path);
// Whether the path goes to the exchange database (extension ".MDB" in any
// case).
bool ExchangeDatabasePath(const QString& path);
// The name of the n-th file of a monthly export: the path without its
// extension, "_", n and the extension ("out.txt", 2 gives "out_2.txt").
QString ExchangeMonthFileName(const QString& path, int n);

// Mode -1: the edited month's item from memory (unsaved edits included; the
// editor's MonRow days); modes 0 and 1: the ExchangeSelection's items from
// the confirmed files, 0 into one file, 1 into one file per month. False
// when nothing was written (the user was told).
bool ExtDataExport(int mode, const QString& path, int16_t layout, frmFennor* editor, QWidget* parent = nullptr);

// Mode -1: one file into the edited month in memory (the caller redraws the
// grid); a failed or empty import leaves memory unchanged. Mode 0: every
// file of paths (one path, or a folder and names separated by NUL
// characters) into the confirmed files over the ExchangeSelection; refused
// while the grid shows unsaved edits the import would reach, and the grid's
// month is read again afterwards when it was reached. False when nothing was
// imported.
bool ExtDataImport(int mode, const QString& paths, int16_t layout, frmFennor* editor, QWidget* parent = nullptr);

// The system's own files, which no export may overwrite.
enum class ProtectedFolder { Base, Station, Work, Program };
struct ProtectedFile {
    ProtectedFolder folder;
    QString name;  // "Control.*" stands for every control file
    QString role;
};
const std::vector<ProtectedFile>& ProtectedFileList();

// True, after a warning that says why, when path names a file of the list
// (compared as canonical absolute paths without regard to case, so a path
// through ".." or a link is known) or a data or station file of the system
// (every data file kind but B). False when it may be written.
bool SysFileProtect(const QString& path, QWidget* parent = nullptr);

}  // namespace fennor
