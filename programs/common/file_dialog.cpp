// The file dialog procedure and the QFileDialog behind it.
#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace ambrix {
namespace {

// Shows file and folder dialogs through replaceable objects and carries the result back to the
// caller. FileDialogShow turns a CommonDialog into a request, passes it to whatever
// FileDialogProvider returns, and writes the answer into the same CommonDialog. The provider is
// the object last set, or a built-in QFileDialog wrapper while the pointer is null; the folder
// picker works the same way with a pointer of its own. Filter indexes are 1-based in CommonDialog
// but 0-based in requests and answers, so FileDialogShow converts in both directions.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) override {
        QFileDialog dialog(request.parent, request.title, request.folder);
        const bool save = request.mode == FileDialogMode::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        const bool several = (request.flags & kOfnAllowMultiSelect) != 0;
        // Choosing several files always chooses existing ones, also when the
        // window asks in a save dialog's words (the back-up).
        if (several)
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple selection wins over the other flags; the must-exist flag counts only when
        // opening, so a save dialog accepts a new name.
        dialog.setFileMode(several ? QFileDialog::ExistingFiles
                           : !save && (request.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
        // The Qt option is the negative of the flag: without kOfnOverwritePrompt, confirmation is
        // switched off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kOfnOverwritePrompt));
        dialog.setOption(QFileDialog::DontResolveSymlinks, (request.flags & kOfnNoDereferenceLinks) != 0);
        if (!request.filters.isEmpty()) {
            dialog.setNameFilters(request.filters);
            if (request.filterIndex >= 0 && request.filterIndex < request.filters.size()) {
                dialog.selectNameFilter(request.filters[request.filterIndex]);
            }
        }
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        QString chosen = dialog.selectedFiles().first();
        // Files x and y chosen in /a give "/a", NUL, "x", NUL, "y", the form FileListSplit takes
        // apart; a single file keeps its full path.
        if (several && dialog.selectedFiles().size() > 1) {
            chosen = dialog.directory().absolutePath();
            for (const QString& f : dialog.selectedFiles()) chosen += QChar(u'\0') + QFileInfo(f).fileName();
        }
        // The index is -1 when the selected filter is not among the requested ones, for instance
        // when none were given.
        return FileDialogAnswer{chosen,
                                static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()))};
    }
};

FileDialogs* g_dialogs = nullptr;

class QtFolderDialogs : public FolderDialogs {
public:
    QString Pick(const QString& prompt, const QString& folder, QWidget* parent) override {
        return QFileDialog::getExistingDirectory(parent, prompt, folder);
    }
};

FolderDialogs* g_folders = nullptr;

}  // namespace

FileDialogs& FileDialogProvider() {
    static QtFileDialogs dialogs;
    return g_dialogs ? *g_dialogs : dialogs;
}

void SetFileDialogs(FileDialogs* dialogs) { g_dialogs = dialogs; }

FolderDialogs& FolderDialogProvider() {
    static QtFolderDialogs folders;
    return g_folders ? *g_folders : folders;
}

void SetFolderDialogs(FolderDialogs* dialogs) { g_folders = dialogs; }

QStringList QtNameFilters(const QString& pairs) {
    QStringList parts = pairs.split(u'|');
    QStringList filters;
    // Steps over whole pairs: a description left without a pattern at the end is dropped, and an
    // empty text gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The windows write patterns in upper case; names on this system's
        // disks are case-sensitive, so both spellings are offered.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            // The contains check removes repeats: "*.BMP" gives two spellings, "*.Bmp" three.
            for (const QString& spelling : {p.trimmed(), p.trimmed().toLower(), p.trimmed().toUpper()}) {
                if (!spelling.isEmpty() && !patterns.contains(spelling)) patterns.append(spelling);
            }
        }
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

int FileDialogShow(CommonDialog& dialog, int mode, const QString& fileName, std::optional<quint32> flags,
                   QWidget* parent) {
    // Leaves before the dialog is touched, so its flags and name keep their values.
    if (mode != 0 && mode != 1) return 0;
    const bool save = mode == 0;
    dialog.flags = flags.value_or(save ? kSaveDialogFlags : kOpenDialogFlags);
    // Set before showing, so a cancel leaves this name and the new flags in place of the earlier
    // ones.
    dialog.fileName = fileName;
    FileDialogRequest request;
    request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
    request.title = dialog.title;
    request.folder = dialog.initDir;
    request.fileName = fileName;
    request.filters = QtNameFilters(dialog.filter);
    request.filterIndex = dialog.filterIndex - 1;
    request.flags = dialog.flags;
    request.parent = parent;
    std::optional<FileDialogAnswer> answer = FileDialogProvider().Show(request);
    if (!answer) return 1;
    dialog.fileName = answer->fileName;
    // A negative index means no known filter was reported; the earlier choice then stays.
    if (answer->filterIndex >= 0) dialog.filterIndex = answer->filterIndex + 1;
    return 0;
}

}  // namespace ambrix
