// The fixed texts of the analysis program, in one place. Sources are UTF-8;
// nothing here reaches a file.
#pragma once

#include <QString>

namespace hollet::text {

inline const QString kCaption = QStringLiteral("AMBRIX - データ解析");
inline const QString kBadEntry = QStringLiteral("入力が不正です");
// The day view's boxes make no date of the years the boxes offer.
inline const QString kBadDay = QStringLiteral("表示日の日付が不正です");
inline const QString kBeforeStart = QStringLiteral("測定局の測定開始日以前の日付が指定されています。");
// Month files the library refuses (the header claims more than 1000 items,
// or the file is shorter than its header says); their names follow.
inline const QString kDamagedMonths = QStringLiteral(
    "次のデータファイルは壊れているため読み込めません（項目数が 1000 を超えているか、ファイルが途中で切れています）。\n"
    "この月の値は欠測として表示します。");

// The data kinds of every tab's data-kind box, by DataKind.
inline const QString kDataKinds[3] = {QStringLiteral("速報値"), QStringLiteral("確報値"), QStringLiteral("確定値")};

// Tabs: caption, key, tip.
struct TabDesign {
    const char16_t* caption;
    const char* key;
    const char16_t* tip;
};
inline constexpr TabDesign kTabs[4] = {
    {u"時系列データ表示", "Ana1", u"測定値解析・評価"},
    {u"日平均/時刻・曜日別データ表示", "Ana2", u"測定値解析・評価"},
    {u"データベース状況", "DBView", u"データベース状況"},
    {u"データ検索", "Search", u"データ検索"},
};

// Window menu entries 1 to 5: the chart windows by GraphKind.
inline const QString kChartNames[6] = {QStringLiteral("メイン画面"),         QStringLiteral("日平均値変化図"),
                                       QStringLiteral("日平均値風配図"),     QStringLiteral("時刻別平均値変化図"),
                                       QStringLiteral("時刻別平均値風配図"), QStringLiteral("曜日別平均値変化図")};

// The day view.
inline const QString kHourValue = QStringLiteral("1時間値");
inline const QString kInstantValue = QStringLiteral("瞬時値：%1回");
inline const QString kNoSubItem = QStringLiteral("-----");
inline const QString kWindSpeed = QStringLiteral("風速");
inline const QString kWindDirection = QStringLiteral("風向");
inline const QString kLValues[8] = {QStringLiteral("L5"),   QStringLiteral("L10"), QStringLiteral("L50"),
                                    QStringLiteral("L90"),  QStringLiteral("L95"), QStringLiteral("Lmax"),
                                    QStringLiteral("Lmin"), QStringLiteral("Leq")};
inline const QString kMinMaxCheck = QStringLiteral("瞬時値 最大最小表示");
inline const QString kRangeTip = QStringLiteral("最大レンジ調整");
inline const QString kResetTip = QStringLiteral("最大レンジのリセット");
inline const QString kRangeControl = QStringLiteral("最大レンジ　コントロール");
inline const QString kAm = QStringLiteral("ＡＭ");
inline const QString kPm = QStringLiteral("ＰＭ");
inline const QString kPreviousDay = QStringLiteral("前日");
inline const QString kNextDay = QStringLiteral("翌日");

// The data-file status screen.
inline const QString kStatusModes[5] = {QStringLiteral("(なし)"), QStringLiteral("ファイル状況"),
                                        QStringLiteral("更新年月日状況"), QStringLiteral("項目領域状況"),
                                        QStringLiteral("項目別測定状況")};
inline const QString kKindMarks[3] = {QStringLiteral("Ｒ"), QStringLiteral("Ｔ"), QStringLiteral("Ｆ")};
inline const QString kAbsent = QStringLiteral("－");
inline const QString kPresent = QStringLiteral("●");
inline const QString kQuarterSet = QStringLiteral("● ");
inline const QString kQuarterClear = QStringLiteral("○ ");
inline const QString kItemAbsent = QStringLiteral("－ － － － ");
inline const QString kNoFile = QStringLiteral("- No File -");
inline const QString kBadFile = QStringLiteral("- 破損 -");
inline const QString kStatusLabels[3] = {QStringLiteral("測定局："), QStringLiteral("表示選択："),
                                         QStringLiteral("データ状況：")};

// The value-range search.
inline const QString kSearchReversed = QStringLiteral("最大値と最小値が逆に指定されています");
inline const QString kSearchCapped =
    QStringLiteral("測定局：%1 ,測定項目：%2で検索結果が10000件を越えました。\n10000件以上の検索は打切られています。");
inline const QString kSearchDone = QStringLiteral("検索結果：%1件でした");
inline const QString kSearchButton = QStringLiteral("検索(&S)");
inline const QString kSearchResults = QStringLiteral("検索結果：");
// The result list's columns: key and heading.
inline constexpr const char* kSearchKeys[7] = {"Date", "Time", "Data", "Sta", "Item", "StaNo", "ItemNo"};
inline const QString kSearchHeadings[7] = {QStringLiteral("日付"),     QStringLiteral("時刻"),
                                           QStringLiteral("測定値"),   QStringLiteral("測定局"),
                                           QStringLiteral("測定項目"), QStringLiteral("測定局No"),
                                           QStringLiteral("測定項目No")};

}  // namespace hollet::text
