#pragma once
// Every modal message of the program goes through MsgBox. The GUI installs a
// sink that shows a modal box; a command-line job and the tests collect the
// texts instead, so nothing blocks.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

using MsgSink = std::function<void(const QString&)>;

void MsgBox(const QString& text);

// Installs a sink and returns the previous one.
MsgSink setMsgSink(MsgSink sink);

// The default sink (used until the GUI installs its own) prints each message
// to standard error and keeps it here.
QStringList& collectedMessages();

// Collects the messages shown while it lives; puts the previous sink back.
class MsgCapture {
public:
    MsgCapture();
    ~MsgCapture();
    MsgCapture(const MsgCapture&) = delete;
    MsgCapture& operator=(const MsgCapture&) = delete;
    QStringList messages;

private:
    MsgSink previous_;
};

// While one lives, the messages raised on this thread go to its sink instead
// of the program's (a worker keeps them for the event thread to show).
class ThreadMsgSink {
public:
    explicit ThreadMsgSink(MsgSink sink);
    ~ThreadMsgSink();
    ThreadMsgSink(const ThreadMsgSink&) = delete;
    ThreadMsgSink& operator=(const ThreadMsgSink&) = delete;

private:
    MsgSink sink_;
    ThreadMsgSink* previous_;
};

// While one lives, the messages raised on this thread concern that file (a
// photo being worked on); a sink that names files reads it when called.
class MessageSubject {
public:
    explicit MessageSubject(const QString& path);
    ~MessageSubject();
    MessageSubject(const MessageSubject&) = delete;
    MessageSubject& operator=(const MessageSubject&) = delete;

private:
    QString previous_;
};

// The innermost subject of this thread; empty when there is none.
QString messageSubject();

// The subject's path when `text` does not name it already; else empty.
QString unnamedSubject(const QString& text);

} // namespace platform
