#pragma once
// A program that stays running for many requests, fed through its standard
// input: always a program and an argument vector, never a shell string.
// Replaceable like the one-shot runner, so tests can see what was started.
// A session is started, used and ended on one thread (its child's
// parent-death signal follows the thread that started it).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class ProcessSession {
public:
    virtual ~ProcessSession() = default;
    // Writes input to the program, then reads its output (standard output and
    // error in one stream, in the order written) up to and including the
    // first line that equals endLine; answers what came before that line.
    // Nothing when the program has ended or ends meanwhile, or when that line
    // has not come within limit: the program is then ended.
    virtual std::optional<QByteArray> exchange(const QByteArray& input, const QByteArray& endLine,
                                               std::chrono::milliseconds limit) = 0;
    // Writes the farewell, closes the program's input and waits for it to end.
    virtual void finish(const QByteArray& farewell) = 0;
    // From any thread while the session lives: an exchange under way, and
    // every later one, gives up at once with nothing, and the program is ended.
    virtual void interrupt() {}
};

using SessionStarter =
    std::function<std::unique_ptr<ProcessSession>(const QString& program, const QStringList& arguments)>;

// Null when the program cannot be started.
std::unique_ptr<ProcessSession> startSession(const QString& program, const QStringList& arguments);

// Installs a starter (tests record or fake sessions); returns the previous one.
SessionStarter setSessionStarter(SessionStarter starter);

// The real starter, for a test starter that passes calls on.
std::unique_ptr<ProcessSession> startSessionDirect(const QString& program, const QStringList& arguments);

} // namespace platform
