#include "app/application.h"

#include "app/app.h"
#include "app/menu.h"
#include "platform/ui/window.h"

#include <QFileOpenEvent>
#include <cxxabi.h>

namespace app {

platform::UnhandledFailure describeCurrentFailure()
{
    platform::UnhandledFailure failure;
    const std::type_info* type = abi::__cxa_current_exception_type();
    failure.className = type ? platform::typeName(*type) : QStringLiteral("unknown");
    failure.stack = platform::runningHandlers();
    return failure;
}

void takeDownInterface()
{
    // First the menus, whose focus hook a window's going would run.
    Menu::release();
    platform::ui::deleteAllWindows();
}

StampwellApplication::StampwellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

StampwellApplication::~StampwellApplication() { takeDownInterface(); }

bool StampwellApplication::notify(QObject* receiver, QEvent* event)
{
    // Handlers run in their own failure frames; this only catches what a
    // toolkit path outside them lets through, so no failure ends the process.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const platform::UnhandledFailure failure = describeCurrentFailure();
        try {
            App::instance().Event_UnhandledException(&failure);
        } catch (...) {
        }
        return false;
    }
}

bool StampwellApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        const platform::FolderItem item(static_cast<QFileOpenEvent*>(event)->file());
        platform::runHandler(QStringLiteral("App.Event_OpenDocument"),
                             [&] { App::instance().Event_OpenDocument(item); });
        return true;
    }
    return QApplication::event(event);
}

} // namespace app
