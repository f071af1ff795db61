// The station choice of the main window's station command: the station
// names of the station table, several selectable at once. OK and Cancel
// only hide the window, so that the caller can still read the selection
// after exec(); Cancel (or closing the window) marks the choice cancelled.
#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace ambrix {

class frmDataSet : public QDialog {
    Q_OBJECT
public:
    // Fills the list from the program's station table.
    explicit frmDataSet(QWidget* parent = nullptr);

    QListWidget* lstStaName() const { return list_; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

    bool cancelled() const { return result() != QDialog::Accepted; }
    // The station numbers of the selected entries, in list order.
    QList<int> SelectedStationNumbers() const;

private:
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace ambrix
