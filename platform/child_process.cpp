#include "platform/child_process.h"

#include "platform/stop_signals.h"

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

bool mayStartChild() { return !stopping(); }

void endWithProgram(QProcess& process)
{
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: system calls only.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program ended before the signal was asked for: nobody will send it.
        if (::getppid() != parent)
            ::_exit(127);
    });
}

ChildWatch::ChildWatch(qint64 pid) { watch(pid); }

ChildWatch::~ChildWatch() { release(); }

void ChildWatch::watch(qint64 pid)
{
    release();
    if (pid <= 0)
        return;
    pid_ = pid;
    watchChild(pid_t(pid));
}

void ChildWatch::release()
{
    if (pid_ > 0)
        unwatchChild(pid_t(pid_));
    pid_ = 0;
}

} // namespace platform
