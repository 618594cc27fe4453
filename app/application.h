#pragma once
// The framework's application: the last net for a failure that escapes every
// handler, and documents the desktop asks the program to open.
#include "platform/failures.h"

#include <QApplication>

namespace app {

// The failure being handled, for the application's handler; call it inside a catch block.
platform::UnhandledFailure describeCurrentFailure();

// Releases the menus, then deletes every window: Qt's own teardown moves the
// focus and activation among the windows it destroys, and nothing of ours may
// be left to answer then.
void takeDownInterface();

class StampwellApplication : public QApplication {
public:
    StampwellApplication(int& argc, char** argv);
    // Takes the interface down first (takeDownInterface).
    ~StampwellApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

} // namespace app
