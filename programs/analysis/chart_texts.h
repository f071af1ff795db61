// The fixed texts of the analysis program's period tab, chart windows and
// exclusion tables (the main window's own are in hollet_texts.h).
#pragma once

#include <QString>

namespace hollet::text {

// Period tab.
inline const QString kPeriodTabCaption = QStringLiteral("日平均/時刻・曜日別データ表示");
// As inline constants these are one object for the whole program, however many files include the
// header. They are set up before main in no fixed order between files, so another file's global
// must not read them in its own initialiser.
inline const QString kStationHeading = QStringLiteral("測定局");
// The limit of 5 is plain text here and in kSeriesModeCaption; a new limit means changing both by
// hand.
inline const QString kStationHeadingNote = QStringLiteral("（複数局選択可：Max=5）");
inline const QString kItemHeading = QStringLiteral("測定項目");
inline const QString kSeriesModeCaption = QStringLiteral("変化図 の複数グラフ選択： (Max=5)");
// Same words as kStationHeading, but a constant of its own, so either label can be reworded alone.
inline const QString kStationModeCaption = QStringLiteral("測定局");
inline const QString kItemModeCaption = QStringLiteral("測定項目");
inline const QString kPeriodCaption = QStringLiteral("対象期間：");
inline const QString kDataKindCaption = QStringLiteral("データ種別：");
inline const QString kReDraw = QStringLiteral("再描画");
// The daily-mean chart leaves out hours, hence the hour names on its frame; the hour-of-day and
// weekday charts leave out days and use kDayFrame.
inline const QString kHourFrame = QStringLiteral("日平均値変化図の設定");
inline const QString kHourFrameLabel = QStringLiteral("集計除外時刻指定：");
inline const QString kDayFrame = QStringLiteral("時刻・曜日別平均値変化図の設定");
inline const QString kDayFrameLabel = QStringLiteral("集計除外日指定：");
inline const QString kSelectAll = QStringLiteral("全選択");
inline const QString kClearAll = QStringLiteral("全消去");
inline const QString kInvert = QStringLiteral("指定反転");
inline const QString kMaskDetail = QStringLiteral("詳細 ...");
inline const QString kDateSeparator = QStringLiteral("～");

inline const QString kNoStationChecked = QStringLiteral("測定局が選択されていません。");
inline const QString kNoItemChecked = QStringLiteral("測定項目が選択されていません。");
inline const QString kPeriodReversed = QStringLiteral("対象期間の開始終了日の設定が逆行しています");
// The 31 is part of the sentence, as is the 3660 in kPeriodTooLong; neither follows a limit set in
// code.
inline const QString kDailyMeanTooLong = QStringLiteral("対象期間が31日を超過しています。31日以内で設定してください。");
inline const QString kPeriodTooLong =
    QStringLiteral("対象期間が3660日を超過しています。3660日以内で設定してください。");
inline const QString kPeriodUnreadable = QStringLiteral("対象期間の日付が不正です");

// Chart windows.
inline const QString kDayListDesignCaption = QStringLiteral("日平均値グラフ");
inline const QString kWindDesignCaption = QStringLiteral("風配図");
inline const QString kDayGraphCaption = QStringLiteral("日平均値変化図");
inline const QString kDayWindCaption = QStringLiteral("日平均値風配図");
inline const QString kTimeGraphCaption = QStringLiteral("時刻別平均値変化図");
inline const QString kTimeWindCaption = QStringLiteral("時刻別平均値風配図");
inline const QString kWeekGraphCaption = QStringLiteral("曜日別平均値変化図");
inline const QString kMixedGraphCaption = QStringLiteral("混合条件変化図");
inline const QString kMixedWindCaption = QStringLiteral("混合条件風配図");
inline const QString kSaveButton = QStringLiteral("ﾌｧｲﾙ出力");
inline const QString kPrintButton = QStringLiteral("印刷");
inline const QString kHelpButton = QStringLiteral("ヘルプ");
inline const QString kEndButton = QStringLiteral("終了");
// Label and pattern alternate between vertical bars, in the order BMP, EMF, JPG. Qt's own file
// dialogs expect filters parted by two semicolons, so the string does not fit them as it stands.
inline const QString kSaveFilter =
    QStringLiteral("ビットマップファイル(*.BMP)|*.BMP|拡張メタファイル(*.EMF)|*.EMF|JPEG ファイル(*.JPG)|*.JPG");
inline const QString kUnsupportedExtension =
    QStringLiteral("対応フォーマット以外の拡張子が指定されました\nファイル名の指定をやり直してください");
// The reason follows on a line of its own; an empty one leaves the message ending in a line break.
inline QString SaveFailed(const QString& reason) { return QStringLiteral("ファイルを保存できません。\n") + reason; }
inline QString PrintFailed(const QString& printer) { return QStringLiteral("印刷できませんでした。\n") + printer; }

// Why a series shows no value: its mark behind its legend name, and the
// chart's notice when no series shows one.
inline const QString kNoDataMark = QStringLiteral("（データなし）");
// The three marks and the three notices go in pairs: no data, all hours excluded, no result.
inline const QString kAllExcludedMark = QStringLiteral("（全時間除外）");
inline const QString kNoResultMark = QStringLiteral("（集計値なし）");
inline const QString kNoDataNotice = QStringLiteral("この期間の測定データがありません。");
inline const QString kAllExcludedNotice = QStringLiteral("この期間のすべての時間が集計から除外されています。");
// Names two possible causes, missing layout files or too few valid hours; a daily mean, for
// example, needs 20.
inline const QString kNoResultNotice = QStringLiteral(
    "集計値が得られませんでした。\n集計に使う帳票情報ファイル（Window フォルダ）がないか、\n"
    "有効な測定時間が足りません。");

// Exclusion tables.
inline const QString kHourTableCaption = QStringLiteral("日平均値変化図の設定 - 集計除外時刻指定");
inline const QString kDayTableCaption = QStringLiteral("時刻別平均値変化図の設定 - 集計除外日指定");
inline const QString kStore = QStringLiteral("登録");
inline const QString kCancel = QStringLiteral("キャンセル");
// Quotes the label of kMaskDetail, so a change to that button's text must be repeated here.
inline const QString kTableOutdated =
    QStringLiteral("対象期間が変更されたため、この除外指定は登録できません。\n「詳細 ...」から開き直してください。");

}  // namespace hollet::text
