#pragma once
// The framework's application: the last net for a failure that escapes every
// handler, and documents the desktop asks the program to open.
#include "platform/failures.h"

#include <QApplication>

namespace app {

// The failure being handled, for the application's handler; call it inside a catch block.
platform::UnhandledFailure describeCurrentFailure();

class StampwellApplication : public QApplication {
public:
    StampwellApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

} // namespace app
