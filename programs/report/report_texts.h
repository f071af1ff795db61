// The fixed texts of the report program's windows and output side, in one place.
#pragma once

#include <QString>

namespace garvel::text {

// Preview window.
inline const QString kPreviewCaption = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ");
// Repeats the idle caption and adds the drawing state (描画中), so a change of wording there has to
// be made here too.
inline const QString kPreviewCaptionBusy = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ - 描画中");
inline const QString kShownPage = QStringLiteral("表示帳票：");
inline const QString kPageOf = QStringLiteral("/");

// Toolbar buttons: caption and tooltip.
inline const QString kScope = QStringLiteral("拡大縮小");
// Spelled in half-width katakana, while the tooltip below uses full-width; a text search for one
// spelling does not find the other.
inline const QString kSave = QStringLiteral("ﾌｧｲﾙ出力");
inline const QString kSaveTip = QStringLiteral("ファイル出力");
inline const QString kPrint = QStringLiteral("印刷");
inline const QString kPreviousPage = QStringLiteral("前ﾍﾟｰｼﾞ");
inline const QString kNextPage = QStringLiteral("後ﾍﾟｰｼﾞ");
inline const QString kHelp = QStringLiteral("ヘルプ");
inline const QString kEnd = QStringLiteral("終了");

// Saving and printing pages.
inline QString UnsupportedExtension(const QString& ext) {
    // The parentheses around ext are part of the fixed text, so pass the bare extension: "gif"
    // gives "拡張子(gif)が指定されました". The request for another file name follows on a second line.
    return QStringLiteral("対応フォーマット以外の拡張子(") + ext + QStringLiteral(")が指定されました") +
           QLatin1Char('\n') + QStringLiteral("ファイル名の指定をやり直してください");
}
inline QString SaveFailed(const QString& reason) { return QStringLiteral("ファイルを保存できません：") + reason; }
inline QString PrintFailed(const QString& printer) {
    // An empty name is shown as the default printer, so the message does not end in a bare colon.
    return QStringLiteral("プリンタに出力できません：") + (printer.isEmpty() ? QStringLiteral("(既定のプリンタ)") : printer);
}


// Main window.
inline const QString kMainCaption = QStringLiteral("AMBRIX - 帳票出力");
// The order is report name, day, month, year, period. The last four run in the same order as
// kPeriodNames, so header i + 1 belongs to period name i; keep both arrays in step.
inline const QString kGridHeaders[] = {QStringLiteral("帳票名"), QStringLiteral("日"), QStringLiteral("月"),
                                       QStringLiteral("年"), QStringLiteral("期間")};
inline const QString kStationAdd = QStringLiteral("追加");
inline const QString kStationDelete = QStringLiteral("削除");
inline const QString kPeriodFrame = QStringLiteral("出力期間");
inline const QString kDayPeriod = QStringLiteral("日指定：");
inline const QString kMonthPeriod = QStringLiteral("月指定：");
inline const QString kYearPeriod = QStringLiteral("年指定：");
inline const QString kFreePeriod = QStringLiteral("期間指定：");
inline const QString kFreeFrom = QStringLiteral("自");
inline const QString kFreeTo = QStringLiteral("～ 至");
inline const QString kStationFrame = QStringLiteral("測定局");
// Parallel to kDataKindTips: entry i there explains entry i here, from preliminary through
// reported to final values. Reordering one array alone would put a wrong explanation on a kind.
inline const QString kDataKinds[] = {QStringLiteral("速報値"), QStringLiteral("確報値"), QStringLiteral("確定値")};
inline const QString kDataKindTips[] = {QStringLiteral("速報値： 各測定器で計測され通信で取得した値"),
                                        QStringLiteral("確報値： １次データ修正(月間処理)が行われた値"),
                                        QStringLiteral("確定値： ２次データ修正(年間処理)が行われた値")};
inline const QString kNoMenuAtAll = QStringLiteral("帳票情報ファイルを検索できませんでした。") + QLatin1Char('\n') +
                                    QStringLiteral("プログラムを終了します");
// The wording refuses the limit itself: a limit of 21 reads "21 or more cannot be chosen", so the
// largest permitted choice is 20. Pass the first refused count, not the last permitted one.
inline QString TooManyStations(int limit) {
    return QStringLiteral("測定局は ") + QString::number(limit) + QStringLiteral(" つ以上指定できません");
}

// Output run.
inline const QString kOperations[] = {QStringLiteral("ファイル出力"), QStringLiteral("印刷プレビュー"),
                                      QStringLiteral("帳票の印刷")};
// Short forms of the period headers in kGridHeaders; the last one is 期 here and 期間 there, so the
// two sets are not interchangeable as text.
inline const QString kPeriodNames[] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("年"),
                                       QStringLiteral("期")};
