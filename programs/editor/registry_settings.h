// The editor's per-user settings: the five HourSet values, which remember
// per item group whether the user last chose to edit instantaneous values
// and have the hourly values generated from them. They live in QSettings
// (organisation "Lumora", application "Ambrix") under the key path
// "Fennor", as "HourSet0" to "HourSet4"; the store is the only place where
// the system keeps settings outside its files.
//
// RegValueGet and RegValueSave read and write one setting of a simple type;
// a value that is missing, or not of the variable's type, is written back
// with the variable's current value, which stays the default in use.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <array>

namespace fennor {

inline constexpr int kItemGroups = 5;  // 0 air and weather, 1 noise, 2 vibration, 3 low-frequency, 4 water
using HourSetValues = std::array<qint16, kItemGroups>;
// Only noise starts with the hourly values generated from the instantaneous.
inline constexpr HourSetValues kHourSetDefaults{0, 1, 0, 0, 0};

inline const QString kSettingsOrganisation = QStringLiteral("Lumora");
inline const QString kSettingsApplication = QStringLiteral("Ambrix");
inline const QString kFennorKeyPath = QStringLiteral("Fennor");

// The program's values, for the whole run.
HourSetValues& HourSet();

// The value name of group i: "HourSet" and the digit.
QString HourSetName(int group);

// Reads a setting into variable. A 16-bit or 32-bit integer is taken only
// from a stored whole number that fits 32 bits; anything else is rewritten
// with the variable's value. A stored number outside the variable's range
// leaves the variable and the store as they are. A text is taken as it is
// stored; a missing one, or one of another type, is rewritten; an empty one
// leaves the variable. True when the variable took a stored value.
bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, qint16& variable);
bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, qint32& variable);
bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, QString& variable);

// Stores one setting (integers as numbers, anything else as its text) and
// writes the store. True when it was written.
bool RegValueSave(QSettings& settings, const QString& keyPath, const QString& valueName, const QVariant& value);

// The start: HourSet takes the defaults, then every stored value that is
// usable, group 0 to 4.
void HourSetRead(QSettings& settings);
// The exit: every HourSet value is stored. True when all were written.
bool HourSetSave(QSettings& settings);

}  // namespace fennor
