// The editor's reader of its stored settings (the five HourSet values) on a
// settings file of any content; what it then stores reads back the same.
// The editor reads them with its application object made, which a stored
// value of a picture type needs, so the target makes one too.
#include <QGuiApplication>
#include <QSettings>

#include "program_fuzz_support.h"
#include "registry_settings.h"

namespace {

void Application() {
    static int argc = 3;
    static char name[] = "editor_settings_fuzz", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application();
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
