// The fixed texts of the data editor, in one place. Sources are UTF-8.
#pragma once

#include <QString>

namespace fennor::text {

// Supplies the Japanese captions, questions and messages that the editor's windows show. Some are
// whole sentences, some carry %1 to %4 for QString::arg(), and others are pieces that a caller
// joins with a name, number or date. A full-width colon at the end leaves room for a detail to
// follow. The qtest compares shown messages with these same constants, so rewording a sentence is
// harmless there, but changing how pieces join or which markers they hold also means changing the
// callers.
inline const QString kCaption = QStringLiteral("AMBRIX - データ編集・管理");
inline const QString kSecondInstance = QStringLiteral("２重起動はできません。");
inline const QString kSaveQuestion = QStringLiteral("編集内容を保存していません。保存しますか？");
inline const QString kDiscardQuestion = QStringLiteral("編集内容を放棄します。よろしいですか？");
// Asked when an edited instantaneous series is saved. The series is stored under either answer; No
// leaves the hourly values as they were, Yes makes them from the series. In the qtest, code 41 is
// the edited series and code 31 its hourly item.
inline const QString kHourlyQuestion = QStringLiteral("1時間値を自動生成します。よろしいですか？");
// Promises that the edits survive, so a failed save has to leave EditFlag at 1 and the grid
// untouched. The qtest matches only the beginning, which leaves room for a detail after it.
inline const QString kSaveFailed = QStringLiteral("データを保存できません。編集内容は画面に残っています。");
inline const QString kItemMissingInFile = QStringLiteral("データファイルに編集対象の測定項目がありません。");
inline const QString kReadFailed = QStringLiteral("データを読み込めません。");
inline const QString kMonthFileDamaged =
    QStringLiteral("データファイルが壊れているため、読み込めません。ファイルは元のままです：");
// Shown when a box is left with text that is no number: typing 20x0 over 2010 brings this message
// and puts 2010 back.
inline const QString kBadInput = QStringLiteral("入力が不正です");
inline const QString kOutOfRange = QStringLiteral("入力が不正です（保存できる範囲を超えています）");

inline const QString kHourlyFailed = QStringLiteral("1時間値を生成できません。");
inline const QString kDone = QStringLiteral("処理が終了しました。");

// The choice of the data to edit.
inline const QString kChoiceCaption = QStringLiteral("編集対象データの選択");
inline const QString kLockCaption = QStringLiteral("ロック - データの移動先を選択");
// OK gives this for entry 0 of the station list; the dialog stays open and the edit target is
// unchanged.
inline const QString kNoStationChosen = QStringLiteral("測定局が指定されていません");
// First of three pieces. The caller adds two line breaks, an opening quote and the station name,
// then kBeforeStartName, the date as yyyy/MM/dd and kBeforeStartEnd. The check goes by month: the
// month of the first measurements is accepted, the one before it refused.
inline const QString kBeforeStart = QStringLiteral("測定局の測定開始日以前の期間が指定されています。");
// Starts with the quote that closes the one the caller put before the station name, and opens the
// bracket that kBeforeStartEnd closes.
inline const QString kBeforeStartName = QStringLiteral("' の測定開始日 ＝ （");
inline const QString kBeforeStartEnd = QStringLiteral("）");
// No still accepts the choice and changes no file. Yes replaces the chosen month's confirmed file
// and keeps the old one as the backup of kind 999.
inline const QString kPullQuestion = QStringLiteral("速報値ファイルの日付が更新されています。\nデータを吸い上げますか？");
// No keeps the dialog open and the file unchanged; Yes adds the item with its hours set to -999.
inline const QString kAddItemQuestion = QStringLiteral("編集対象の測定項目が存在しません。\n項目の追加を行いますか？");
// %1 is the item group's largest count: 12 for air, so 13 is refused, and 6 for noise, so 7 is
// refused. The range starts at 1 because hourly values, count 0, are chosen by clearing the check
// box instead.
inline const QString kInstCountRange = QStringLiteral("瞬時値の回数は 1 ～ %1 の範囲で指定してください。");
inline const QString kPullFailed = QStringLiteral("速報値データを吸い上げられません。確定値ファイルは元のままです。");
inline const QString kAddFailed = QStringLiteral("測定項目を追加できません。データファイルは元のままです。");
inline const QString kAutoHourly = QStringLiteral("1時間値自動生成");
inline const QString kGroupAir = QStringLiteral("(大気質・気象)");
inline const QString kGroupNoise = QStringLiteral("(騒音)");
// The order here is not that of itemGroup(), where 2 is vibration and 3 is low frequency, so a
// group number cannot be taken as a position in this list.
inline const QString kGroupLowFrequency = QStringLiteral("(低周波空気振動)");
inline const QString kGroupVibration = QStringLiteral("(振動)");
inline const QString kGroupWater = QStringLiteral("(水象)");

// Back-up and restore of data files.
inline const QString kRestoreTitle = QStringLiteral("リストアするデータファイルを選択");
inline const QString kBackupTitle = QStringLiteral("外部にバックアックするデータファイルの選択");
inline const QString kBackupPrompt = QStringLiteral("バックアップ先を指定してください");
inline const QString kSameFileSkipped = QStringLiteral("コピー元とコピー先が同じファイルのため、コピーしませんでした：");
// Asked only while the restored month holds unsaved edits; an unedited month is read again without
// a question. After No, the next save overwrites the restored file, which the last line tells the
// user.
inline const QString kRestoredOnScreen = QStringLiteral(
    "表示中のデータのファイルがリストアされました。\nリストアしたファイルを読み込みますか？\n"
    "（いいえ：編集内容を画面に残します。保存するとリストアしたファイルに上書きされます）");

// The exchange selection dialog.
inline const QString kSelectionImportCaption = QStringLiteral("拡張機能 - 外部データ形式の取込み");
inline const QString kSelectionExportCaption = QStringLiteral("拡張機能 - 外部データ形式へ保存");
inline const QString kMonthsReversed = QStringLiteral("測定期間の開始終了月の設定が逆行しています");
inline const QString kPeriodTooLong = QStringLiteral("測定期間が長すぎます。一度に指定できる期間は %1 日までです。");
inline const QString kStationProgramMissing = QStringLiteral("局管理プログラムが見つかりません：");
inline const QString kDetectFailed = QStringLiteral("測定項目を検出できなかったファイルがあります：");
inline const QString kDetectNone =
    QStringLiteral("選んだファイルには、指定した測定局と期間の測定項目が見つかりませんでした。");

// The linear conversion window.
inline const QString kConvCaption = QStringLiteral("データ変換");
inline const QString kConvFormula = QStringLiteral("変換式： (Y=AX+B) を使用してデータの変換を行います。");
inline const QString kLoadFirst = QStringLiteral("最初にデータの読込みを行う必要があります");
// What 実行 converts on the grid: %1 to %2 the days, %3 to %4 the hours.
inline const QString kRangeMonth = QStringLiteral("変換範囲：月全体（%1～%2日、%3～%4時）");
// %1 the number of cells; %2 the days and %3 the hours they lie in.
inline const QString kRangeCells = QStringLiteral("変換範囲：選択したセル %1 個（%2日、%3時）");
inline const QString kRangeNothing = QStringLiteral("変換範囲：データが読み込まれていません");
// Begins with a counter word, so the number goes directly in front: 12 gives "12個の測定値を変換しました。"
inline const QString kConverted = QStringLiteral("個の測定値を変換しました。");
inline const QString kNotStorable = QStringLiteral("個の測定値は変換結果を保存できる範囲を超えるため、元の値のままです。");
inline const QString kPeriodReversed = QStringLiteral("測定期間の開始終了日時の設定が逆行しています");
inline const QString kUnsavedInRange =
    QStringLiteral("現在編集中の保存されていない測定項目が変換対象に含まれています\nデータを保存後、変換作業を行ってください");
inline const QString kNoItemChosen = QStringLiteral("変換する測定項目が選択されていません");
inline const QString kConvertFailed = QStringLiteral("データを変換できませんでした。データファイルは元のままです。");
inline const QString kConvertDone = QStringLiteral("変換作業が終了しました。");

// The secondary computed items window.
inline const QString kSecondaryCaption = QStringLiteral("２次演算値生成");
inline const QString kSecondaryFormula =
    QStringLiteral("換算式　Y = A・(X+B)＾N +C 　　　　　　　　　から２次演算値項目の再計算を行います。");
inline const QString kSecondFormula = QStringLiteral("２つ目の換算式を使用する");
inline const QString kNoInstantItems = QStringLiteral("データファイルに２次演算値の瞬時値項目がありません。");
inline const QString kSecondaryFailed = QStringLiteral("２次演算値を生成できませんでした。");
inline const QString kSecondaryDone = QStringLiteral("生成作業が終了しました。");

// Header labels of the toolbar.
inline const QString kStationLabel = QStringLiteral("測定局：");
inline const QString kMonthLabel = QStringLiteral("測定月：");
inline const QString kItemLabel = QStringLiteral("測定項目：");

// The corner of the data grid.
inline const QString kCornerHour = QStringLiteral("時   間");
inline const QString kCornerDay = QStringLiteral("日     付");

// Check rows and columns, in their order.
inline const QString kCheckNames[5] = {QStringLiteral("時間"), QStringLiteral("平均"), QStringLiteral("最小"),
                                       QStringLiteral("最大"), QStringLiteral("合計")};
// Their entries of the check display menu.
inline const QString kCheckMenuNames[5] = {QStringLiteral("測定時間"), QStringLiteral("平均"), QStringLiteral("最小"),
                                           QStringLiteral("最大"), QStringLiteral("合計")};

// The exchange with the outside authority's text layouts and the exchange
// database.
inline const QString kExchangeFilter =
    QStringLiteral("大阪府所管フォーマット(テキスト)|*.*|データベースファイル(*.MDB)|*.MDB");
inline const QString kTextTypeCaption = QStringLiteral("テキストファイル形式の選択");
// The position in the array identifies the layout: 0 EWS, 1 ACOS, 2 CSV. Reordering the entries
// changes what a stored or returned index means.
inline const QString kTextTypeOptions[3] = {QStringLiteral("大阪府所管フォーマット：EWS用"),
                                           QStringLiteral("大阪府所管フォーマット：ACOS用"),
                                           QStringLiteral("大阪府所管フォーマット：CSV用")};
inline const QString kImportNothingFound =
    QStringLiteral("該当する測定局・月・項目のデータが見つかりませんでした。");
inline const QString kFileMissing = QStringLiteral("指定されたファイルが存在しません");
inline const QString kProtectedName = QStringLiteral("システムファイル予約名は指定できません。");
// Ends in the middle of a sentence, which kProtectedRole or kProtectedBySystem completes. Fill in
// the file name before joining kProtectedRole: both pieces use %1, and a single arg() call on the
// joined text would put the same value in both places.
inline const QString kProtectedTarget = QStringLiteral("書き込み先のファイル名：%1は");
inline const QString kProtectedRole = QStringLiteral("%1として保護されています。");
inline const QString kProtectedBySystem = QStringLiteral("システムで保護されています。");
inline const QString kExportFailed = QStringLiteral("ファイルに書き込めませんでした。書き込み先のファイルは元のままです：");
inline const QString kExportTooWide =
    QStringLiteral("この形式の固定幅の欄に収まらない項目番号か測定値があるため、書き込みませんでした：");
inline const QString kExportSaveFirst = QStringLiteral(
    "最初の時間の値が -1 のため、この形式では保存されていないデータを書き出せません。\nデータを保存後、書き出してください");
inline const QString kImportFailed =
    QStringLiteral("ファイルを読み込めませんでした。データは元のままです：");
inline const QString kImportUnsaved = QStringLiteral(
    "現在編集中の保存されていない測定項目が取込み対象に含まれています\nデータを保存後、取込み作業を行ってください");
inline const QString kExchangePeriodTooLong = QStringLiteral("測定期間が長すぎます。");
inline const QString kDatabaseAccess = QStringLiteral(
    "Access形式のデータベースファイルは読み書きできません。\nこのシステムで作成したデータベースファイルを指定してください：");
inline const QString kDatabaseNotOurs = QStringLiteral("データベースファイルではありません：");
inline const QString kDatabaseSchemaMissing =
    QStringLiteral("データベースの定義ファイルが読み込めません。書き込み先のファイルは元のままです：");
inline const QString kDatabaseSchemaRefused = QStringLiteral(
    "データベースの定義ファイルには表と索引の作成のほかは書けません。書き込み先のファイルは元のままです：");
inline const QString kDatabaseError = QStringLiteral("データベースエラー：");
inline const QString kDatabaseNoStation = QStringLiteral("測定局の情報がありません：");

}  // namespace fennor::text
