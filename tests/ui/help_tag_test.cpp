// Help tags as their tooltips show them: line breaks shown, no empty last line.
#include "platform/ui/control.h"
#include "shell_fixture.h"
#include "shell_window_support.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

// Feeds tooltipText() one tag per row. The rows pin that closing breaks all go, whether \r, \n,
// \r\n or two in a row, while a break inside stays and comes out as a single \n: "two\rlines\r"
// gives "two\nlines". A blank before the closing break is kept, and a tag that is only a break
// gives an empty text.
TEST(HelpTags, ATrailingLineBreakLeavesNoEmptyLastLine)
{
    struct Case {
        const char* tag;
        const char* shown;
    };
    const Case cases[] = {
        {"Watermark an image and make a new file\r", "Watermark an image and make a new file"},
        {"ends with a line feed\n", "ends with a line feed"},
        {"ends with both\r\n", "ends with both"},
        {"two breaks\r\r", "two breaks"},
        {"two\rlines\r", "two\nlines"},
        {"two\r\nlines", "two\nlines"},
        {"a blank before \r", "a blank before "},
        {"\r", ""},
        {"", ""},
        {"no break", "no break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ui::tooltipText(QString::fromLatin1(c.tag)), QString::fromLatin1(c.shown)) << c.tag;
}

// Finds Qt's tooltip label among the top-level widgets by its object name, since QToolTip gives no
// access to it. Null when no tip is visible, so callers assert before they use it.
QLabel* shownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

class HelpTagTest : public ShellTest {};

TEST_F(HelpTagTest, TheBigButtonsTooltipIsOneLine)
{
    app::MainWindow* window = mainWindow();
    platform::ui::BevelButton* button = window->BevelButton2();
    // The tag keeps what was set; the tooltip drops the closing line break.
    EXPECT_EQ(button->HelpTag(), QStringLiteral("Watermark an image and make a new file\r"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Watermark an image and make a new file"));

    activate(window);
    // A one-letter tip over the same button gives the height of a single line in the current font
    // and style, so no pixel count is fixed here.
    QToolTip::showText(button->mapToGlobal(QPoint(20, 20)), QStringLiteral("x"), button);
    ASSERT_TRUE(shownTip());
    const int oneLine = shownTip()->sizeHint().height();
    QToolTip::hideText();

    const QPoint at(40, 40);
    // The event is sent straight to the button, so its own tooltip handling runs without a real
    // hover or its delay.
    QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &help);
    QLabel* tip = shownTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), QStringLiteral("Watermark an image and make a new file"));
    // An empty last line would not show in a glance at the text, but it would make the label
    // taller than the "x" tip.
    EXPECT_EQ(tip->sizeHint().height(), oneLine);
    QToolTip::hideText();
}

} // namespace
