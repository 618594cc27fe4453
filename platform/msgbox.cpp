/*
 * Hands each message to one receiver: to none once the program is stopping, else to the calling
 * thread's innermost sink, else to the program-wide one. The scoped classes save the earlier value
 * when built and put it back when destroyed, so nested ones must end in reverse order.
 */
#include "platform/msgbox.h"

#include "platform/stop_signals.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
MsgSink& currentSink()
{
    static MsgSink sink = [](const QString& text) {
        collectedMessages().append(text);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    };
    return sink;
}

thread_local ThreadMsgSink* threadSink = nullptr;
thread_local MsgSink* threadSinkCall = nullptr;

thread_local QString subject;
} // namespace

QStringList& collectedMessages()
{
    static QStringList messages;
    return messages;
}

void MsgBox(const QString& text)
{
    // A stopped program's last moments raise no messages: what fails then
    // fails because of the stop, and a box would only hold the end up.
    if (stopping())
        return;
    if (threadSinkCall) {
        (*threadSinkCall)(text);
        return;
    }
    if (currentSink())
        currentSink()(text);
}

MsgSink setMsgSink(MsgSink sink)
{
    MsgSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

MsgCapture::MsgCapture()
{
    // The sink holds this object's address, so the destructor has to take it out again before the
    // list goes.
    previous_ = setMsgSink([this](const QString& text) { messages.append(text); });
}

MsgCapture::~MsgCapture()
{
    setMsgSink(std::move(previous_));
}

ThreadMsgSink::ThreadMsgSink(MsgSink sink) : sink_(std::move(sink)), previous_(threadSink)
{
    threadSink = this;
    threadSinkCall = &sink_;
}

ThreadMsgSink::~ThreadMsgSink()
{
    threadSink = previous_;
    // With no outer sink left, null sends this thread's messages back to the program-wide sink.
    threadSinkCall = previous_ ? &previous_->sink_ : nullptr;
}

MessageSubject::MessageSubject(const QString& path) : previous_(std::exchange(subject, path)) {}

MessageSubject::~MessageSubject() { subject = std::move(previous_); }

QString messageSubject() { return subject; }

QString unnamedSubject(const QString& text)
{
    // With subject /a/b.jpg, "Cannot read /a/b.jpg" gives an empty string and "Disk full" gives
    // /a/b.jpg.
    return subject.isEmpty() || text.contains(subject) ? QString() : subject;
}

} // namespace platform
