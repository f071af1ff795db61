// The editor's settings store: defaults, values taken, values rewritten.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "registry_settings.h"

namespace fennor {
namespace {

class SettingsFile {
public:
    SettingsFile() : settings(dir.filePath("Ambrix.conf"), QSettings::IniFormat) {}
    QVariant Stored(int group) { return settings.value(kFennorKeyPath + u'/' + HourSetName(group)); }
    QTemporaryDir dir;
    QSettings settings;
};

TEST(RegistrySettings, AnEmptyStoreGetsTheDefaults) {
    SettingsFile file;
    HourSet() = {7, 7, 7, 7, 7};
    HourSetRead(file.settings);
    EXPECT_EQ(HourSet(), kHourSetDefaults);
    // Written back, so the next start finds them.
    QSettings again(file.dir.filePath("Ambrix.conf"), QSettings::IniFormat);
    for (int i = 0; i < kItemGroups; ++i)
        EXPECT_EQ(again.value(QStringLiteral("Fennor/HourSet%1").arg(i)).toString(), QString::number(kHourSetDefaults[i]));
}

TEST(RegistrySettings, StoredValuesAreTakenOrRewritten) {
    struct Case {
        QVariant stored;
        qint16 expected;          // HourSet2 after reading (default 0)
        QString storedAfter;      // what the store holds afterwards
    } cases[] = {
        {QStringLiteral("1"), 1, QStringLiteral("1")},
        {QStringLiteral("-3"), -3, QStringLiteral("-3")},
        {QStringLiteral("abc"), 0, QStringLiteral("0")},        // not a number: the default rewritten
        {QStringLiteral("1.5"), 0, QStringLiteral("0")},        // not a whole number
        {QString(), 0, QStringLiteral("0")},                    // an empty text is no number either
        {QStringLiteral("70000"), 0, QStringLiteral("70000")},  // a number beyond 16 bits: the default kept, the store left
        {QStringLiteral("9999999999"), 0, QStringLiteral("0")}, // not even 32 bits: of another type
        {QStringList{"1", "2"}, 0, QStringLiteral("0")},        // a list
        {QVariant(1), 1, QStringLiteral("1")},                  // a number held as a number
    };
    for (const Case& c : cases) {
        SettingsFile file;
        file.settings.setValue(QStringLiteral("Fennor/HourSet2"), c.stored);
        file.settings.sync();
        HourSetRead(file.settings);
        EXPECT_EQ(HourSet()[2], c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(file.Stored(2).toString(), c.storedAfter) << c.stored.toString().toStdString();
        EXPECT_EQ(HourSet()[1], 1);  // the others keep their defaults
    }
}

TEST(RegistrySettings, TheExitStoresEveryValue) {
    SettingsFile file;
    HourSet() = {1, 0, 1, 1, 1};
    EXPECT_TRUE(HourSetSave(file.settings));
    HourSet() = kHourSetDefaults;
    HourSetRead(file.settings);
    EXPECT_EQ(HourSet(), (HourSetValues{1, 0, 1, 1, 1}));
}

TEST(RegistrySettings, TextValues) {
    SettingsFile file;
    QString text = QStringLiteral("既定");
    EXPECT_FALSE(RegValueGet(file.settings, QStringLiteral("Fennor"), QStringLiteral("Folder"), text));
    EXPECT_EQ(file.settings.value("Fennor/Folder").toString(), QStringLiteral("既定"));  // the default written
    file.settings.setValue("Fennor/Folder", QString());
    EXPECT_FALSE(RegValueGet(file.settings, QStringLiteral("Fennor"), QStringLiteral("Folder"), text));
    EXPECT_EQ(text, QStringLiteral("既定"));  // an empty text leaves the variable
    file.settings.setValue("Fennor/Folder", QStringLiteral("/data"));
    EXPECT_TRUE(RegValueGet(file.settings, QStringLiteral("Fennor"), QStringLiteral("Folder"), text));
    EXPECT_EQ(text, QStringLiteral("/data"));
}

}  // namespace
}  // namespace fennor
