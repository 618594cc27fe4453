#pragma once
// How failures end. A handler either guards its body with a named message
// (guard) or lets its failure reach the application's handler of uncaught
// failures (the unhandled-failure hook). runHandler is the frame every event
// handler runs in: no failure leaves it, so none crosses a toolkit frame.
#include "platform/msgbox.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace platform {

struct UnhandledFailure {
    QString className; // the failure's type, e.g. "std::runtime_error"
    QStringList stack; // the running handlers, innermost first
    QString what;      // the failure's own text, where it has one
    // What the application shows: the class name, a blank line, one stack entry a line.
    QString text() const;
};

using UnhandledHook = std::function<void(const UnhandledFailure&)>;
// Installs the hook and returns the previous one. Until the application
// installs its own, the hook shows text() through MsgBox.
UnhandledHook setUnhandledExceptionHook(UnhandledHook hook);

// A failure that knows its cause in words a user can act on ("the frame
// makes the photo 43010 x 42010 pixels, more than ..."). A guard shows them
// after its own message.
class Cause : public std::runtime_error {
public:
    explicit Cause(const QString& words) : std::runtime_error(words.toStdString()), words_(words) {}
    const QString& words() const { return words_; }

private:
    QString words_;
};

// "message: cause", or the message alone when the cause is empty.
inline QString withCause(const QString& message, const QString& cause)
{
    return cause.isEmpty() ? message : message + QStringLiteral(": ") + cause;
}

// Runs the body; any failure shows the message (and a Cause's words) and
// the call returns false.
template <class F>
bool guard(const QString& message, F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const Cause& cause) {
        MsgBox(withCause(message, cause.words()));
        return false;
    } catch (...) {
        MsgBox(message);
        return false;
    }
}

// A change of a control's value made by code. A handler that the change sets
// off runs as if called directly from that code: its failure is kept and
// finish() throws it on in the code that made the change, where that code's
// own guard sees it.
class CodeChange {
public:
    CodeChange();
    ~CodeChange();
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;
    void finish();

private:
    friend class HandlerCall;
    CodeChange* previous_;
    std::exception_ptr failure_;
    bool open_ = true;
};

// The frame of one running handler (used by runHandler).
class HandlerCall {
public:
    explicit HandlerCall(const QString& name);
    ~HandlerCall();
    HandlerCall(const HandlerCall&) = delete;
    HandlerCall& operator=(const HandlerCall&) = delete;
    // Called inside the catch block of the handler's body.
    void failed() noexcept;

private:
    CodeChange* change_; // the code change that set this handler off, if any
};

// The handler names running now, innermost first.
QStringList runningHandlers();

// Tests watch the handlers that run: the watch is told each handler's name as
// it starts, and must not throw. Returns the previous watch.
using HandlerWatch = std::function<void(const QString& name)>;
HandlerWatch watchHandlers(HandlerWatch watch);

// A type's name as written in code ("std::runtime_error", "app::MainWindow").
QString typeName(const std::type_info& type);

template <class F>
void runHandler(const QString& name, F&& body) noexcept
{
    HandlerCall call(name);
    try {
        std::forward<F>(body)();
    } catch (...) {
        call.failed();
    }
}

} // namespace platform
