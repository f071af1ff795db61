// The progress window of a report run: shown modeless while the listing
// engine computes the pages. Its timer polls the engine's output count and
// progress (the engine lets events through between its steps, so the timer
// fires during the run), and its Cancel button asks the engine to stop after
// the current page. The window does not close by itself; the output run
// closes it when the engine returns.
//
// The window has no Qt parent: the output run disables its main window for
// the length of the run, and a child would be disabled with it. The main
// window is the owner the progress window keeps in front of.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace ambrix {

class ListingEngine;

class frmPrintDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 500;  // ms

    explicit frmPrintDlg(ListingEngine& engine, QWidget* owner = nullptr);

    // Resets both counters: "0" outputs, "---" begun. Redraws the labels and
    // lets pending events run.
    void InitPrgress();

    QLabel* lblPage() const { return lblPage_; }
    QLabel* lblMax() const { return lblMax_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QPushButton* cmdCancel() const { return cancel_; }
    QTimer* Timer1() const { return timer_; }

public slots:
    // One timer tick: keeps the window in front of its owner, learns the
    // output count once the engine knows it, then shows the outputs begun.
    void Tick();

private:
    ListingEngine& engine_;
    QPointer<QWidget> owner_;
    QLabel* lblPage_;
    QLabel* lblMax_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QTimer* timer_;
    qint16 outputMax_ = 0;      // outputs of the running job
    qint16 outputsBegun_ = 0;   // outputs begun so far
};

}  // namespace ambrix
