#pragma once
// A desktop session of a test's own: an X server on a free display
// (Xvfb -displayfd) and, when asked, a window manager (openbox) on it, as a
// user's terminal has. Empty when Xvfb (or the window manager) is missing.
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

class DesktopSession {
public:
    enum class Manager { None, Openbox };
    explicit DesktopSession(Manager manager = Manager::Openbox, QSize screen = QSize(1366, 768));
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // ":N", or empty when no server could be started.
    QString display() const { return display_; }
    bool ready() const;
    // env with DISPLAY set to this session and the xcb platform.
    QProcessEnvironment environment(QProcessEnvironment env) const;
    // Runs xdotool on this display, as a user's keys and a look at the
    // screen: false when it is missing, fails or takes longer than waitMs.
    // What it printed goes to output, trimmed.
    bool xdotool(const QStringList& arguments, QString* output = nullptr, int waitMs = 30000) const;

private:
    QProcess server_;
    QProcess manager_;
    QString display_;
    bool wantsManager_ = false;
};
