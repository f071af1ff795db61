// The editor's reader of its stored settings (the five HourSet values) on a
// settings file of any content; what it then stores reads back the same.
#include <QSettings>

#include "program_fuzz_support.h"
#include "registry_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("Ambrix.conf", data, size);
    fennor::HourSetValues read;
    {
        QSettings settings(folder + QStringLiteral("Ambrix.conf"), QSettings::IniFormat);
        fennor::HourSetRead(settings);
        read = fennor::HourSet();
        if (!fennor::HourSetSave(settings)) return 0;
    }
    QSettings again(folder + QStringLiteral("Ambrix.conf"), QSettings::IniFormat);
    fennor::HourSetRead(again);
    fuzz::Check(fennor::HourSet() == read, "stored settings read back otherwise");
    return 0;
}
