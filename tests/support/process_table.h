#pragma once
// The system's process table as the tests see it (Linux /proc): which
// processes a process started, and whether a process still runs.
#include <QList>
#include <QString>
#include <functional>

namespace testing_support {

struct ProcessEntry {
    qint64 pid = 0;
    qint64 startTime = 0; // with the pid, tells a process from a later one with its number
    QString commandLine;  // arguments joined by blanks
};

// The processes started by pid and, below them, by those.
QList<ProcessEntry> descendantsOf(qint64 pid);

// False once the process has ended (a zombie runs nothing) or its number went
// to another process.
bool stillRunning(const ProcessEntry& process);

// Calls done every few milliseconds until it answers true or about a minute
// has passed; answers its last answer. A guard against a hang, not a timing.
bool eventually(const std::function<bool()>& done);

} // namespace testing_support
