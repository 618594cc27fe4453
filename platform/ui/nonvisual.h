#pragma once
// Objects a window creates among its controls that are not drawn: the timer
// and the HTTP socket's settings.
#include "platform/ui/control.h"

#include <QTimer>
#include <memory>

namespace platform::ui {

class Timer : public Control {
public:
    static constexpr ControlKind Kind = ControlKind::Timer;
    enum Modes { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };
    Timer();
    ~Timer() override;
    ControlKind kind() const override { return Kind; }
    void raiseOpen() override {}

    int Mode() const { return mode_; }
    // Off stops it; Single fires once after Period and then turns itself off.
    void setMode(int mode);
    int Period() const { return period_; }
    void setPeriod(int milliseconds);
    // Starts the period again.
    void Reset();

    Event<Timer*> Action{this, "Action"};

protected:
    void applyKind(const PropertyReader& set) override;

private:
    void restart();
    std::unique_ptr<QTimer> timer_;
    int mode_ = ModeOff;
    int period_ = 1000;
};

// Holds the socket's settings; the request itself is made by the window that
// owns it through Qt Network.
class HTTPSocket : public Control {
public:
    static constexpr ControlKind Kind = ControlKind::HTTPSocket;
    HTTPSocket() = default;
    ControlKind kind() const override { return Kind; }
    void raiseOpen() override {}

    QString Address() const { return address_; }
    int Port() const { return port_; }
    bool Yield() const { return yield_; }

    Event<HTTPSocket*, int> Error{this, "Error"};
    // url, HTTP status, headers as "Name: value" lines, content.
    Event<HTTPSocket*, QString, int, QStringList, QByteArray> PageReceived{this, "PageReceived"};

protected:
    void applyKind(const PropertyReader& set) override;

private:
    QString address_;
    int port_ = 0;
    bool yield_ = false;
};

} // namespace platform::ui
