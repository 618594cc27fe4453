/*
 * Starts a private X server and, if wanted, a window manager on it, and lets tests run programs
 * there. The constructor works in steps and returns early when one fails, so callers have to ask
 * ready() before using the session. The display name is set once the server has reported its
 * number, and the environment and xdotool calls build on it.
 */
#include "desktop_session.h"

#include "process_table.h"

#include <QStandardPaths>

DesktopSession::DesktopSession(Manager manager, QSize screen)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        return;
    // It names the display it took on its standard output.
    server_.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    // The number may arrive in pieces, so they are joined until the line end. A server that quits
    // ends the wait too. An output of 99 and a line end becomes display :99.
    QByteArray number;
    testing_support::eventually([&] {
        server_.waitForReadyRead(50);
        number += server_.readAllStandardOutput();
        return number.endsWith('\n') || server_.state() == QProcess::NotRunning;
    });
    number = number.trimmed();
    if (number.isEmpty())
        return;
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
    if (manager == Manager::None)
        return;
    // Set before openbox is looked for, so a missing window manager leaves ready() false.
    wantsManager_ = true;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    manager_.setProcessEnvironment(env);
    manager_.start(openbox, {QStringLiteral("--sm-disable")});
    manager_.waitForStarted(10000);
    // openbox takes the screen's selection when it is managing windows.
    QProcess check;
    // A started process may not manage windows yet. xprop prints a window id once a manager has
    // set this property on the root window.
    testing_support::eventually([&] {
        check.setProcessEnvironment(env);
        check.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        check.waitForFinished(5000);
        return check.readAllStandardOutput().contains("window id") || manager_.state() == QProcess::NotRunning;
    });
}

DesktopSession::~DesktopSession()
{
    // The manager is a client of the server, so it goes first. A process that ignores the polite
    // request for ten seconds is killed.
    for (QProcess* p : {&manager_, &server_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000))
            p->kill();
        p->waitForFinished(5000);
    }
}

bool DesktopSession::ready() const
{
    if (display_.isEmpty() || server_.state() != QProcess::Running)
        return false;
    return !wantsManager_ || manager_.state() == QProcess::Running;
}

QProcessEnvironment DesktopSession::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

bool DesktopSession::xdotool(const QStringList& arguments, QString* output, int waitMs) const
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (tool.isEmpty() || display_.isEmpty())
        return false;
    QProcess run;
    run.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    run.start(tool, arguments);
    // This is also false when the tool could not be started. The output argument is then left as
    // it was, whereas a tool that ends with an error code still fills it.
    if (!run.waitForFinished(waitMs)) {
        run.kill();
        run.waitForFinished(5000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed();
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}
