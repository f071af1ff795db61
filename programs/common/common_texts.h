// The fixed texts and numbers of the shared program modules, in one place.
// Sources are UTF-8; the texts become CP932 only where they reach a file or
// the library.
#pragma once

#include <QString>

namespace ambrix {

// The error number with which a dialog or a loop reports that the user
// cancelled; the caller tests it, clears it and stops.
inline constexpr int kCancelErrNumber = 32755;

// Program names: the instance flag files are named after them.
inline constexpr char16_t kGarvelName[] = u"Garvel";
inline constexpr char16_t kFennorName[] = u"Fennor";
inline constexpr char16_t kHolletName[] = u"Hollet";

namespace text {
inline const QString kDefaultJobName = QStringLiteral("観測業務1");
inline const QString kDefaultJobMemo = QStringLiteral("Sample");
inline const QString kDefaultJobUser = QStringLiteral("Administrator");
inline const QString kNoStation = QStringLiteral("(なし)");
inline const QString kExitQuestion = QStringLiteral("プログラムを終了します。よろしいですか？");
inline const QString kExitNotice = QStringLiteral("プログラムを終了します");
inline const QString kJobFileNotWritten = QStringLiteral("ジョブファイルを書き込めません。");
inline const QString kJobFileNotRead = QStringLiteral("ジョブファイルを読み込めません。");
inline const QString kJobFolderUnusable =
    QStringLiteral("プログラムフォルダの名前に使えない文字（\"、, または Shift-JIS にない文字）があります。");
inline const QString kHelpFileMissing = QStringLiteral("ヘルプファイルが見つかりません。");
// The manual is there, but nothing on this computer opened it: the user can
// open the file named below by hand.
inline const QString kHelpViewerMissing = QStringLiteral(
    "ヘルプファイルを表示するプログラム（PDF ビューア）を起動できませんでした。\n"
    "次のファイルを PDF を表示できるプログラムで開いてください。");
inline const QString kCopyFailed = QStringLiteral("ファイルをコピーできません。");
inline const QString kFileNotRegular = QStringLiteral("通常のファイルではないため読み込みません：");
inline QString FileTooLarge(const QString& path, qint64 maxBytes) {
    return QStringLiteral("ファイルが大きすぎるため読み込みません（上限 %1 バイト）：").arg(maxBytes) + path;
}
inline const QString kNoPrinterAvailable =
    QStringLiteral("使用できるプリンタがありません。プリンタを設定してから印刷してください。");

// List options and the listing job.
inline const QString kListOptTooManyStationSets = QStringLiteral("個別の測定局設定は９組までしか出力できません。");
inline const QString kListOptTooManyTexts = QStringLiteral("文字条件は１０件までしか出力できません。");
inline const QString kListOptTextTooLong = QStringLiteral("文字条件は半角１９文字（全角９文字）以内で設定してください。");
inline const QString kListOptTextUnwritable =
    QStringLiteral("文字条件に使えない文字（\"、, または Shift-JIS にない文字）があります。");
inline const QString kListOptWriteFailed = QStringLiteral("印刷情報ファイルを書き込めません。");
inline const QString kListOptNotAListFile =
    QStringLiteral("印刷情報ファイル（List.opt）の形式が正しくないため、共通の条件を書き込めません。");
inline const QString kNoDrawFiles = QStringLiteral("出力結果ファイルが見当たりません");
// Follows kNoDrawFiles, with the library's notices one a line, when the job
// read damaged files: they are the likely reason for no page.
inline const QString kDamagedFilesRead = QStringLiteral("次のファイルが壊れています：");
}  // namespace text

}  // namespace ambrix
