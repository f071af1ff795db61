// The fixed texts of the report program's windows, in one place.
#pragma once

#include <QString>

namespace garvel::text {

// Preview window.
inline const QString kPreviewCaption = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ");
inline const QString kPreviewCaptionBusy = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ - 描画中");
inline const QString kShownPage = QStringLiteral("表示帳票：");
inline const QString kPageOf = QStringLiteral("/");

// Toolbar buttons: caption and tooltip.
inline const QString kScope = QStringLiteral("拡大縮小");
inline const QString kSave = QStringLiteral("ﾌｧｲﾙ出力");
inline const QString kSaveTip = QStringLiteral("ファイル出力");
inline const QString kPrint = QStringLiteral("印刷");
inline const QString kPreviousPage = QStringLiteral("前ﾍﾟｰｼﾞ");
inline const QString kNextPage = QStringLiteral("後ﾍﾟｰｼﾞ");
inline const QString kHelp = QStringLiteral("ヘルプ");
inline const QString kEnd = QStringLiteral("終了");

// Saving and printing pages.
inline QString UnsupportedExtension(const QString& ext) {
    return QStringLiteral("対応フォーマット以外の拡張子(") + ext + QStringLiteral(")が指定されました") +
           QLatin1Char('\n') + QStringLiteral("ファイル名の指定をやり直してください");
}
inline QString SaveFailed(const QString& reason) { return QStringLiteral("ファイルを保存できません：") + reason; }
inline QString PrintFailed(const QString& printer) {
    return QStringLiteral("プリンタに出力できません：") + (printer.isEmpty() ? QStringLiteral("(既定のプリンタ)") : printer);
}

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