// Description and pattern alternate between bars, which is not the ";;" form that Qt's file
// dialogs take. Two parts make one choice: BMP is the first, EMF the second, JPG the third.
inline const QString kSaveFilter = QStringLiteral(
    "ビットマップファイル(*.BMP)|*.BMP|拡張メタファイル(*.EMF)|*.EMF|JPEG ファイル(*.JPG)|*.JPG");
// Starts with a bar so that it can be appended to kSaveFilter; without it the JPG pattern and the
// first description here would run together. Appended, its choices become the fourth to seventh:
// XLSX, XLS, HTM, CSV. The XLS choice is described as xlsx content under the older extension, so
// extension and format differ there.
inline const QString kTableSaveFilter = QStringLiteral(
    "|Excel ブック(*.XLSX)|*.XLSX|Excel ブック・xlsx 形式で拡張子 .xls(*.XLS)|*.XLS|HTML ファイル(*.HTM)|*.HTM|"
    "CSV ファイル(*.CSV)|*.CSV");
inline const QString kNoStationChosen = QStringLiteral("測定局が選択されていません。");
inline const QString kNoReportChosen = QStringLiteral("出力帳票の選択が行われておりません。");
inline const QString kReversedPeriod = QStringLiteral("対象期間の開始終了日の設定が逆行しています");
// Begins with a closing parenthesis, so the text put before it has to open one.
inline const QString kFileNotFound = QStringLiteral(") File Not Found : ");
// Closes one parenthesis and opens another: the caller supplies the opening before it and the
// closing after the value that follows.
inline const QString kBeforeStart = QStringLiteral(") Before Station_Start_Day : (");
inline const QString kMissingFileError = QStringLiteral("> Error：データファイルが存在していない期間があります。");
// Takes an opened parenthesis before it, as kFileNotFound does.
inline const QString kFileDamaged = QStringLiteral(") File Damaged : ");
inline const QString kDamagedFileError =
    QStringLiteral("> Error：データファイルが壊れている期間があります（その月は測定値なしとして出力されます）。");
