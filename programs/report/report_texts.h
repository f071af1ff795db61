// The fixed texts of the report program's windows, in one place.
#pragma once

#include <QString>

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
