// The exclusion table window: one row per day of the period and one column
// per hour, a ticked cell excluding that hour of that day from the period
// charts. It edits the hour exclusions of the daily-mean charts (TimeMask)
// or the day exclusions of the hour-of-day and weekday charts (DateMask);
// "登録" stores the table into the mask, "キャンセル" leaves the mask alone.
// Several windows may be open at once; the masks belong to graph_condition.h.
#pragma once

#include <QDate>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace hollet {

class frmTermSet : public QWidget {
    Q_OBJECT

public:
    explicit frmTermSet(QWidget* parent = nullptr);

    // 0 the hour exclusions (TimeMask), 1 the day exclusions (DateMask):
    // the caption of the table; any other value keeps the caption. TitleNo
    // takes the value in every case.
    void TitleSet(int index);
    int TitleNo() const { return titleNo_; }

    // One row per day from start to end, headed "yy/mm/dd".
    void TableSet(const QDate& start, const QDate& end);

    // pType 0 loads the mask of index (0 TimeMask, any other DateMask) into
    // the table, 1 stores the table into it; other values do nothing. A
    // store is refused (false, the mask untouched) when the table no longer
    // shows the period the mask was made for.
    bool DataSet(int index, int pType);

    // The value of a cell as the table holds it: "1" excluded, "0" not.
    // Row and column count from 1.
    QString CellValue(int row, int column) const;
    void SetCellValue(int row, int column, bool excluded);
    int MaxRows() const;

    QTableWidget* grid() const { return vaSpread1_; }
    QPushButton* button(int index) const;
    int errNumber() const { return errNumber_; }

signals:
    // "登録" stored the table: the open charts are to be redrawn.
    void stored();

private:
    void OnButton(int index);

    int titleNo_ = 0;
    int errNumber_ = 0;
    QDate start_;
    QTableWidget* vaSpread1_ = nullptr;
    QPushButton* cmdOKCancel_[2] = {nullptr, nullptr};
};

}  // namespace hollet
