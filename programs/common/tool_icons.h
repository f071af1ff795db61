// Toolbar icons that show what their button does: the desktop's icon theme
// first (by the freedesktop.org names), and where the theme has none, a
// picture drawn here, so that every button has a fitting icon on any
// desktop.
#pragma once

#include <QIcon>
#include <QString>

namespace ambrix {

enum class ToolIcon {
    Save,          // saving to a file
    Preview,       // the print preview
    Print,         // printing
    Previous,      // the previous one (a report group, a page)
    Next,          // the next one
    Conditions,    // the settings of one report
    Options,       // the common settings
    ClearTicks,    // taking every tick away
    Help,          // the manual
    Exit,          // ending the program
};

// The theme's name of the icon ("document-print", ...).
QString ToolIconThemeName(ToolIcon icon);
// The theme's icon, or the drawn one when the theme has none.
QIcon ToolIconGet(ToolIcon icon);
// The drawn icon alone.
QIcon ToolIconDrawn(ToolIcon icon);

}  // namespace ambrix
