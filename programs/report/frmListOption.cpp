// The per-report conditions window as an entry point.
#include "frmListOption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "condition_texts.h"
#include "report_menu.h"

namespace garvel {

// Names one report in a reusable modeless window. The constructor builds the report line, the
// fixed text and the close button without any report; MenuSet then checks a number against the
// current menu group and, once it passes, keeps group and number, rewrites title and report line
// and brings the window forward. A refused number leaves the last accepted report and its texts as
// they were.
frmListOption::frmListOption(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kListOptionCaption);
    setModal(false);
    report_label_ = new QLabel(this);
    report_label_->setObjectName(QStringLiteral("report"));
    contents_ = new QLabel(text::kListOptionContents + QStringLiteral("\n\n") + text::kNotYetEditable, this);
    contents_->setObjectName(QStringLiteral("contents"));
    close_ = new QPushButton(text::kClose, this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report_label_);
    layout->addWidget(contents_);
    layout->addLayout(buttons);
}

bool frmListOption::MenuSet(int report) {
    const int group = CurrentReportGroup();
    if (group < 1 || group > kMenuGroupCount) return false;
    const ReportMenuGroup& menu = ReportMenu()[group];
    // The range tests stand first because || stops at the first true one: Entries is not read for
    // a number below 1 or past lastEntry().
    if (report < 1 || report > menu.lastEntry() || !menu.Entries[report].usable()) return false;
    group_ = group;
    report_ = report;
    const ReportMenuEntry& entry = menu.Entries[report];
    setWindowTitle(text::kListOptionCaption + QStringLiteral(" - ") + ReportTitle(entry.Name));
    report_label_->setText(text::kReportLabel + menu.Caption + QStringLiteral(" ") + QString::number(report) +
                           QStringLiteral(" ") + ReportTitle(entry.Name) + QLatin1Char('\n') +
                           text::kDefinitionLabel + entry.ScwName + QStringLiteral(".SCW"));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace garvel
