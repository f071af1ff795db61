// The predefined scale choices of the report graphs: the table file
// "Scale.tbt" of the job's station folder (the program folder's master copied
// there when it is missing) and the label each choice shows in the
// common-conditions window's scale lists. A chosen choice is copied whole
// into its entry of the scale record, so its label is what "Scale.opt"
// stores and what the lists are matched against when they are filled again.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "scale_options.h"

namespace garvel {

// One choice: the layout of a scale record entry (six reals and the label).
using ScaleChoice = ambrix::ScaleEntry;

// The choices of one scale code: 1 to Count are used, choice 0 stays empty.
inline constexpr int kMaxScaleChoices = 10;
struct ScaleChoiceTable {
    qint32 Count = 0;
    std::array<ScaleChoice, kMaxScaleChoices + 1> Choices{};
};

// "Scale.tbt" of the job's station folder (empty: no station folder).
QString ScaleTablePath();

// Reads the choices of code into table (made anew). False when the file
// is missing even after copying the master, cannot be read, or holds more
// than 10 choices for the code; a code without lines gives true and no
// choices.
bool ScaleTableRead(qint32 code, ScaleChoiceTable& table);
bool ScaleTableReadFile(qint32 code, ScaleChoiceTable& table, const QString& path);

// Fills choice Count of table from a line's text after the code (the
// line from byte column 6): the values of the 10-column fields and the
// label the code shows them with.
void ScaleLabelSet(qint32 code, ScaleChoiceTable& table, const QByteArray& choiceText);

// The label of a choice's values for code (empty for a code without one).
QString ScaleLabel(qint32 code, const std::array<float, 6>& values);

}  // namespace garvel
