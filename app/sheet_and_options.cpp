/*
 * Runs the selection sheet or the options dialog modally over a parent window, and wires both into
 * the hook table.
 */
#include "app/sheet_and_options.h"

#include "app/options_window.h"
#include "app/select_window.h"
#include "app/service_hooks.h"
#include "platform/ui/sheet_window.h"

#include <QApplication>

namespace app {

void showSelectionSheet(QWidget* parent) { platform::ui::showModalSheet(SelectWindow::instance(parent)); }

void showOptionsDialog(QWidget* parent) { platform::ui::showModalSheet(OptionsWindow::instance(parent)); }

void installSheetAndOptions()
{
    // The active window is looked up at each call, not when the hook is installed.
    serviceHooks().showSelectionSheet = [] { showSelectionSheet(QApplication::activeWindow()); };
    serviceHooks().showOptionsDialog = [] { showOptionsDialog(QApplication::activeWindow()); };
}

} // namespace app
