// The texts of the engine's result codes, the report run and the page count.
#include "listing_job.h"

#include <QPointer>
#include <QWidget>

#include "common_texts.h"
#include "default_job.h"
#include "file_utils.h"
#include "host_bridge.h"
#include "message_sink.h"

namespace ambrix {
namespace {

// Which folder of the current job a message points at; None leaves the "Dir:" line out.
enum class JobFolder { None, Work, Station, Layout, Menu };

struct JobErrorEntry {
    int32_t code;
    const char16_t* text;
    JobFolder folder;  // the job folder the "Dir:" line names
};

// JobErrorText searches this from the top and stops at the first match, so a second row with the
// same code would never be shown. For the two list-options codes the folder counts only when the
// caller named no file.
constexpr JobErrorEntry kJobErrors[] = {
    {kJobNoMemory, u"メモリ不足のため実行できません", JobFolder::None},
    {kJobNoStation, u"測定局が選択されていません", JobFolder::None},
    {kJobNoReport, u"出力帳票が選択されていません", JobFolder::None},
    {kJobNoControlFile, u"コントロールファイル(CONTROL.xx)が見つかりません", JobFolder::Station},
    {kJobNoLayout, u"帳票フォーマットファイル(*.FMT)が見つかりません", JobFolder::Layout},
    {kJobNoListOptions, u"印刷情報ファイル(List.OPT)が存在しません", JobFolder::Work},
    {kJobNoTimeTable, u"昼夜設定ファイル(TIME.TBT)が見つかりません", JobFolder::Station},
    {kJobNoItemTable, u"測定項目テーブルファイル(ITEM.TBT)が見つかりません", JobFolder::Work},
    {kJobNoRoadTable, u"基準値ファイル(ROAD.TBT)が見つかりません", JobFolder::Work},
    {kJobNoCalendar, u"カレンダーファイル(Calender.TBT)が見つかりません", JobFolder::Station},
    {kJobNoScaleOptions, u"スケール設定ファイルが見つかりません", JobFolder::Work},
    {kJobNoMenu, u"帳票情報コントロールファイル(MENUxx.SCW)が存在しません", JobFolder::Menu},
    {kJobPageNotWritten, u"帳票のページファイルを作業フォルダに書き込めませんでした", JobFolder::Work},
    {kJobTooManyPages, u"出力ページ数が上限の10000ページに達したため中断しました", JobFolder::None},
    {kJobLayoutTooLong, u"帳票フォーマットファイル(*.FMT)のインクルードまたはマクロの繰り返しが多すぎるため中断しました（ファイル名は前のメッセージのとおりです）",
     JobFolder::Layout},
    {kJobListOptionsDamaged, u"印刷情報ファイル(List.OPT)が途中で終わっているため実行できません（ファイルが壊れています）",
     JobFolder::Work},
    {kJobReportTooLarge, u"帳票の表に収まらない期間またはデータ量のため、この帳票は出力できません", JobFolder::None},
    {kJobCancelled, u"ユーザーにより処理中断されました", JobFolder::None},
    {kJobBusy, u"他の処理を実行中のため実行できません", JobFolder::None},
};

// Reads the current job at the time of the call, so a message names the folders of the job that is
// current when it is built.
QString FolderOf(JobFolder folder) {
    const JobEntry& job = CurrentJob();
    switch (folder) {
    case JobFolder::None: return {};
    case JobFolder::Work: return job.workFolder;
    case JobFolder::Station: return job.stationFolder;
    case JobFolder::Layout: return job.formatFolder;
    case JobFolder::Menu: return job.menuFolder;
    }
    // Reached only by a value outside the enumerators, since each of them returns in the switch.
    return {};
}

// Keeps a window disabled for the life of the guard and then gives it back
// the state it had; a window closed meanwhile is left alone.
class DisabledWhile {
public:
    // The state is taken before the widget is disabled. A null widget is allowed and makes both
    // ends of the guard do nothing.
    explicit DisabledWhile(QWidget* widget) : widget_(widget), wasEnabled_(widget && widget->isEnabled()) {
        if (widget_) widget_->setEnabled(false);
    }
    ~DisabledWhile() {
        if (widget_) widget_->setEnabled(wasEnabled_);
    }
    // A copy would give the window its state back a second time, possibly while the engine still
    // runs.
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    // Becomes null by itself when the widget is destroyed, which is what the destructor tests.
    QPointer<QWidget> widget_;
    bool wasEnabled_;
};

}  // namespace

QString JobErrorText(int32_t code, const QString& listOptPath) {
    for (const JobErrorEntry& e : kJobErrors) {
        if (e.code != code) continue;
        QString text = QString::fromUtf16(e.text);
        // A list-options file named by the caller is not the work folder's:
        // the user is told which file is missing.
        if ((code == kJobNoListOptions || code == kJobListOptionsDamaged) && !listOptPath.isEmpty())
            text += QStringLiteral("\nFile:") + listOptPath + QStringLiteral(" ?");
        else if (e.folder != JobFolder::None)
            text += QStringLiteral("\nDir:") + FolderOf(e.folder) + QStringLiteral(" ?");
        return text;
    }
    return {};
}

int DrawPageCount(const QString& folder) {
    // Page numbers have five digits.
    constexpr int kLastPage = 99999;
    if (folder.isEmpty()) return 0;
    // n is the next number to look for, so the count is one less: with lbp00001 and lbp00002
    // present and lbp00003 missing, n stops at 3 and 2 is returned. Files after a gap are not
    // counted.
    int n = 1;
    while (n <= kLastPage && FileExist(folder + QStringLiteral("lbp%1").arg(n, 5, 10, QChar(u'0')))) ++n;
    return n - 1;
}

ListingJobState& ListingJobs() {
    static ListingJobState state;
    return state;
}

ListingJobState::Guard::Guard() {
    ListingJobState& s = ListingJobs();
    // Only the outermost guard signals. The depth is raised first, so a listener that asks
    // running() already gets true.
    if (s.depth_++ == 0) emit s.runningChanged(true);
}

ListingJobState::Guard::~Guard() {
    ListingJobState& s = ListingJobs();
    // Lowered before the signal, so running() is already false for the listeners.
    if (--s.depth_ == 0) emit s.runningChanged(false);
}

int ListingJobRun(const QString& listOptPath, ListingEngine& engine, QWidget* caller) {
    // Report mode reads none of the calculation arrays; they only have to
    // be valid addresses.
    int16_t items[1] = {0};
    int16_t data[1] = {0};
    double results[1] = {0.0};
    // Kept in a variable because the engine is handed a pointer into these bytes, which must live
    // until the call returns.
    const QByteArray path = listOptPath.toUtf8();
    int32_t result = 0;
    // Taken before the run so that mid() below yields only the notices this run added: with 2
    // before and 5 after, the last 3.
    const qsizetype damagedBefore = DamagedFileNotices().size();
    {
        // The inner block ends both guards before any message is shown. They end in reverse order:
        // runningChanged(false) goes out first, then the caller is given back its state.
        DisabledWhile guard(caller);
        ListingJobState::Guard running;
        result = engine.PrintOutJob(0, 0, items, data, results, listOptPath.isEmpty() ? nullptr : path.constData());
    }
    // Cancelling and a busy engine come through here too, so -1 from this function stands for
    // every non-zero result, not just kJobCancelled.
    if (result != 0) {
        ShowMessage(JobErrorText(result, listOptPath), MessageIcon::Warning, MessageButtons::Ok, caller);
        return -1;
    }
    const int pages = DrawPageCount(CurrentJob().workFolder);
    if (pages == 0) {
        QString message = text::kNoDrawFiles;
        const QStringList damaged = DamagedFileNotices().mid(damagedBefore);
        if (!damaged.isEmpty()) message += u'\n' + text::kDamagedFilesRead + u'\n' + damaged.join(u'\n');
        ShowMessage(message, MessageIcon::Warning, MessageButtons::Ok, caller);
    }
    return pages;
}

}  // namespace ambrix
