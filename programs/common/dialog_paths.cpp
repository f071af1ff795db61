// Paths from the file dialogs.
#include "dialog_paths.h"

#include <QFileInfo>
#include <algorithm>

#include "file_utils.h"

namespace ambrix {
namespace {

// Turns what a file dialog returned into usable paths, and cuts a path in two at whichever kind of
// separator comes last. A multiple selection is divided at a NUL into folder and names, and each
// joined path must pass FileExist before it is stored.
qsizetype LastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

}  // namespace

int FileListSplit(const QString& dialogResult, QStringList& paths) {
    paths = QStringList{QString()};
    const qsizetype firstNul = dialogResult.indexOf(QChar(0));
    if (firstNul < 0) {
        // A lone path is stored without a check that it exists, even when it is empty.
        paths << dialogResult;
        return 1;
    }
    qsizetype folderEnd = firstNul;
    for (qsizetype nul = firstNul; nul >= 0; nul = dialogResult.indexOf(QChar(0), nul + 1)) {
        if (QFileInfo(dialogResult.left(nul)).isDir()) {
            folderEnd = nul;
            break;
        }
    }
    QString folder = dialogResult.left(folderEnd);
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    const QStringList names = dialogResult.mid(folderEnd + 1).split(QChar(0), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // The empty slot 0 counts in size(), so the loop stops at 1026 entries, which are 1025
        // paths.
        if (paths.size() > kMaxDialogFiles) break;
        const QString path = folder + name;
        if (FileExist(path, kFileNormal)) paths << path;
    }
    return static_cast<int>(paths.size()) - 1;
}

QString FilePathGet(const QString& path, int mode) {
    const qsizetype last = LastSeparator(path);
    if (mode == 0) return last < 0 ? path : path.mid(last + 1);
    return last < 0 ? QString() : path.left(last + 1);
}

}  // namespace ambrix
