// The fixed texts of the report conditions side of the report program: the
// built-in captions and report titles of the first three report groups, and
// the captions of the condition windows. In one place.
#pragma once

#include <QString>
#include <array>

namespace garvel::text {

// Groups 1 to 3 always show these captions, short names and report titles,
// whatever their menu files say.
struct BuiltInGroup {
    QString caption;
    QString shortName;
    int titleBytes;  // titles are kept padded with blanks to this CP932 width
    std::array<const char16_t*, 18> titles;  // nullptr past the last title
};

inline const std::array<BuiltInGroup, 3>& BuiltInGroups() {
    static const std::array<BuiltInGroup, 3> groups = {{
        {QStringLiteral("大気質帳票"), QStringLiteral("大気"), 24,
         {u"１時間値の測定結果表", u"時系列変化図", u"風向別出現頻度と平均風速", u"日平均値の一覧表",
          u"環境基準値の対比表", u"日平均値の変化図", u"時刻別平均値", u"曜日別平均値変化図", u"風向別平均濃度",
          u"風速階級・風向別平均濃度", u"風向別高濃度出現率", u"測定項目間の相関図", u"測定局間の相関図",
          u"月間測定結果表", u"年間測定結果表", u"Ｐ－Ｃ曲線", u"高濃度日の出現状況", u"日平均値の変化図"}},
        {QStringLiteral("気象帳票"), QStringLiteral("気象"), 32,
         {u"瞬時値及び１時間値の測定結果表", u"時系列変化図", u"風向別出現頻度と平均風速", u"日平均値の一覧表",
          u"日平均値の変化図", u"時刻別平均値", u"風速階級・風向別出現頻度", u"月間測定結果表",
          u"大気安定度階級別結果", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {QStringLiteral("騒音帳票"), QStringLiteral("騒音"), 32,
         {u"瞬時値及び１時間値の測定結果表", u"時系列変化図", u"日平均値の一覧表", u"日平均値の変化図",
          u"時間区分別平均値と基準値との対比", u"曜日別平均値", u"時刻別平均値と基準値との対比", u"度数分布図",
          u"風向別平均値", u"測定項目間の相関図", u"測定局間の相関図", u"月間測定結果表", u"年間測定結果表",
          nullptr, nullptr, nullptr, nullptr, nullptr}},
    }};
    return groups;
}

// Group 1's report 18 is drawn from a definition of its own whatever its
// menu file names.
inline constexpr int kAirDailyChangeEntry = 18;
inline const QString kAirDailyChangeDefinition = QStringLiteral("air_62");

// The menu file's marker that ends the header and the report list.
inline const QString kMenuEndMarker = QStringLiteral("-9999");

// Condition windows.
inline const QString kOptionsCaption = QStringLiteral("共通条件設定");
inline const QString kListOptionCaption = QStringLiteral("帳票別条件設定");
// The per-report conditions window.
inline const QString kListOptionLimit1 = QStringLiteral("選択項目の最大数は");
inline const QString kListOptionLimit2 = QStringLiteral("個までです。");
inline const QString kStationSetsExhausted = QStringLiteral("SCW Error : 局選択項目を割当て過ぎです");
inline const QString kTextsExhausted = QStringLiteral("SCW Error : テキスト項目を割当て過ぎです");
inline const QString kStationSlotsFull = QStringLiteral("この帳票で選択できる測定局は%1局までです。");
inline const QString kTextRefused =
    QStringLiteral("文字条件に「,」「\"」や Shift-JIS で表せない文字は使えません。");
inline const QString kTextCut = QStringLiteral("文字条件は半角%1文字（全角%2文字）までです。超えた部分を切り捨てました。");
inline const QString kControlFileUnreadable =
    QStringLiteral("帳票情報ファイル（%1.SCW）を読み込めないため、帳票別条件設定を表示できません。");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("キャンセル");
inline const QString kApply = QStringLiteral("適用(&A)");
inline const QString kClose = QStringLiteral("閉じる");
// The holiday kinds of the holiday table, as the calendar shows their names.
inline const std::array<QString, 5> kHolidayKindNames = {
    QStringLiteral("祝日(日付指定)"), QStringLiteral("祝日(週,曜日指定)"), QStringLiteral("祝日(ラッキーマンデー)"),
    QStringLiteral("慣習的な休日"), QStringLiteral("春分秋分の日")};

// A time-band or holiday table that could not be read to its end is shown
// as far as it was read, and not saved: saving rewrites the whole file.
inline const QString kTimeTableDamaged =
    QStringLiteral("時間区分表（Time.tbt）を最後まで読み込めませんでした。時間区分は保存されません。");
inline const QString kTimeTableMissing =
    QStringLiteral("時間区分表（Time.tbt）が見つかりません。時間区分は保存されません。");
inline const QString kCalendarTableDamaged =
    QStringLiteral("休日表（Calender.tbt）を最後まで読み込めませんでした。休日は保存されません。");
inline const QString kCalendarTableMissing =
    QStringLiteral("休日表（Calender.tbt）が見つかりません。休日は保存されません。");

// The common-conditions window.
inline const QString kSecondInstance = QStringLiteral("２重起動はできません。");
inline const QString kSettingsSaved = QStringLiteral("設定を登録しました。");
inline const QString kInvalidData = QStringLiteral("データが不正です");
inline const QString kClassOrder = QStringLiteral("各階級値は上から昇順に入力してください");
inline const QString kSpecialTimeOrder = QStringLiteral("開始終了時間が逆に設定されています");
inline const QString kFilterOrder = QStringLiteral("最大値と最小値が逆に指定されています");
inline const QString kBandOrder = QStringLiteral("昼夜時間が逆に設定されています");
// An hour outside the day is refused like a text that is no number, with
// the range it must keep to.
inline constexpr int kFirstHour = 0;
inline constexpr int kLastHour = 24;
inline const QString kHourOutOfRange = QStringLiteral("データが不正です（時刻は%1～%2の範囲で入力してください）")
                                           .arg(kFirstHour)
                                           .arg(kLastHour);
inline const QString kSaveButton = QStringLiteral("設定保存");
inline const QString kSaveWhileJobRuns = QStringLiteral("帳票の出力中は設定を保存できません。");
inline const QString kScaleNotSaved = QStringLiteral("グラフスケール（Scale.opt）を保存できませんでした。");
inline const QString kTimeTableNotSaved = QStringLiteral("時間区分表（Time.tbt）を保存できませんでした。");
inline const QString kCalendarNotSaved = QStringLiteral("休日表（Calender.tbt）を保存できませんでした。");
inline const QString kSavedExcept = QStringLiteral("設定を登録しました。ただし、次のファイルは保存されていません：");
// Another year of the holiday calendar: the year shown could not be saved.
inline const QString kCalendarYearNotSaved =
    QStringLiteral("休日表（Calender.tbt）を保存できなかったため、%1年の休日の変更は保存されていません。\n"
                   "変更を破棄して %2年を表示しますか？\n"
                   "（「いいえ」で %1年の表示に戻ります。変更は「設定保存」で保存できます。）");
// A rule of the holiday table that names a day its month never has.
inline const QString kCalendarImpossibleDay =
    QStringLiteral("休日表（Calender.tbt）に、存在しない日付の規則があります：%1\n"
                   "この規則はカレンダーにも帳票にも使われません。");
inline const QString kScaleTableMissing =
    QStringLiteral("グラフスケール表（Scale.tbt）が見つかりません。グラフスケールは選択できません。");

inline const QString kReportLabel = QStringLiteral("帳票：");
inline const QString kDefinitionLabel = QStringLiteral("帳票情報ファイル：");

}  // namespace garvel::text
