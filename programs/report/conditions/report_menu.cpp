// Reading the report-menu files into the program's group table.
#include "report_menu.h"

#include <algorithm>

#include "condition_texts.h"
#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"
#include "text_codec.h"

namespace garvel {
namespace {

// Fills one group of the program's report table from its menu file and hands out that table, the
// current group and trimmed titles. ReportMenuRead finds the file, lets ReadMenuFields write
// straight into the table, and then puts the built-in texts over what was read, so that order
// matters. The table outlives each read and is not cleared first, so entries past lastEntry() may
// hold older or built-in texts.
QString PaddedTitle(const char16_t* title, int bytes) {
    QString text = QString::fromUtf16(title);
    // Widths count CP932 bytes, not characters: six full-width characters take 12 bytes, so a
    // 24-byte title gets 12 blanks. A longer title stays whole.
    const int missing = bytes - ambrix::Cp932ByteLength(text);
    if (missing > 0) text += QString(missing, u' ');
    return text;
}

void ApplyBuiltInTexts(int group, ReportMenuGroup& menu) {
    const text::BuiltInGroup& builtIn = text::BuiltInGroups()[group - 1];
    menu.Caption = builtIn.caption;
    menu.ShortName = builtIn.shortName;
    for (size_t i = 0; i < builtIn.titles.size() && builtIn.titles[i] != nullptr; ++i)
        menu.Entries[i + 1].Name = PaddedTitle(builtIn.titles[i], builtIn.titleBytes);
    if (group == 1) menu.Entries[text::kAirDailyChangeEntry].ScwName = text::kAirDailyChangeDefinition;
}

// Reads the fields in file order straight into the group's record, so that
// a file that breaks off leaves what came before it.
bool ReadMenuFields(ambrix::SequentialReader& in, ReportMenuGroup& menu) {
    QString scratch;
    if (!in.ReadText(menu.Caption) || !in.ReadText(menu.ShortName) || !in.ReadText(scratch)) return false;
    menu.NextEntry = 1;
    for (;;) {
        ReportMenuEntry& entry = menu.Entries[menu.NextEntry];
        if (!in.ReadText(entry.Name)) return false;
        if (entry.Name == text::kMenuEndMarker) break;
        double value1 = 0.0;
        double value2 = 0.0;
        if (!in.ReadReal(value1)) return false;
        entry.Value1 = static_cast<float>(value1);
        if (!in.ReadReal(value2)) return false;
        entry.Value2 = static_cast<float>(value2);
        for (int p = 0; p < kPeriodTypes; ++p)
            if (!in.ReadInt16(entry.PeriodFlags[p])) return false;
        if (!in.ReadText(entry.ScwName)) return false;
        // Counts a report only once all its fields are in; one that breaks off halfway leaves its
        // name behind but stays beyond lastEntry().
        ++menu.NextEntry;
        // Entry 30 is the last slot, so the loop must end before it would index entry 31.
        if (menu.NextEntry > kMenuEntryCount) break;
    }
    if (!in.ReadInt16(menu.GroupValue)) return false;
    // A full list of 30 reports still closes with the end marker; the group
    // value follows it.
    if (menu.NextEntry > kMenuEntryCount && menu.GroupValue == text::kMenuEndMarker.toInt())
        return in.ReadInt16(menu.GroupValue);
    return true;
}

}  // namespace

// A group not yet read gives 0 - 1, held at 0; a full list gives 31 - 1 = 30.
int ReportMenuGroup::lastEntry() const { return std::clamp(NextEntry - 1, 0, kMenuEntryCount); }

std::array<ReportMenuGroup, kMenuGroupCount + 1>& ReportMenu() {
    static std::array<ReportMenuGroup, kMenuGroupCount + 1> table;
    return table;
}

bool ReportMenuRead(int group) {
    if (group < 1 || group > kMenuGroupCount) return false;
    const QString path = ambrix::CurrentJob().menuFolder + QStringLiteral("Menu%1.SCW").arg(group);
    if (ambrix::CurrentJob().menuFolder.isEmpty() || !ambrix::FileExist(path)) return false;
    ambrix::SequentialReader in;
    if (!in.Open(ambrix::ResolvePath(path))) return false;
    ReportMenuGroup& menu = ReportMenu()[group];
    if (!ReadMenuFields(in, menu)) return false;
    if (group <= static_cast<int>(text::BuiltInGroups().size())) ApplyBuiltInTexts(group, menu);
    return true;
}

int& CurrentReportGroup() {
    static int group = 0;
    return group;
}

QString ReportTitle(const QString& name) {
    // Also strips full-width blanks; a title of blanks alone becomes empty.
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u' ' || name[end - 1] == u'\u3000')) --end;
    return name.left(end);
}

}  // namespace garvel
