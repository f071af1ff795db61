// File names as the file dialogs hand them to the editor: a multiple
// selection split into full paths, and the file-name or folder part of a
// path. Both "/" and "\" separate folders, so paths of either form work.
#pragma once

#include <QString>
#include <QStringList>

namespace ambrix {

// The most paths a multiple selection gives.
inline constexpr int kMaxDialogFiles = 1025;

// Splits a dialog result into paths[1] to paths[count] (paths[0] stays
// empty) and returns count. A text without a NUL character is one path. A
// multiple selection is the folder, a NUL, then the file names separated by
// NUL characters: the folder is the text up to the first NUL that ends an
// existing folder (the first NUL when none does); each name joined to it
// that exists as a file is kept, the others skipped; at most
// kMaxDialogFiles paths.
int FileListSplit(const QString& dialogResult, QStringList& paths);

// Mode 0: the part after the last separator (the whole path without one);
// any other mode: the part up to and including it (empty without one).
QString FilePathGet(const QString& path, int mode);

}  // namespace ambrix
