// Where the programs' message boxes go. Windows and shared procedures ask
// the current sink; the default shows a QMessageBox when a widget
// application runs and writes to standard error otherwise. Tests and batch
// runs install their own sink, so nothing ever waits on a box nobody sees.
#pragma once

#include <QString>

class QWidget;

namespace ambrix {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;  // empty: the application's display name
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QWidget* parent = nullptr;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns the button the user pressed.
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

// Writes each message to standard error and answers Ok, or Yes to a
// question: a batch run goes on as far as it can.
class StderrMessageSink : public MessageSink {
public:
    MessageAnswer Show(const MessageRequest& request) override;
};

// The sink in use. SetMessageSink does not take ownership; nullptr brings
// back the default.
MessageSink& Messages();
void SetMessageSink(MessageSink* sink);

// Shorthands for the common cases.
MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          QWidget* parent = nullptr);
// A warning, or a notice, with OK alone.
void Warn(const QString& text, QWidget* parent);
void Inform(const QString& text, QWidget* parent);

}  // namespace ambrix
