// The common file dialog of the windows, behind a small interface so that a
// test can answer it. A CommonDialog holds what the dialog is shown with and
// what it gives back, as the windows read it afterwards: the chosen file
// name and filter.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ambrix {

// Dialog flags as the windows pass them (the usual open/save dialog flag
// values). Those that change the dialog here: overwrite prompt, file must
// exist, no link dereferencing. The others are accepted and have no effect.
enum FileDialogFlag : quint32 {
    kOfnOverwritePrompt = 0x2,
    kOfnHideReadOnly = 0x4,
    // Several existing files may be chosen; the answer is the folder, a NUL
    // and the names separated by NULs (one file: its full path alone).
    kOfnAllowMultiSelect = 0x200,
    kOfnNoReadOnlyReturn = 0x8000,
    kOfnFileMustExist = 0x1000,
    kOfnExplorer = 0x80000,
    kOfnNoDereferenceLinks = 0x100000,
    kOfnLongNames = 0x200000,
};

// The defaults: saving without an overwrite prompt, opening an existing file.
inline constexpr quint32 kSaveDialogFlags = 0x388004;
inline constexpr quint32 kOpenDialogFlags = 0x381004;

enum class FileDialogMode { Save = 0, Open = 1 };

struct CommonDialog {
    QString title;
    // Pairs of description and pattern joined by "|", as the windows write
    // them: "ビットマップファイル(*.BMP)|*.BMP|拡張メタファイル(*.EMF)|*.EMF".
    QString filter;
    int filterIndex = 1;  // 1-based; the chosen filter after the dialog
    QString initDir;
    QString fileName;     // the name shown, then the name chosen
    quint32 flags = 0;
};

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString title;
    QString folder;
    QString fileName;
    QStringList filters;  // Qt name filters, "description (patterns)"
    int filterIndex = 0;  // 0-based
    quint32 flags = 0;
    QWidget* parent = nullptr;
};

struct FileDialogAnswer {
    QString fileName;
    int filterIndex = 0;  // 0-based
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows the dialog; nullopt when the user cancelled.
    virtual std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) = 0;
};

// The dialogs in use: QFileDialog by default. SetFileDialogs does not take
// ownership; nullptr brings back the default.
FileDialogs& FileDialogProvider();
void SetFileDialogs(FileDialogs* dialogs);

// The folder picker of the windows (the back-up destination), behind its
// own small interface for the same reason.
class FolderDialogs {
public:
    virtual ~FolderDialogs() = default;
    // Shows the picker starting at folder; an empty text when cancelled.
    virtual QString Pick(const QString& prompt, const QString& folder, QWidget* parent) = 0;
};

// The picker in use: QFileDialog's folder mode by default. SetFolderDialogs
// does not take ownership; nullptr brings back the default.
FolderDialogs& FolderDialogProvider();
void SetFolderDialogs(FolderDialogs* dialogs);

// Qt name filters from the "|"-joined pairs of a CommonDialog filter; each
// pattern is offered as written, in lower and in upper case.
QStringList QtNameFilters(const QString& pairs);

// Shows dialog for saving (mode 0) or opening (mode 1) with fileName as the
// initial name and the given flags (kSaveDialogFlags or kOpenDialogFlags when
// none are given). Returns 1 when the user cancelled (dialog.fileName is then
// the initial name), else 0 with the chosen name in dialog.fileName. Other
// modes show nothing and return 0.
int FileDialogShow(CommonDialog& dialog, int mode, const QString& fileName, std::optional<quint32> flags = {},
                   QWidget* parent = nullptr);

}  // namespace ambrix
