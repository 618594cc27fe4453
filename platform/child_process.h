#pragma once
// What every child the program starts has in common: it ends with the
// program, however the program ends.
#include <QtGlobal>

class QProcess;

namespace platform {

// False once a stop signal has come: nothing new is started then.
bool mayStartChild();

// Before start: the child gets the parent-death signal, set in the child
// before exec, so it ends even when the program is killed outright. That
// signal follows the thread that started the child, not the process: a child
// is started, used and ended by one thread (QProcess's own rule), and ended
// before that thread returns.
void endWithProgram(QProcess& process);

// From start to end: a stop signal ends the child before the program exits.
class ChildWatch {
public:
    ChildWatch() = default;
    explicit ChildWatch(qint64 pid);
    ~ChildWatch();
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;
    void watch(qint64 pid);
    void release();

private:
    qint64 pid_ = 0;
};

} // namespace platform
