// Before the application object goes, the program takes its interface down
// itself: the menus released, then every window deleted, with no handler of
// theirs running while the focus and activation move; Qt's own teardown then
// finds nothing of ours to answer.
#include "app/application.h"
#include "app/menu.h"
#include "shell_fixture.h"
#include "shell_window_support.h"

#include "platform/ui/controls.h"

#include <QApplication>
#include <QPointer>

using namespace platform;
using namespace platform::ui;

namespace {

// Checks that taking the interface down is silent and complete. A window with two text fields
// writes the name of each handler that runs into a list owned by the test, and the menu's enabling
// hook writes there too. The test gives a field the focus, empties the list, takes everything
// down, and then expects the list to be empty and every guarded pointer to be null.
class FieldsWindow : public Window {
public:
    // The list is borrowed, not owned, and must outlive the window, since handlers may write to it
    // until the window is deleted.
    explicit FieldsWindow(QStringList* log) : log_(log) {}
    TextField* First() const { return control<TextField>(QStringLiteral("First")); }

protected:
    void Layout() override { applyWindowSet(WindowSet{.Width = 300, .Height = 100, .Title = QStringLiteral("f")}); }
    void CreateControls() override
    {
        int top = 10;
        for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
            auto* field = create<TextField>(ControlSet(ControlKind::TextField, name).at(10, top, 100, 22));
            top += 30;
            // Binds the same kind of handler to all three events of both fields, so a focus change
            // or text change during the take-down leaves its name in the log.
            for (auto* event : {&field->GotFocus, &field->LostFocus, &field->TextChange}) {
                const QString handler = name + QLatin1Char('_') + QLatin1String(event->name());
                event->bind(handler, [this, handler](TextField*) { *log_ << handler; });
            }
        }
    }
    void Event_Close() override { *log_ << QStringLiteral("Event_Close"); }
    void Event_Resized() override { *log_ << QStringLiteral("Event_Resized"); }

private:
    QStringList* log_;
};

} // namespace

TEST_F(ShellTest, TakingTheInterfaceDownRunsNoHandlerAndLeavesNoWindow)
{
    startWith();
    // A QPointer becomes null when its object is deleted, which is how the end of the test can
    // check deletion without touching freed memory.
    QPointer<QWidget> main = mainWindow();
    QPointer<QWidget> bar = mainWindow()->menuBar();
    QStringList log;
    app::Menu::instance().enableMenuItems = [&log] { log << QStringLiteral("enableMenuItems"); };
    QPointer<FieldsWindow> fields = new FieldsWindow(&log);
    fields->build();
    // The main window is activated first and the fields window second, so the take-down has an
    // activation to move as well as a focus.
    activate(main);
    activate(fields);
    fields->First()->setFocus();
    settle();
    // Without the focus in a field, no LostFocus could be provoked and an empty log would prove
    // nothing.
    ASSERT_TRUE(fields->First()->hasFocus());
    // Building and focusing have run handlers of their own; only what comes after this line
    // counts.
    log.clear();

    app::takeDownInterface();
    // Lets queued events arrive before the log is read, so a late handler is caught too.
    settle();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(main);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(fields);
    EXPECT_EQ(app::MainWindow::current(), nullptr);
}
