// The fixed texts of the data editor, in one place. Sources are UTF-8.
#pragma once

#include <QString>

namespace fennor::text {

inline const QString kCaption = QStringLiteral("AMBRIX - データ編集・管理");
inline const QString kSecondInstance = QStringLiteral("２重起動はできません。");
inline const QString kSaveQuestion = QStringLiteral("編集内容を保存していません。保存しますか？");
inline const QString kDiscardQuestion = QStringLiteral("編集内容を放棄します。よろしいですか？");
inline const QString kHourlyQuestion = QStringLiteral("1時間値を自動生成します。よろしいですか？");
inline const QString kSaveFailed = QStringLiteral("データを保存できません。編集内容は画面に残っています。");
inline const QString kItemMissingInFile = QStringLiteral("データファイルに編集対象の測定項目がありません。");
inline const QString kReadFailed = QStringLiteral("データを読み込めません。");
inline const QString kBadInput = QStringLiteral("入力が不正です");
inline const QString kOutOfRange = QStringLiteral("入力が不正です（保存できる範囲を超えています）");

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

}  // namespace fennor::text
