// The report groups of the report program: the table that the report-menu
// files "Menu<n>.SCW" of the job's menu folder are read into, the reader of
// one group's file, and the group the main window shows. The listing engine
// reads the same files on its own; this table is only the program's view
// (captions, titles, which periods a report offers, whether it is usable).
#pragma once

#include <QString>
#include <array>

namespace garvel {

inline constexpr int kMenuGroupCount = 10;  // groups 1 to 10; 0 is not used
inline constexpr int kMenuEntryCount = 30;    // reports 1 to 30; 0 is not used
inline constexpr int kPeriodTypes = 4;        // day, month, fiscal year, free period

struct ReportMenuEntry {
    QString Name;  // groups 1 to 3: padded with blanks to a fixed CP932 width
    float Value1 = 0.0f;
    float Value2 = 0.0f;  // not 0: the report is usable
    // [0] day, [1] month, [2] year, [3] free period: 0 = offered; [4] unused.
    std::array<qint16, 5> PeriodFlags{};
    QString ScwName;  // base name of the report's definition file

    bool usable() const { return Value2 != 0.0f; }
    bool offers(int period) const { return period >= 0 && period < kPeriodTypes && PeriodFlags[period] == 0; }
};

struct ReportMenuGroup {
    QString Caption;
    QString ShortName;
    qint16 GroupValue = 0;
    qint32 NextEntry = 0;  // one more than the number of reports read
    std::array<ReportMenuEntry, kMenuEntryCount + 1> Entries;

    // The last report read (0 when none): entries 1 to this are the reports.
    int lastEntry() const;
};

// Groups 0 to 10 for the life of the program.
std::array<ReportMenuGroup, kMenuGroupCount + 1>& ReportMenu();

// Reads group n's menu file into its table entry. False for a group outside
// 1 to 10, a missing file (the entry untouched) or a read error (what was
// read stays, built-in texts are not applied).
bool ReportMenuRead(int group);

// The group the main window shows (1 to 10; 0 before the first is chosen).
int& CurrentReportGroup();

// A title as a caption shows it: without the blanks that pad it.
QString ReportTitle(const QString& name);

}  // namespace garvel
