// The editor's settings store.
#include "registry_settings.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace fennor {
namespace {

// Reads and writes typed settings in a QSettings store that the caller supplies, and holds the
// program's hour settings in one shared array. HourSetRead fills that array through RegValueGet,
// which builds the key, judges the stored value and, when it is missing or of the wrong type,
// hands the variable's current value to RegValueSave. A read can therefore change the store.
// HourSetSave writes the array back, and every save is synced at once.
QString KeyOf(const QString& keyPath, const QString& valueName) {
    return keyPath.isEmpty() ? valueName : keyPath + u'/' + valueName;
}

// A stored whole number of 32 bits, as a settings store of typed values
// holds one. Text stores keep numbers as their digits, so digits with an
// optional sign count; anything else (a word, a real, a list) does not.
std::optional<qint64> StoredInteger(const QVariant& stored) {
    if (!stored.isValid()) return std::nullopt;
    qint64 n = 0;
    switch (stored.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool ok = false;
        n = stored.toLongLong(&ok);
        if (!ok) return std::nullopt;
        break;
    }
    case QMetaType::QString: {
        // Eleven digits cannot overflow qint64, so toLongLong needs no check. "9999999999" passes
        // here and is turned away by the 32-bit range test below, while "1.5" and an empty text
        // fail at once.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,11}$"));
        const QString text = stored.toString();
        if (!digits.match(text).hasMatch()) return std::nullopt;
        n = text.toLongLong();
        break;
    }
    default:
        return std::nullopt;
    }
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return std::nullopt;
    return n;
}

template <typename Int>
bool IntegerGet(QSettings& settings, const QString& keyPath, const QString& valueName, Int& variable) {
    const QString key = KeyOf(keyPath, valueName);
    const std::optional<qint64> n = StoredInteger(settings.value(key));
    // No usable whole number: the caller's value replaces what is stored, so variable must hold
    // its default before the call.
    if (!n) {
        RegValueSave(settings, keyPath, valueName, QVariant(static_cast<qint32>(variable)));
        return false;
    }
    // A whole number too large for Int is kept in the store: 70000 read into a qint16, whose
    // maximum is 32767, returns false and changes nothing. For qint32 this test always passes, as
    // StoredInteger has already applied the same limits.
    if (*n < std::numeric_limits<Int>::min() || *n > std::numeric_limits<Int>::max()) return false;
    variable = static_cast<Int>(*n);
    return true;
}

}  // namespace

HourSetValues& HourSet() {
    // Created on the first call and returned by reference, so a change made through it is seen by
    // every later caller.
    static HourSetValues values = kHourSetDefaults;
    return values;
}

QString HourSetName(int group) { return QStringLiteral("HourSet") + QString::number(group); }

bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, qint16& variable) {
    return IntegerGet(settings, keyPath, valueName, variable);
}

bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, qint32& variable) {
    return IntegerGet(settings, keyPath, valueName, variable);
}

bool RegValueGet(QSettings& settings, const QString& keyPath, const QString& valueName, QString& variable) {
    const QVariant stored = settings.value(KeyOf(keyPath, valueName));
    // Judged by the stored type and not converted: a number held as a number is replaced by the
    // variable's text.
    if (!stored.isValid() || stored.typeId() != QMetaType::QString) {
        RegValueSave(settings, keyPath, valueName, variable);
        return false;
    }
    const QString text = stored.toString();
    if (text.isEmpty()) return false;
    variable = text;
    return true;
}

bool RegValueSave(QSettings& settings, const QString& keyPath, const QString& valueName, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        settings.setValue(KeyOf(keyPath, valueName), value.toLongLong());
        break;
    // Unsigned long types also come here and are stored as digits, which StoredInteger reads back
    // if they fit 32 bits.
    default:
        settings.setValue(KeyOf(keyPath, valueName), value.toString());
        break;
    }
    // Writes pending changes out now, so that the status below can report a failure to write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void HourSetRead(QSettings& settings) {
    // The reset must come first, because RegValueGet writes the current value back for a missing
    // setting and would otherwise store what an earlier use left there.
    HourSet() = kHourSetDefaults;
    for (int i = 0; i < kItemGroups; ++i) RegValueGet(settings, kFennorKeyPath, HourSetName(i), HourSet()[i]);
}

bool HourSetSave(QSettings& settings) {
    bool all = true;
    // The save stands to the left of &&, so one failure does not stop the remaining groups from
    // being stored.
    for (int i = 0; i < kItemGroups; ++i)
        all = RegValueSave(settings, kFennorKeyPath, HourSetName(i), QVariant(static_cast<qint32>(HourSet()[i]))) && all;
    return all;
}

}  // namespace fennor
