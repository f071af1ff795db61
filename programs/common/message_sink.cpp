// The default message sinks.
#include "message_sink.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace ambrix {
namespace {

// Carries a message from the shorthand functions to whichever sink is current and brings the
// answer back. Messages() decides anew on each call: an installed sink first, then a dialog under
// a QApplication, then standard error. Both built-in sinks take their caption from here, falling
// back from the request's own to the display name and then the application name.
QString CaptionOf(const MessageRequest& request) {
    if (!request.caption.isEmpty()) return request.caption;
    QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

class DialogMessageSink : public MessageSink {
public:
    MessageAnswer Show(const MessageRequest& request) override {
        QMessageBox box(request.parent);
        box.setWindowTitle(CaptionOf(request));
        box.setText(request.text);
        switch (request.icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        switch (request.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        // Blocks in the box's own event loop until it is answered. Closing a Yes/No box counts as
        // No, closing an OK/Cancel box as Cancel.
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Ok;  // closing the box answers with its escape button, handled above
        }
    }
};

// Not owned: an installed sink must outlive its use here or be replaced first, since Messages()
// dereferences it.
MessageSink* g_sink = nullptr;

}  // namespace

MessageAnswer StderrMessageSink::Show(const MessageRequest& request) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(CaptionOf(request)), qUtf8Printable(request.text));
    // An OK/Cancel request also gets Ok, so a caller without a dialog proceeds as if confirmed.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

MessageSink& Messages() {
    if (g_sink) return *g_sink;
    static DialogMessageSink dialogs;
    static StderrMessageSink console;
    // The cast gives null for a console application and also before any application object exists;
    // QMessageBox needs a QApplication, so both cases go to standard error.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return dialogs;
    return console;
}

void SetMessageSink(MessageSink* sink) { g_sink = sink; }

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons, QWidget* parent) {
    // The empty caption makes CaptionOf use the application's name.
    return Messages().Show(MessageRequest{text, QString(), icon, buttons, parent});
}

void Warn(const QString& text, QWidget* parent) { ShowMessage(text, MessageIcon::Warning, MessageButtons::Ok, parent); }

void Inform(const QString& text, QWidget* parent) {
    ShowMessage(text, MessageIcon::Information, MessageButtons::Ok, parent);
}

}  // namespace ambrix
