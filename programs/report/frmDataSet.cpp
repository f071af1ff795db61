// The station choice window.
#include "frmDataSet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "report_texts.h"
#include "station_table.h"

namespace ambrix {

frmDataSet::frmDataSet(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kStationChoiceCaption);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    ok_ = new QPushButton(text::kOkButton, this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(text::kCancelButton, this);
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    // QDialog hides itself on both; nothing is destroyed.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    StationListFill(list_, true);
    // In a list where every click adds to the choice, a station chosen in
    // advance would be added unasked: nothing is chosen until the user
    // chooses. The first entry stays current for the keyboard.
    list_->clearSelection();
    if (list_->count() > 0) list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QList<int> frmDataSet::SelectedStationNumbers() const {
    QList<int> numbers;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        if (item->isSelected()) numbers.append(item->data(Qt::UserRole).toInt());
    }
    return numbers;
}

}  // namespace ambrix
