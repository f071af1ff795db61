// The data editor's start: a second running copy is refused, the settings
// are read, the shared start steps run and the main window opens.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace fennor {

// Held for the life of the program: a second copy started for the same
// user and program folder finds it taken. A copy that ended without
// releasing it (killed) does not keep it.
class SingleInstance {
public:
    explicit SingleInstance(const QString& programFolder);
    bool acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};

// Where the lock of a program folder lives.
QString InstanceLockPath(const QString& programFolder);

// The application's names and Qt's own texts (buttons, file dialogs) in
// Japanese; before any window opens.
void FennorApplicationSet();

// The program: refusal of a second copy, settings, start steps, main window.
int FennorMain(int argc, char** argv);

}  // namespace fennor
