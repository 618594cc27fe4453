// Typing in every multi-line field of the program, key by key as a user
// types: each Return makes a line, however many follow one another.
#include "editor/setup_editor_fixture.h"

#include "platform/ui/controls.h"
#include "services/feedback_win.h"
#include "services/help_win.h"
#include "services/update_project_win.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace platform;
using namespace platform::ui;

namespace {

// Clicks into the field as the user does, the caret going to its end.
void clickInto(TextArea* field)
{
    activate(field->window());
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
}

// Brings the field's page to the front, where the field is on a tab panel.
void showPageOf(Control* c)
{
    if (auto* tabs = dynamic_cast<TabPanel*>(c->parentControl()))
        tabs->setValue(c->TabPanelIndex() - 1);
}

const struct {
    const char* name;
    const char* before; // set by code
    const char* typed;
    const char* text;
} kTypings[] = {
    {"three Returns, then a letter", "", "\r\r\rb", "\r\r\rb"},
    {"a line, three Returns, a line", "", "a\r\r\rb", "a\r\r\rb"},
    {"blank lines between lines", "", "a\r\rb\r\r\rc\r", "a\r\rb\r\r\rc\r"},
    {"after a text set by code", "x", "\r\ry", "x\r\ry"},
};

// A window with one right-aligned text area.
class RightAlignedArea : public Window {
public:
    TextArea* Area() const { return control<TextArea>(QStringLiteral("Area")); }

protected:
    void Layout() override { applyWindowSet(WindowSet{.Width = 300, .Height = 200, .Title = QStringLiteral("a")}); }
    void CreateControls() override
    {
        create(ControlSet(ControlKind::TextArea, QStringLiteral("Area")).at(10, 10, 280, 180).with("Alignment", 2));
    }
};

// The setup editor's fixture, closing the service windows too.
class MultilineTypingTest : public SetupEditorTest {
protected:
    void TearDown() override
    {
        delete services::FeedbackWin::current();
        delete services::UpdateProjectWin::current();
        delete services::HelpWin::current();
        SetupEditorTest::TearDown();
    }
};

} // namespace

TEST_F(MultilineTypingTest, EveryReturnTypedMakesALine)
{
    const std::vector<std::function<Window*()>> openers{
        [] { return services::FeedbackWin::instance(); },
        [] { return editor::watermark::instance(); },
        [] { return services::UpdateProjectWin::instance(); },
        [] { return services::HelpWin::instance(); },
    };
    for (const auto& typing : kTypings) {
        QStringList typedIn;
        // Each typing in windows just opened, as the user finds them.
        for (const auto& open : openers) {
            Window* window = open();
            window->show();
            for (Control* c : window->controls()) {
                auto* field = dynamic_cast<TextArea*>(c);
                if (!field || field->isReadOnly())
                    continue;
                SCOPED_TRACE(field->Name().toStdString() + ": " + typing.name);
                typedIn << field->Name();
                showPageOf(field);
                field->setText(QString::fromLatin1(typing.before));
                clickInto(field);
                ASSERT_EQ(QApplication::focusWidget(), field);
                QTest::keyClicks(field, QString::fromLatin1(typing.typed)); // "\r" is a press of Return
                EXPECT_EQ(field->Text(), QString::fromLatin1(typing.text));
            }
            delete window;
            settle();
        }
        // The feedback comment, the setup's file comment, the update notes and the help text.
        EXPECT_EQ(typedIn,
                  QStringList({"CommentField", "fNonvisual_comments", "ChangeField", "bChangeField", "ContentField"}));
    }
}

// The area's alignment holds for every line, typed or set by code, and
// costs no Return.
TEST_F(MultilineTypingTest, ARightAlignedAreaKeepsEveryLineAtTheRight)
{
    for (const auto& typing : kTypings) {
        SCOPED_TRACE(typing.name);
        auto* w = new RightAlignedArea;
        w->build();
        TextArea* area = w->Area();
        area->setText(QString::fromLatin1(typing.before));
        clickInto(area);
        QTest::keyClicks(area, QString::fromLatin1(typing.typed));
        EXPECT_EQ(area->Text(), QString::fromLatin1(typing.text));
        // The caret, after the last letter typed, stands at the right edge.
        EXPECT_GT(area->cursorRect().left(), area->viewport()->width() * 3 / 4);
        delete w;
        settle();
    }
}
