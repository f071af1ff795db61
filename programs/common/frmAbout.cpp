// The version window and the start of the system information viewer.
#include "frmAbout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "default_job.h"
#include "message_sink.h"
#include "program_start.h"

namespace ambrix {
namespace {

// Builds the version dialog from an AboutInfo and the current job header, and starts an outside
// program from one of its buttons. HelpMenuClick makes the info, opens the dialog and waits in
// exec(). A click on the second button runs StartSysInfo, which asks the viewer to Locate() its
// program and then to Start() it, and shows a message if either step fails. The dialog keeps a
// reference to the viewer, so the viewer must outlive it. The header is read once, in the
// constructor, so later changes to it do not show in an open dialog.
const QString kCaptionSuffix = QStringLiteral("のバージョン情報");
const QString kVersionPrefix = QStringLiteral("バージョン ");
const QString kUserLabel = QStringLiteral("ユーザー名：");
const QString kMachineLabel = QStringLiteral("マシン設定：");
const QString kDownload = QStringLiteral("ダウンロード実行");
const QString kNotPermitted = QStringLiteral("不可");
const QString kPermitted = QStringLiteral("許可");
const QString kPc = QStringLiteral("ＰＣ");
const QString kMemoLabel = QStringLiteral("メモ：");
const QString kSysInfoButton = QStringLiteral("ｼｽﾃﾑ情報(&S)...");
const QString kNoSysInfo = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class SettingsSysInfoViewer : public SysInfoViewer {
public:
    // Reads the setting anew on each call, so a changed entry counts from the next click. A
    // missing key reads as an empty text and gives no program.
    std::optional<QString> Locate() override {
        QSettings settings(QStringLiteral("Lumora"), QStringLiteral("Ambrix"));
        const QString program = settings.value(QStringLiteral("SystemInformation/Viewer")).toString();
        if (program.isEmpty()) return std::nullopt;
        QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable()) return std::nullopt;
        // The absolute path makes Start run the very file checked here; a bare name could be
        // looked up along the PATH instead.
        return info.absoluteFilePath();
    }
    // Detached, so the viewer stays open after this program ends. The path goes in whole, and
    // blanks in it do not split it into arguments.
    bool Start(const QString& program) override { return QProcess::startDetached(program, {}); }
};

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

AboutInfo AboutInfo::FromApplication(const QString& comments) {
    AboutInfo info;
    info.title = QGuiApplication::applicationDisplayName();
    info.comments = comments;
    // Missing parts count as 0: "2.5" gives 2, 5, 0, and a text without a leading number gives 0,
    // 0, 0.
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    info.major = version.majorVersion();
    info.minor = version.minorVersion();
    info.revision = version.microVersion();
    return info;
}

SysInfoViewer& DefaultSysInfoViewer() {
    // Created on the first call and kept until the program ends, so the reference stays valid for
    // every dialog that takes it as its default.
    static SettingsSysInfoViewer viewer;
    return viewer;
}

bool StartSysInfo(SysInfoViewer& viewer, QWidget* parent) {
    std::optional<QString> program = viewer.Locate();
    if (program && viewer.Start(*program)) return true;
    ShowMessage(kNoSysInfo, MessageIcon::None, MessageButtons::Ok, parent);
    return false;
}

frmAbout::frmAbout(const AboutInfo& info, QWidget* parent, SysInfoViewer& viewer)
    : QDialog(parent), viewer_(viewer) {
    setWindowTitle(info.title + kCaptionSuffix);

    icon_ = new QLabel(this);
    title_ = new QLabel(info.comments, this);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title_->setFont(titleFont);
    version_ = new QLabel(kVersionPrefix + QStringLiteral("%1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision),
                          this);
    // The programs never fill the job file's header, so this shows empty
    // names and "不可" unless an installation wrote its own header.
    const JobHeader& header = CurrentJobHeader();
    // Any downloadPermitted other than 0 reads as permitted. The blanks are part of the text that
    // the window's test compares exactly.
    const QStringList lines = {
        kUserLabel + u' ' + header.userName,
        kMachineLabel + QStringLiteral("  ") + kDownload + (header.downloadPermitted == 0 ? kNotPermitted : kPermitted) +
            kPc,
        kMemoLabel + QString(11, u' ') + header.memo,
    };
    description_ = new QLabel(lines.join(u'\n'), this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    sysInfo_ = new QPushButton(kSysInfoButton, this);
    // Without this the button would become the default while it has the focus, and Enter would
    // start the viewer instead of pressing OK.
    sysInfo_->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title_);
    texts->addWidget(version_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(sysInfo_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(description_, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Separator(this));
    layout->addLayout(bottom);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo_, &QPushButton::clicked, this, [this] { StartSysInfo(viewer_, this); });
}

// Entries other than 0, 1 and 3 do nothing. Entry 3 reads the window's icon, so mainWindow must
// not be null there.
void HelpMenuClick(QWidget* mainWindow, int index, const QString& comments) {
    if (index == 0 || index == 1) {
        HelpFileOpen(mainWindow);
    } else if (index == 3) {
        frmAbout about(AboutInfo::FromApplication(comments), mainWindow);
        about.picIcon()->setPixmap(mainWindow->windowIcon().pixmap(32, 32));
        about.exec();
    }
}

// Takes the icon size from the style, where HelpMenuClick asks for a fixed 32 by 32. A null window
// leaves the label as it is.
void frmAbout::SetIconFrom(const QWidget* mainWindow) {
    if (!mainWindow) return;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_->setPixmap(mainWindow->windowIcon().pixmap(side, side));
}

}  // namespace ambrix
