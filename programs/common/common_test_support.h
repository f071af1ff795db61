// Helpers of the shared modules' tests: a recording message sink, a
// process table the test controls, and a program folder made in a
// temporary folder and set as the current one.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>

#include "instance_flags.h"
#include "message_sink.h"
#include "program_start.h"

namespace ambrix::testing {

class RecordingSink : public MessageSink {
public:
    RecordingSink() { SetMessageSink(this); }
    ~RecordingSink() override { SetMessageSink(nullptr); }
    MessageAnswer Show(const MessageRequest& request) override {
        shown.append(request);
        if (onShow) onShow(request);
        return answers.isEmpty() ? MessageAnswer::Ok : answers.takeFirst();
    }
    QList<MessageRequest> shown;
    QList<MessageAnswer> answers;
    // Looks at the program while a message is up.
    std::function<void(const MessageRequest&)> onShow;
};

class FakeProcesses : public ProcessTable {
public:
    FakeProcesses() { SetProcessTable(this); }
    ~FakeProcesses() override { SetProcessTable(nullptr); }
    bool IsRunning(qint64 pid) const override { return running.contains(pid); }
    qint64 CurrentProcessId() const override { return current; }
    QSet<qint64> running;
    qint64 current = 0;
};

// A program folder with the default job's sub-folders, set as the current
// program folder for the life of the object.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() {
        for (const char* sub : {"Work01", "Data01", "Window", "Format"}) QDir(dir_.path()).mkpath(sub);
        ProgramFolderSet(dir_.path());
    }
    ~ProgramFolderFixture() { ProgramFolderSet(QString()); }
    QString path(const QString& relative = QString()) const { return ProgramFolder() + relative; }
    bool valid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs read on a thread of its own and waits a while for it. A reader that
// opened the FIFO fifo for reading would wait there for a writer for ever:
// then the FIFO's other end is opened, which lets the reader go, and the
// result is false.
inline bool DoneWithinAMoment(const std::function<void()>& read, const QString& fifo) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int end = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (end >= 0) ::close(end);
    done.get();
    return false;
}

}  // namespace ambrix::testing
