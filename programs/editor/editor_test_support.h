// Test support only: the set-up the editor's window tests share. A copy of
// the sample job with its item list and station table read, the editor's
// settings in a file of their own, and the editor's state at rest (the hour
// set, the edit target, both month memories, the exchange selection and the
// last saved file), so that no test sees what the one before it left;
// typing into the main window's grid, and the choice of the data filled in
// as a user fills it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data_file_test_support.h"
#include "edit_target.h"
#include "exchange_selection.h"
#include "frmDataChoice.h"
#include "frmFennor.h"
#include "item_list.h"
#include "month_grid_model.h"
#include "registry_settings.h"
#include "started_programs.h"
#include "station_table.h"

namespace fennor::testing {

// Made in a test's init and dropped in its cleanup. valid() is false when
// the checkout has no monthly data files (the test skips) or the job copy
// failed (the test fails); nothing else is set up then.
class EditorSampleJob {
public:
    EditorSampleJob() {
        if (!job_.valid()) return;
        ambrix::ItemNoRead();
        ambrix::StationTableLoad(ambrix::Stations().count, ambrix::Stations().records, 0);
        settings_ = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
        HourSet() = kHourSetDefaults;
        EditTarget() = EditTargetRecord();
        MonthData().fill(kMissing);
        MonthData2().fill(kMissing);
        ExchangeSelection() = ExchangeSelectionRecord();
        ambrix::LastSavedDataFileSet(QString());
    }
    ~EditorSampleJob() {
        settings_.reset();
        ambrix::ItemNos() = ambrix::ItemNoList();
        ambrix::Stations() = ambrix::StationTable();
    }
    EditorSampleJob(const EditorSampleJob&) = delete;
    EditorSampleJob& operator=(const EditorSampleJob&) = delete;

    bool valid() const { return job_.valid(); }
    bool dataMissing() const { return job_.dataMissing(); }
    const QString& error() const { return job_.error(); }
    // A file of the job copy, by its path inside the job.
    QString path(const QString& relative = QString()) const { return job_.path(relative); }
    QSettings* settings() const { return settings_.get(); }
    QString settingsPath() const { return settingsDir_.filePath(QStringLiteral("Ambrix.conf")); }

    // A main window that keeps its settings in the test's own file.
    std::unique_ptr<frmFennor> NewWindow() const {
        auto w = std::make_unique<frmFennor>();
        w->SetSettings(settings_.get());
        return w;
    }

private:
    ambrix::testing::SampleJobCopy job_;
    QTemporaryDir settingsDir_;
    std::unique_ptr<QSettings> settings_;
};

// Types a text into a data cell (column and row from 1) as the grid's
// editor does.
inline void Type(frmFennor& w, int col, int row, const QString& text) {
    w.grid()->setData(w.grid()->index(row - 1, col - 1), text, Qt::EditRole);
}

// A choice of the data to edit: station, month, item (its number in the
// list), L-value name and instantaneous count (0: the hourly values).
struct Choice {
    int16_t station = 1;
    int year = 2003;
    int month = 5;
    int16_t item = 10;
    QString sub;
    int inst = 0;
};

// Fills the choice dialog as a user would.
inline void Fill(frmDataChoice& d, const Choice& c) {
    for (int i = 0; i < d.csbStaName()->count(); ++i)
        if (i > 0 && d.csbStaName()->itemData(i).toInt() == c.station) d.csbStaName()->setCurrentIndex(i);
    d.txtDate(0)->setText(QString::number(c.year));
    d.txtDate(1)->setText(QString::number(c.month));
    for (int i = 0; i < d.csbItemName()->count(); ++i)
        if (d.csbItemName()->itemData(i).toInt() == c.item) d.csbItemName()->setCurrentIndex(i);
    if (!c.sub.isEmpty()) d.csbItemName2()->setCurrentText(c.sub);
    if (d.chkAutoDataSet()->isChecked() != (c.inst > 0)) d.chkAutoDataSet()->click();
    d.txtItemName()->setText(QString::number(c.inst > 0 ? c.inst : 1));
}

// The choice dialog filled and confirmed with OK, or cancelled.
inline ChoiceDialogRunner Choose(const Choice& c) {
    return [c](frmDataChoice& d) {
        Fill(d, c);
        d.cmdOKCancel_Click(0);
        return d.result();
    };
}
inline ChoiceDialogRunner Cancel() {
    return [](frmDataChoice& d) {
        d.cmdOKCancel_Click(1);
        return d.result();
    };
}

}  // namespace fennor::testing
