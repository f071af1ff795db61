// Host callbacks: library notices to the message sink, pump to Qt's events.
#include "host_bridge.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

#include "message_sink.h"
#include "text_codec.h"
#include "tovrin32.h"

namespace ambrix {
namespace {

// Turns the library's callbacks into message requests and event processing. A notice enters
// through MessageThunk, and HostMessage decodes its text and flags, then either shows it and maps
// the answer to a button number or, for damaged files under a hold, keeps it. The hold count, the
// held requests and the list of damaged notices are shared by the whole process.
enum : int32_t { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

int32_t MessageThunk(const char* text, const char* caption, int32_t flags, void*) {
    return HostMessage(text, caption, flags);
}

void PumpThunk(void*) {
    // The library may pump before an application object exists; then there are no events to run.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// The library's notice of a damaged month file, and the holds on it.
const QString kOverAll = QStringLiteral("over all:");
int g_holds = 0;
std::vector<MessageRequest> g_held;
QStringList g_damaged;

}  // namespace

const QStringList& DamagedFileNotices() { return g_damaged; }

DamagedFileNoticeHold::DamagedFileNoticeHold() { ++g_holds; }

DamagedFileNoticeHold::~DamagedFileNoticeHold() {
    if (--g_holds > 0) return;
    // The list is emptied before anything is shown, so a notice that arrives while a box is open
    // cannot change the list being walked.
    for (const MessageRequest& request : std::exchange(g_held, {})) Messages().Show(request);
}

QStringList DamagedFileNoticeHold::Take() {
    QStringList texts;
    // The held list is shared, so this also takes notices that came in under another hold, as when
    // an inner one has ended.
    for (const MessageRequest& request : std::exchange(g_held, {})) texts << request.text;
    return texts;
}

int32_t HostMessage(const char* text, const char* caption, int32_t flags) {
    MessageRequest request;
    request.text = text ? FromCp932(text) : QString();
    request.caption = caption ? FromCp932(caption) : QString();

    // The icon is read from bits 4 to 7 of the flags and the buttons from bits 0 to 3, each
    // independently of the other.
    switch (flags & 0xF0) {
    case TOVRIN_MB_ICONSTOP:
        request.icon = MessageIcon::Critical;
        break;
    case TOVRIN_MB_ICONQUESTION:
        request.icon = MessageIcon::Question;
        break;
    case TOVRIN_MB_ICONEXCLAMATION:
        request.icon = MessageIcon::Warning;
        break;
    case TOVRIN_MB_ICONINFORMATION:
        request.icon = MessageIcon::Information;
        break;
    default:
        request.icon = MessageIcon::None;
        break;
    }
    switch (flags & 0x0F) {
    case TOVRIN_MB_OKCANCEL:
        request.buttons = MessageButtons::OkCancel;
        break;
    case TOVRIN_MB_YESNO:
        request.buttons = MessageButtons::YesNo;
        break;
    default:
        request.buttons = MessageButtons::Ok;
        break;
    }
    const bool damaged = (flags & TOVRIN_MB_DAMAGED_FILE) != 0 || request.text.startsWith(kOverAll);
    // Recorded before the hold is checked, so held notices count too, even if they are taken
    // later.
    if (damaged) g_damaged << request.text;
    if (g_holds > 0 && damaged) {
        g_held.push_back(request);
        // The library waits for an answer, so a held notice is answered OK at once, whatever
        // buttons it asked for.
        return kIdOk;
    }
    switch (Messages().Show(request)) {
    case MessageAnswer::Ok:
        return kIdOk;
    case MessageAnswer::Cancel:
        return kIdCancel;
    case MessageAnswer::Yes:
        return kIdYes;
    case MessageAnswer::No:
        return kIdNo;
    }
    return kIdOk;
}

void HostCallbacksRegister() { SetHostCallbacks(&MessageThunk, &PumpThunk, nullptr); }

}  // namespace ambrix
