// The per-report conditions window ("帳票別条件設定"): opened modeless for one
// report of the report group the main window shows. It is to edit that
// report's condition values, its station sets and its text conditions from
// the report's definition file. For now it only names the report and shows
// what it will hold: it changes nothing, and says so.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace garvel {

class frmListOption : public QDialog {
    Q_OBJECT

public:
    explicit frmListOption(QWidget* parent = nullptr);

    // Opens the window for report `report` of the current report group; a
    // report the group does not list as usable opens nothing. False then.
    bool MenuSet(int report);

    int group() const { return group_; }
    int report() const { return report_; }
    QLabel* reportLabel() const { return report_label_; }
    QLabel* contents() const { return contents_; }

private:
    QLabel* report_label_;
    QLabel* contents_;
    QPushButton* close_;
    int group_ = 0;
    int report_ = 0;
};

}  // namespace garvel