inline const QString kEarlyPeriodError = QStringLiteral("> Error：測定局の測定開始日以前の期間が指定されています。");
inline const QString kSelectedCount = QStringLiteral("選択帳票数： ");
// The operation is set directly before "を行います", so it has to be a noun phrase. The entries of
// kOperations fit: ファイル出力 gives "ファイル出力を行います".
inline QString ConfirmRun(const QString& operation) {
    return QStringLiteral("以上の選択帳票数で") + operation + QStringLiteral("を行います。") + QLatin1Char('\n') +
           QStringLiteral("よろしいですか？");
}
inline const QString kCounting = QStringLiteral("集計を行っています。");
// The time arrives as finished text and is inserted unchanged. QString::number writes the page
// count without digit grouping, so 1200 pages read "1200枚".
inline QString DrawFileQuestion(const QString& when, int pages) {
    return QStringLiteral("計算実行は ") + when + QStringLiteral(" に行われています。") + QLatin1Char('\n') +
           QStringLiteral("出力枚数は ") + QString::number(pages) + QStringLiteral("枚です。") +
           QStringLiteral("\n\n内容を表示しますか？");
}
inline const QString kCalculatingStatus = QStringLiteral("データ集計を行っています。");
inline const QString kDrawingStatus = QStringLiteral("データ描画中です。");
inline const QString kSavingPages = QStringLiteral("ファイル出力中です。");
inline const QString kPrintingPages = QStringLiteral("プリンタへ送出中です。");
inline const QString kUserCancelled = QStringLiteral("ユーザーにより処理中断されました");
inline QString OldPagesNotDeleted(const QString& path) {
    return QStringLiteral("前回の出力結果ファイルを削除できません") + QLatin1Char('\n') + path;
}
// Another report job holds the work folder.
inline QString OtherReportJobRunning(const QString& folder) {
    // For a run that gives up because the folder is taken; WaitingForOtherReportJob is the wording
    // for one that waits until the other job ends.
    return QStringLiteral("他の帳票出力が同じ作業フォルダで実行中のため、実行できません：") + folder;
}
inline QString WaitingForOtherReportJob(const QString& folder) {
    return QStringLiteral("他の帳票出力が同じ作業フォルダで実行中です。終了を待っています：") + folder;
}
// Says that the lock file could not be opened, which is a different failure from finding another
// job in the folder.
inline QString ReportJobLockFailed(const QString& path) {
    return QStringLiteral("作業フォルダの排他用ファイルを開けないため、実行できません：") + path;
}

// Command line of batch runs.
inline const QString kBatchUsage = QStringLiteral(
    "使い方: garvel -F リストオプションファイル 出力ファイル | garvel -P リストオプションファイル | garvel -E");
inline const QString kBatchQuote = QStringLiteral("コマンドラインの引数に \" は使えません");
inline QString OutputFolderMissing(const QString& folder) {
    return QStringLiteral("出力先のフォルダがありません：") + folder;
}
// Counts pages from 1, since the text reads as an ordinal: page 1 gives "1ページ目：". An index from 0
// has to be raised by one first.
inline QString BatchPageFailed(int page, const QString& reason) {
    return QString::number(page) + QStringLiteral("ページ目：") + reason;
}

// Saving a page as a table.
inline const QString kTableTooManyRules = QStringLiteral("縦罫線の位置が多すぎます（%1 個まで）");
// A template: %1 is still open and has to be filled with the line number by arg() before the text
// is shown.
inline const QString kTableTextTooFarRight = QStringLiteral("%1 行目の文字の位置が列の幅を超えています");
inline QString TablePageUnreadable(const QString& file) { return file + QStringLiteral("：ページファイルを読めません"); }
inline QString TablePageBadRecord(const QString& file, int line, const QString& why) {
    // arg() binds to the literal before the parts are joined, so a "%1" inside the file name or
    // the reason stays as it is and cannot take the line number.
    return file + QStringLiteral("：%1 行目を読めません（").arg(line) + why + QStringLiteral("）");
}
// Fills no placeholder of its own: a reason made from a template such as kTableTextTooFarRight
// needs its number put in beforehand.
inline QString TablePageFailed(const QString& file, const QString& why) { return file + QStringLiteral("：") + why; }
inline QString TableFileNotWritten(const QString& file) { return file + QStringLiteral("：ファイルを書き込めません"); }

}  // namespace garvel::text

namespace ambrix::text {

inline const QString kReportOutputCaption = QStringLiteral("帳票出力");
inline const QString kStationChoiceCaption = QStringLiteral("測定局選択");
inline const QString kCalculating = QStringLiteral("計算実行中です。");
inline const QString kPrinting = QStringLiteral("印刷中です。");
inline const QString kCancelButton = QStringLiteral("キャンセル");
inline const QString kOkButton = QStringLiteral("OK");
inline const QString kDetailsClosed = QStringLiteral(">> 詳細");
inline const QString kDetailsOpen = QStringLiteral("<< 詳細");
inline const QString kNotYet = QStringLiteral("---");

}  // namespace ambrix::text
