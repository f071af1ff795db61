// The common-conditions window ("共通条件設定"): opened modeless from the
// main window's settings menu, and alone by the command line "-E". It is to
// edit the common fields of the program's list options (special time band,
// calm wind speed, wind-speed classes, noise weather filters) and its own
// tables (time bands, holidays, graph scales). For now it only shows what it
// will hold: it changes no record and no file, and says so.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace garvel {

class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Shows the window modeless and in front.
    void Show();

    QLabel* contents() const { return contents_; }
    QPushButton* closeButton() const { return close_; }

signals:
    // The list options' common fields were accepted. Whoever owns the
    // record's file writes it; this window never writes "List.opt".
    void settingsSaved();

private:
    QLabel* contents_;
    QPushButton* close_;
};

}  // namespace garvel
