// The analysis program's pictures: the window icon and the toolbar's
// icons, drawn here so that each shows what its button does on any desktop
// (help and exit come from the shared toolbar icons).
#pragma once

#include <QIcon>
#include <QString>

namespace hollet {

enum class HolletIconKind { Program, Pop, DayGraph, DayWind, TimeGraph, TimeWind, WeekGraph };

QIcon HolletIcon(HolletIconKind kind);
// The icon of a toolbar key ("Pop", "DayGraph", ..., "Help", "End").
QIcon HolletToolIcon(const QString& key);

}  // namespace hollet
