// The report control record: the part of a report's definition file that
// describes its conditions window (sections A, D, B, C, I and M: the window
// and its frames, labels, the places of the controls, the condition items
// and their value and text lists), read by ReportControlRead. One record for
// the program, holding the report whose conditions window was opened last.
// The listing engine reads the same files on its own (sections C, I, M and
// its own sections) with its own column rules.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace garvel {

inline constexpr int kControlFrameRows = 10;  // rows 0 (the window) to 10
inline constexpr int kControlRows = 50;       // rows 0 to 50 of the other tables

// Kinds of a condition item.
enum ControlItemKind : int {
    kItemLabelRow = 0,  // the labels of section D, as the window counts its controls
    kItemCheck = 1,
    kItemOption = 2,
    kItemNone = 3,
    kItemCombo = 4,
    kItemText = 5,
    kItemLabel = 6,
};
inline constexpr int kItemKinds = 7;

// Modes of a check item and of a combo item.
inline constexpr int kCheckStored = 1;
inline constexpr int kComboList = 1;
inline constexpr int kComboStation = 2;

struct ControlFrameRow {
    QString Caption;
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 Unused = 0;
};

struct ControlLabelRow {
    qint16 Frame = 0;
    QString Caption;
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
};

struct ControlPlaceRow {
    qint16 Frame = 0;
    qint32 Unused = 0;
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
};

struct ControlItemRow {
    qint32 FirstPlace = 0;
    qint16 Kind = 0;
    qint16 Mode = 0;
    qint32 Count = 0;
    qint32 Limit = 0;  // check boxes: most ticked at once (-1 none); station boxes: not 0 adds point boxes
    qint32 Spare = 0;
    qint32 TextList = 0;
    qint32 Unused = 0;
};

struct ControlValueList {
    qint32 Count = 0;
    std::vector<float> Values;  // indexes 0 to Count; 0 to Count - 1 filled
};

struct ControlTextList {
    qint32 Count = 0;
    QStringList Texts;  // indexes 0 to Count; 0 to Count - 1 filled
};

struct ReportControlRecord {
    qint16 WindowFound = 0;
    QString WindowTitle;
    qint32 WindowLeft = 0;
    qint32 WindowTop = 0;
    qint32 WindowWidth = 0;
    qint32 WindowHeight = 0;
    qint32 FrameLast = 0;
    std::array<ControlFrameRow, kControlFrameRows + 1> Frames;
    qint32 LabelLast = -1;
    std::array<ControlLabelRow, kControlRows + 1> Labels;
    qint32 PlaceLast = 0;
    std::array<ControlPlaceRow, kControlRows + 1> Places;
    qint32 ItemLast = -1;
    std::array<ControlItemRow, kControlRows + 1> Items;
    qint32 ValueListLast = 0;
    std::array<ControlValueList, kControlRows + 1> ValueLists;
    qint32 TextListLast = 0;
    std::array<ControlTextList, kControlRows + 1> TextLists;

    // Entry j of text list k; empty for a list or entry the file does not have.
    QString TextAt(int list, int j) const;
};

// The program's one record.
ReportControlRecord& ReportControl();

// Reads "<base name>.SCW" of the job's report-menu folder into the record:
// the counts are reset, the rows are overwritten as lines come. False for a
// file that cannot be read, a row number outside its table, more data lines
// in D or C than the tables hold or a negative list count; what was read
// before the fault stays.
bool ReportControlRead(const QString& baseName);

// The same on a file and a record of the caller's: the form the tests use.
bool ReportControlReadFile(const QString& path, ReportControlRecord& record);

}  // namespace garvel
