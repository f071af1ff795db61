// The version window of each program: its title, version and comments, the
// user and machine settings of the job file's header, and a button that
// starts the system information viewer when one is configured. The viewer
// sits behind SysInfoViewer so that a test can answer it.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;

namespace ambrix {

struct AboutInfo {
    QString title;     // the application's title
    QString comments;  // the application's comments text
    int major = 0;
    int minor = 0;
    int revision = 0;

    // Title and version ("major.minor.revision") of the running application.
    static AboutInfo FromApplication(const QString& comments);
};

// The outside program that shows the system's information.
class SysInfoViewer {
public:
    virtual ~SysInfoViewer() = default;
    // The viewer's program, when one is configured and present.
    virtual std::optional<QString> Locate() = 0;
    // Starts it without a shell; false when it did not start.
    virtual bool Start(const QString& program) = 0;
};

// The configured viewer: the program that the setting "SystemInformation/
// Viewer" of the programs' settings (organisation "Lumora", application
// "Ambrix") names, used only when that file exists and can be run.
SysInfoViewer& DefaultSysInfoViewer();

// Starts the viewer; when none is configured or it does not start, says
// "現時点ではｼｽﾃﾑ情報を使用できません". False in that case.
bool StartSysInfo(SysInfoViewer& viewer, QWidget* parent = nullptr);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const AboutInfo& info, QWidget* parent = nullptr,
                      SysInfoViewer& viewer = DefaultSysInfoViewer());

    // The caller puts its main window's icon here before showing the window.
    QLabel* picIcon() const { return icon_; }
    void SetIconFrom(const QWidget* mainWindow);
    QLabel* lblTitle() const { return title_; }
    QLabel* lblVersion() const { return version_; }
    QLabel* lblDescription() const { return description_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdSysInfo() const { return sysInfo_; }

private:
    SysInfoViewer& viewer_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* version_;
    QLabel* description_;
    QPushButton* ok_;
    QPushButton* sysInfo_;
};

// The Help menu of a program's main window: entries 0 and 1 open the
// manual, entry 3 shows the version window with the window's icon and the
// program's comments.
void HelpMenuClick(QWidget* mainWindow, int index, const QString& comments);

}  // namespace ambrix
