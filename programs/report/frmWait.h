// The wait window of a report run: shown modeless while the pages are saved
// or printed. The page loop sets its label and progress and, after letting
// events run, tests whether Cancel was pressed; Cancel only records the
// request. Like the progress window it has no Qt parent, and keeps itself in
// front of its owner.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace ambrix {

class frmWait : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 1000;  // ms

    explicit frmWait(QWidget* owner = nullptr);

    QLabel* Label1() const { return label_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QPushButton* Command1() const { return cancel_; }
    QTimer* Timer1() const { return timer_; }

    // True once Cancel was pressed; the page loop clears it when it has
    // stopped.
    bool cancelled() const { return cancelled_; }
    void ClearCancel() { cancelled_ = false; }

public slots:
    void Tick();

private:
    QPointer<QWidget> owner_;
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QTimer* timer_;
    bool cancelled_ = false;
};

}  // namespace ambrix
