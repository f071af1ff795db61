// The output run behind the main window's File menu: the list options are
// written and checked, the old pages deleted, the listing engine run under
// the progress window, and the pages then saved, printed or previewed. Also
// the check of the pages the last run left.
#include "output_run.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <optional>

#include "common_texts.h"
#include "data_file_names.h"
#include "default_job.h"
#include "file_dialog.h"
#include "file_utils.h"
#include "frmErrMsgBox.h"
#include "frmGarvel.h"
#include "frmPreView.h"
#include "frmPrintDlg.h"
#include "frmWait.h"
#include "listing_job.h"
#include "message_sink.h"
#include "page_state.h"
#include "page_table_export.h"
#include "program_records.h"
#include "report_menu.h"
#include "report_texts.h"
#include "station_table.h"

namespace garvel {
namespace {

using ambrix::MessageButtons;
using ambrix::MessageIcon;

// Deleting the old pages is tried this often, a short wait apart, before the
// run gives up: a page still open elsewhere must not be counted as a page of
// the new run.
constexpr int kDeleteAttempts = 20;
constexpr int kDeleteWaitMs = 100;

QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("yy/MM/dd")); }

// The extension of the filter chosen in the save dialog ("*.BMP" gives
// ".BMP"), for a name typed without one.
QString FilterExtension(const QString& filter, int filterIndex) {
    const QStringList parts = filter.split(u'|');
    const int pattern = 2 * (filterIndex - 1) + 1;
    if (filterIndex < 1 || pattern >= parts.size()) return {};
    const QString p = parts[pattern];
    return p.startsWith(QStringLiteral("*.")) ? p.mid(1) : QString();
}

