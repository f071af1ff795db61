// The confirmation box of the output check: a summary line, a message, and a
// detail list that the detail button opens below the buttons. OK goes on;
// Cancel (or closing the box) stops the run, which the caller reads from
// cancelled() after exec().
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ambrix {

class frmErrMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit frmErrMsgBox(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QPlainTextEdit* Text1() const { return text1_; }
    // Disabled until the caller has details to show.
    QPushButton* cmdOption() const { return option_; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

    // The picture beside the message: information, or a warning when the
    // check noted something.
    void SetWarningImage(bool warning);
    bool warningImage() const { return warning_; }

    // Opens the detail list when it is closed, closes it when it is open;
    // the window's height changes with it.
    void ToggleDetails();
    bool detailsOpen() const { return detailsOpen_; }

    bool cancelled() const { return result() != QDialog::Accepted; }

private:
    QLabel* image_;
    QLabel* label1_;
    QLabel* label2_;
    QPlainTextEdit* text1_;
    QPushButton* option_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool detailsOpen_ = false;
    bool warning_ = false;
};

}  // namespace ambrix
