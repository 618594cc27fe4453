#pragma once
// Every operation of the settings layer guards its whole body: a failure
// inside shows the operation's own message and the operation returns normally.
#include "platform/failures.h"

#include <QString>
#include <stdexcept>
#include <utility>

namespace settings {

// Thrown inside a guarded body to end it with the guard's message.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const char* why) { throw Failure(why); }

// Runs body; on any failure shows message, with a platform::Cause's words
// after it. True when the body ran to its end.
template <class Body>
bool guarded(const QString& message, Body&& body)
{
    return platform::guard(message, std::forward<Body>(body));
}

} // namespace settings