// Keeps the main window from starting a second run, and from ending under
// the run, while the engine or a page loop lets events through.
class RunGuard {
public:
    RunGuard(bool& running, QWidget* window) : running_(running), window_(window) {
        running_ = true;
        if (window_ != nullptr) window_->setEnabled(false);
    }
    ~RunGuard() {
        running_ = false;
        if (window_ != nullptr) window_->setEnabled(true);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& running_;
    QWidget* window_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The check.

bool MonthFileDamaged(const QString& path, const QDate& month) {
    QFile file(ambrix::ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    const QByteArray head = file.read(2);
    if (head.size() < 2) return true;
    // The item count's high bit is not part of it.
    const qint64 items = (static_cast<uchar>(head[0]) | (static_cast<uchar>(head[1]) << 8)) & 0x7FFF;
    // More than 1000 items is a damaged header the library refuses.
    return items > 1000 || size < 2 + 2 * items + 2 * items * 24 * month.daysInMonth();
}

OutputCheckFindings OutputCheckCollect(const ambrix::ListOptions& record) {
    OutputCheckFindings f;
    if (record.stationSets[0].count <= 0) {
        f.stop = OutputCheckStop::NoStation;
        return f;
    }
    std::array<int, ambrix::kReportGroupCount + 1> groupCounts{};
    for (int p = 0; p < ambrix::kPeriodCount; ++p)
        for (int g = 1; g <= ambrix::kReportGroupCount; ++g)
            for (int r = 1; r <= ambrix::kGroupReportCount; ++r) {
                if (record.Selection(g, r)[ambrix::kSelPeriodFlags + p] == 0) continue;
                f.periodUsed[p] = true;
                ++f.total;
                ++groupCounts[g];
            }
    if (f.total == 0) {
        f.stop = OutputCheckStop::NoReport;
        return f;
    }
    for (int g = 1; g <= std::min(ambrix::kReportGroupCount, kMenuGroupCount); ++g) {
        const ReportMenuGroup& menu = ReportMenu()[g];
        if (menu.Caption.isEmpty()) continue;
        f.summary += menu.ShortName + QStringLiteral("：") + QString::number(groupCounts[g]) + QStringLiteral(", ");
    }

    const ambrix::StationTable& table = ambrix::Stations();
    const int tableCount = std::min<int>(table.count, static_cast<int>(table.records.size()) - 1);
    const int sets = std::clamp<int>(record.stationSetCount, 0, ambrix::kStationSetCount - 1);
    for (int s = 0; s <= sets; ++s) {
        const ambrix::StationSet& set = record.stationSets[s];
        const int used = std::clamp<int>(set.count, 0, ambrix::kStationSetSlots);
        for (int b = 0; b < used; ++b) {
            const int recordIndex = set.stations[b] + 1;
            if (recordIndex < 1 || recordIndex > tableCount) continue;
            const ambrix::StationEntry& station = table.records[recordIndex];
            for (int p = 0; p < ambrix::kPeriodCount; ++p) {
                const QDate start = record.periodStart[p];
                const QDate end = record.periodEnd[p];
                if (!start.isValid() || !end.isValid() || start > end) {
                    f.stop = OutputCheckStop::ReversedPeriod;
                    return f;
                }
                if (!f.periodUsed[p]) continue;
                const QString name = QStringLiteral("(") + text::kPeriodNames[p];
                for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1)) {
                    const QString file = ambrix::DataFileNameGet(month.year(), month.month(), station.stationNumber(),
                                                                 record.dataKind);
                    if (ambrix::FileExist(file)) {
                        if (!MonthFileDamaged(file, month)) continue;
                        f.detail += name + text::kFileDamaged + file + QStringLiteral("\r\n");
                        f.damagedFile = true;
                        continue;
                    }
                    f.detail += name + text::kFileNotFound + file + QStringLiteral("\r\n");
                    f.missingFile = true;
                }
                // Compared by day: the message shows days only.
                if (station.measureStart.isValid() && station.measureStart.date() > start) {
                    f.detail += name + text::kBeforeStart + station.name() + QStringLiteral(") ") + ShortDate(start) +
                                QStringLiteral(" < ") + ShortDate(station.measureStart.date()) + QStringLiteral("\r\n");
                    f.earlyPeriod = true;
                }
            }
        }
    }
    return f;
}

QString OutputCheckMessage(const OutputCheckFindings& findings, const QString& operation) {
    QString message;
    if (findings.missingFile) message += text::kMissingFileError + u'\n';
    if (findings.damagedFile) message += text::kDamagedFileError + u'\n';
    if (findings.earlyPeriod) message += text::kEarlyPeriodError + u'\n';
    return message + u'\n' + text::ConfirmRun(operation);
}

QString OutputCheckSummaryLine(const OutputCheckFindings& findings) {
    return text::kSelectedCount + QString::number(findings.total) + QStringLiteral("  (") + findings.summary +
           QStringLiteral(")");
}

QString PageFileExtension(const QString& fileName) {
    // The last dot of the name: "May.2003.bmp" is a bitmap, "rep.jpeg" a JPEG.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

PageFormat PageFormatOf(const QString& ext) {
    if (ext == u".bmp") return PageFormat::Bitmap;
    if (ext == u".jpg" || ext == u".jpeg") return PageFormat::Jpeg;
    if (ext == u".emf") return PageFormat::Metafile;
    if (IsTableExtension(ext) && CurrentPageTableExporter() != nullptr) return PageFormat::Table;
    return PageFormat::None;
}

bool PageFileSupported(const QString& fileName) { return PageFormatOf(PageFileExtension(fileName)) != PageFormat::None; }

int frmGarvel::OutputCheck(const ambrix::ListOptions& record) {
    const OutputCheckFindings findings = OutputCheckCollect(record);
    switch (findings.stop) {
    case OutputCheckStop::NoStation:
        ambrix::ShowMessage(text::kNoStationChosen, MessageIcon::Warning, MessageButtons::Ok, this);
        return -1;
    case OutputCheckStop::NoReport:
        ambrix::ShowMessage(text::kNoReportChosen, MessageIcon::Warning, MessageButtons::Ok, this);
        return -1;
    case OutputCheckStop::ReversedPeriod:
        ambrix::ShowMessage(text::kReversedPeriod, MessageIcon::Warning, MessageButtons::Ok, this);
        return -1;
    case OutputCheckStop::None:
        break;
    }
    ambrix::frmErrMsgBox box(this);
    box.Text1()->setPlainText(findings.detail);
    if (findings.missingFile || findings.damagedFile || findings.earlyPeriod) {
        box.cmdOption()->setEnabled(true);
        box.SetWarningImage(true);
    }
    box.Label2()->setText(OutputCheckMessage(findings, operationText_));
    box.Label1()->setText(OutputCheckSummaryLine(findings));
    return dialogs_.confirmOutput(box) ? 1 : -1;
}

// ---------------------------------------------------------------------------
// The run.

void frmGarvel::UnloadPreview() {
    if (preview_) {
        preview_->close();
        delete preview_.data();
    }
    PreViewFlg = 0;
    pagesLock_.Unlock();
}

bool frmGarvel::TakePages() {
    const QString folder = ambrix::CurrentJob().workFolder;
    switch (pagesLock_.TryLock(folder)) {
    case ReportJobLock::Result::Held:
        return true;
    case ReportJobLock::Result::Busy:
        ambrix::ShowMessage(text::OtherReportJobRunning(folder), MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    case ReportJobLock::Result::Failed:
        break;
    }
    ambrix::ShowMessage(text::ReportJobLockFailed(ReportJobLockPath(folder)), MessageIcon::Warning,
                        MessageButtons::Ok, this);
    return false;
}

void frmGarvel::mnuFile_Click(int index) {
    if (runActive_) return;
    if (index == 6) {
        close();
        return;
    }
    UnloadPreview();
    if (index != 4 && (index < 0 || index > 2)) return;
    // Another report job on this work folder would delete these pages, or
    // is writing the ones the check would show.
    if (!TakePages()) return;
    if (index == 4) {
        DrawFileCheck();
    } else {
        RunGuard guard(runActive_, this);
        OutputRun(index);
    }
    // The pages stay held while the preview shows them.
    if (!preview_ || !preview_->isVisible()) pagesLock_.Unlock();
    if (index == 4) return;
    // A close asked for (and confirmed) during the run waited for it to stop.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        closeConfirmed_ = true;
        close();
    }
}

void frmGarvel::CancelRunForClose() {
    closeAfterRun_ = true;
    // A job still in the engine stops after its current page; a page loop
    // stops before its next page.
    engine_->MirovantCancel();
}

void frmGarvel::OutputRun(int index) {

    ListMenuPar(0);
    if (!DataSet(1)) return;
    operationText_ = text::kOperations[index];
    if (OutputCheck(ListOpts()) == -1) return;

    QString outputFile;
    if (index == 0) {
        ambrix::CommonDialog dialog;
        dialog.filter = text::kSaveFilter;
        if (CurrentPageTableExporter() != nullptr) dialog.filter += text::kTableSaveFilter;
        if (ambrix::FileDialogShow(dialog, 0, QString(), ambrix::kSaveDialogFlags, this) == 1) return;
        outputFile = dialog.fileName;
        if (!outputFile.isEmpty() && PageFileExtension(outputFile).isEmpty())
            outputFile += FilterExtension(dialog.filter, dialog.filterIndex);
        // A name no page can be saved under is refused once, before the run,
        // rather than once for every page after it.
        if (!PageFileSupported(outputFile)) {
            ambrix::ShowMessage(text::UnsupportedExtension(PageFileExtension(outputFile)), MessageIcon::Warning,
                                MessageButtons::Ok, this);
            return;
        }
    } else if (index == 2) {
        if (dialogs_.selectPrinter() == ambrix::kCancelErrNumber) return;
    }

    // A close confirmed while a dialog of the run was open ends it here.
    if (closeAfterRun_) return;
    if (!DeleteOldPages()) return;

    SetStatus(text::kCalculatingStatus);
    {
        ambrix::frmPrintDlg progress(*engine_, this);
        progress.InitPrgress();
        progress.show();
        QCoreApplication::processEvents();
        progress.InitPrgress();
        QCoreApplication::processEvents();
        Pages().pageMax = ambrix::ListingJobRun(QString(), *engine_, this);
        progress.close();
    }
    QCoreApplication::processEvents();
    if (Pages().pageMax <= 0) {
        SetStatus(QString());
        return;
    }
    PagePhase(index, outputFile);
}

bool frmGarvel::DeleteOldPages() {
    const QString folder = ambrix::CurrentJob().workFolder;
    if (folder.isEmpty()) return true;
    const QString first = folder + QStringLiteral("lbp00001");
    for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
        QDir dir(folder);
        const QStringList pages = dir.entryList({QStringLiteral("lbp?????")}, QDir::Files | QDir::Hidden);
        for (const QString& page : pages) dir.remove(page);
        QCoreApplication::processEvents();
        if (!ambrix::FileExist(first)) return true;
        QThread::msleep(kDeleteWaitMs);
    }
    ambrix::ShowMessage(text::OldPagesNotDeleted(ambrix::ResolvePath(first)), MessageIcon::Warning, MessageButtons::Ok,
                        this);
    return false;
}

void frmGarvel::DrawFileCheck() {
    const QString folder = ambrix::CurrentJob().workFolder;
    const QString first = folder + QStringLiteral("lbp00001");
    if (folder.isEmpty() || !ambrix::FileExist(first)) {
        ambrix::ShowMessage(ambrix::text::kNoDrawFiles, MessageIcon::Warning, MessageButtons::Ok, this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatus(text::kCounting);
    const int pages = ambrix::DrawPageCount(folder);
    QApplication::restoreOverrideCursor();
    SetStatus(QString());
    Pages().pageMax = pages;
    const QString when =
        QFileInfo(ambrix::ResolvePath(first)).lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    if (ambrix::ShowMessage(text::DrawFileQuestion(when, pages), MessageIcon::Information, MessageButtons::YesNo, this) !=
        ambrix::MessageAnswer::Yes)
        return;
    PagePhase(4, QString());
}

void frmGarvel::PagePhase(int index, const QString& outputFile) {
    SetStatus(text::kDrawingStatus);
    PageState& pages = Pages();
    pages.pageFirst = 1;
    pages.pageCurrent = 1;

    preview_ = new frmPreView(this);
    connect(preview_, &frmPreView::previewFlagChanged, this, [this](int flag) {
        PreViewFlg = flag;
        if (flag == 0 && !runActive_) pagesLock_.Unlock();
    });
    // The preview's own "Save" and "Print" start the main window's runs;
    // queued, because a run first unloads the preview that asked for it.
    connect(preview_, &frmPreView::saveRequested, this, [this] { mnuFile_Click(0); }, Qt::QueuedConnection);
    connect(preview_, &frmPreView::printRequested, this, [this] { mnuFile_Click(2); }, Qt::QueuedConnection);
    if (pagePrinter_ != nullptr) preview_->SetPagePrinter(pagePrinter_);

    if (index == 0 || index == 2) {
        ambrix::frmWait wait(this);
        wait.Label1()->setText(index == 0 ? text::kSavingPages : text::kPrintingPages);
        wait.ProgressBar1()->setRange(0, std::max(1, pages.pageMax));
        wait.show();
        QCoreApplication::processEvents();
        preview_->SetActionMode(1);
        const int keptZoom = preview_->prvScopeLvl;
        // Pictures are saved beside the drawing of the next page; a failed
        // save is known a page or two later and ends the run then.
        std::optional<ambrix::PictureSaveQueue> pictures;
        if (index == 0) {
            preview_->PreViewScale(2);
            pages.outputFileName = outputFile;
            const PageFormat format = PageFormatOf(PageFileExtension(outputFile));
            if (format == PageFormat::Bitmap || format == PageFormat::Jpeg) {
                pictures.emplace();
                preview_->SetPictureQueue(&*pictures);
            }
        }
        auto savedFailure = [&pictures](bool untilAllSaved) {
            if (!pictures) return QString();
            const auto failures = untilAllSaved ? pictures->Finish() : pictures->TakeFailures();
            return failures.empty() ? QString() : failures.front().reason;
        };
        bool told = false;
        // The drawing side's own wall time, without its waits for a free
        // picture: set against the saving side's by the benchmark.
        std::chrono::steady_clock::duration drawing{};
        int drawn = 0;
        for (int page = pages.pageFirst; page <= pages.pageMax; ++page) {
            pages.pageCurrent = page;
            const auto drawStart = std::chrono::steady_clock::now();
            QString failed = preview_->DataSet(index == 0 ? 0 : 2);
            drawing += std::chrono::steady_clock::now() - drawStart;
            ++drawn;
            if (failed.isEmpty()) failed = savedFailure(false);
            wait.ProgressBar1()->setValue(page);
            QCoreApplication::processEvents();
            // A page that could not be saved or printed ends the run: the
            // next ones would fail alike. The pages done stay done.
            if (closeAfterRun_) break;
            if (!failed.isEmpty()) {
                ambrix::ShowMessage(failed, MessageIcon::Warning, MessageButtons::Ok, this);
                told = true;
                break;
            }
            if (wait.cancelled()) {
                ambrix::ShowMessage(text::kUserCancelled, MessageIcon::Warning, MessageButtons::Ok, this);
                wait.ClearCancel();
                break;
            }
        }
        // The pages queued are saved before the run ends; a failure among
        // them is told as one in the loop would be, once a run.
        if (const QString failed = savedFailure(true); !failed.isEmpty() && !told && !closeAfterRun_)
            ambrix::ShowMessage(failed, MessageIcon::Warning, MessageButtons::Ok, this);
        if (pictures && qEnvironmentVariableIsSet("AMBRIX_PAGE_TIMES")) {
            const auto times = pictures->TimesSoFar();
            const auto ms = [](std::chrono::steady_clock::duration d) {
                return std::chrono::duration<double, std::milli>(d).count();
            };
            std::fprintf(stderr, "page times: %d pages, drawing %.1f ms, saving %.1f ms\n", drawn,
                         ms(drawing - times.waited), ms(times.saving));
        }
        if (pictures) preview_->SetPictureQueue(nullptr);
        if (index == 0) preview_->prvScopeLvl = keptZoom;
        wait.close();
    } else {
        if (pages.pageMax > 1) preview_->button(QStringLiteral("A_Page"))->setEnabled(true);
        preview_->DataSet(1);
        SetStatus(QString());
        preview_->show();
    }
    SetStatus(QString());
}

}  // namespace garvel
