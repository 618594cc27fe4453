// "About Stampwell": its texts and layout, centring on the main screen, the
// background click, Return and Escape, reopening and its two web pages.
#include "services_fixture.h"

#include "platform/main_screen.h"
#include "services/about.h"

#include <QApplication>
#include <QTest>

using namespace platform;
using namespace platform::ui;
using services::About;

namespace {

// Works on the one box that About::open() shows and About::current() returns, driven by clicks,
// keys and the buttons' own click(). A test opens the box, acts on it and then asks boxOpen()
// whether it is still there. The base fixture's settle(), opened, server and build() do the rest.
class AboutTest : public ServicesTest {
protected:
    static bool boxOpen()
    {
        // Settling comes before the question, so that a close the last click set going has taken
        // effect.
        settle();
        return About::current() != nullptr;
    }
    // A click where the user points: on whatever lies there.
    static void clickAt(About* box, QPoint at)
    {
        // QTest::mouseClick sends the event straight to the widget it is given, without looking
        // for what lies under the point. So the child is looked up here, and the point is mapped
        // into that child's own coordinates. On bare background childAt() returns null and the box
        // itself takes the click.
        QWidget* target = box->childAt(at) ? box->childAt(at) : box;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, at));
    }
};

} // namespace

TEST_F(AboutTest, ShowsItsTextsInItsPlaces)
{
    About::open();
    About* a = About::current();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Title(), QStringLiteral("About Stampwell"));
    EXPECT_EQ(QSize(a->Width(), a->Height()), QSize(561, 296));
    EXPECT_FALSE(a->Resizeable());
    // The mask strips the hint bits. The rest is compared for equality because Qt's window types
    // share bits: Qt::Dialog contains the bit of Qt::Window.
    EXPECT_EQ(a->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(a->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(a->StaticTextx(0)->Text(),
              QStringLiteral("Stampwell") + QString(38, u' ') +
                  QStringLiteral("by QOR Design\r\r   Stampwell allows you to quickly and easily add a watermark to "
                                 "an individual image or to a folder of images."));

    // The rows stand in the order of controls(). Places are in the window's coordinates even for
    // grouped controls: StaticText1 at y 163 lies inside GroupBox1, which covers 133 to 239. An
    // empty size means that TextSize() holds no value.
    const struct {
        const char* name;
        ControlKind kind;
        QRect place;
        bool inGroup;
        const char* text;
        std::optional<double> size;
    } rows[] = {
        {"StaticTextx", ControlKind::Label, {13, 13, 404, 81}, false, "Stampwell ", 12},
        {"Canvas1", ControlKind::Canvas, {434, 6, 128, 123}, false, "", std::nullopt},
        {"CloseButton1", ControlKind::PushButton, {169, 251, 69, 20}, false, "Close", 12},
        {"GroupBox1", ControlKind::GroupBox, {13, 133, 520, 107}, false, "Also From QOR Design", std::nullopt},
        {"StaticText1", ControlKind::Label, {23, 163, 365, 25}, true, "Kaveldo - Sell your products online (such as photos)",
         std::nullopt},
        {"StaticText4", ControlKind::Label, {23, 197, 365, 25}, true, "Brisko Web Albums - Create custom web photo albums",
         std::nullopt},
        {"SWLButton", ControlKind::PushButton, {404, 164, 120, 20}, true, "View Website", std::nullopt},
        {"VNOButton", ControlKind::PushButton, {404, 198, 120, 20}, true, "View Website", std::nullopt},
    };
    // This must stop the test on a mismatch, since the loop indexes controls() by the table's
    // length.
    ASSERT_EQ(a->controls().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        Control* c = a->controls()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(c->Name(), QLatin1String(rows[i].name));
        EXPECT_EQ(c->kind(), rows[i].kind);
        EXPECT_EQ(c->bounds(), rows[i].place);
        // Grouped controls are in the same flat list as the others; their parent alone tells them
        // apart.
        EXPECT_EQ(c->parentControl(), rows[i].inGroup ? static_cast<Control*>(a->GroupBox1()) : nullptr);
        EXPECT_EQ(c->TextFont(), QStringLiteral("System"));
        EXPECT_EQ(c->TextSize(), rows[i].size);
        QString text = QStringLiteral("");
        if (auto* l = dynamic_cast<Label*>(c))
            text = l->Text();
        else if (auto* b = dynamic_cast<PushButton*>(c))
            text = b->Caption();
        else if (auto* g = dynamic_cast<GroupBox*>(c))
            text = g->Caption();
        // A prefix is enough here, as the long description was compared in full above.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(rows[i].text)));
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            // The keyboard checks in the click test rest on this: with neither flag set, Return
            // and Escape have no button to press.
            EXPECT_FALSE(b->Default() || b->Cancel());
        }
    }
    EXPECT_EQ(a->StaticTextx(0)->Index(), 0);
    EXPECT_NE(a->Canvas1()->Backdrop(), nullptr);
    EXPECT_FALSE(a->Canvas1()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(clippedCaptions(*a).isEmpty()) << clippedCaptions(*a).join(u' ').toStdString();
    saveScreenshot(a, QStringLiteral("about_box"));
}

TEST_F(AboutTest, CentresALittleAboveTheMiddleOfTheMainScreen)
{
    // Each position is half of the space left over, raised by 50. At 1280 x 1024, x is (1280 -
    // 561) / 2 = 359 and y is (1024 - 296) / 2 - 50 = 314. The third adds the screen's own origin:
    // 1920 + 359 = 2279 and 32 + 348 - 50 = 330.
    const struct {
        QRect screen;
        QPoint topLeft;
    } cases[] = {
        {{0, 0, 1280, 1024}, {359, 314}},
        {{0, 0, 1280, 900}, {359, 252}},
        {{1920, 32, 1280, 992}, {2279, 330}},  // a main screen right of another, under a panel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.height());
        setMainScreenArea([&] { return c.screen; });
        About::open();
        EXPECT_EQ(About::current()->geometry().topLeft(), c.topLeft);
        // Opening again would bring back the same box unmoved, so each round needs a new one to
        // see its own screen.
        delete About::current();
    }
    // On a screen too low for it a little above the middle, its title bar
    // stays on the screen, as every window's does.
    const QRect low(0, 0, 800, 300);
    // The same sum would give y = (300 - 296) / 2 - 50 = -48, above the top edge.
    setMainScreenArea([&] { return low; });
    About::open();
    About* a = About::current();
    activate(a);
    // One call handles just what is pending, so several are made to let the window system's
    // replies to showing and moving the box come in.
    for (int round = 0; round < 20; ++round)
        QApplication::processEvents();
    EXPECT_EQ(a->geometry().left(), 119);
    EXPECT_TRUE(low.contains(a->frameGeometry())) << a->frameGeometry().y();
    delete a;
}

TEST_F(AboutTest, ABackgroundClickClosesItAndAClickOnAControlDoesNot)
{
    About::open();
    About* a = About::current();
    activate(a);
    // The last point is inside the group box, which ends at y 239, but below its lowest control,
    // StaticText4, which ends at 221. It tests the group box's own empty surface.
    for (const QPoint on : {QPoint(60, 40) /* description */, QPoint(480, 60) /* logo */,
                            QPoint(200, 232) /* group box */}) {
        clickAt(a, on);
        EXPECT_TRUE(boxOpen()) << on.x() << "," << on.y();
    }
    // Neither Return nor Escape presses a button, on the box or on its focused button.
    a->CloseButton1()->setFocus();
    for (QWidget* target : {static_cast<QWidget*>(a), static_cast<QWidget*>(a->CloseButton1())}) {
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    EXPECT_TRUE(boxOpen());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(opened.isEmpty());

    // Bare background: below the description, which ends at y 93, above the group box at 133 and
    // left of the logo at 434.
    clickAt(a, QPoint(300, 110));
    EXPECT_FALSE(boxOpen());
}

TEST_F(AboutTest, ReopeningBringsTheSameBoxWithoutMovingIt)
{
    About::open();
    About* a = About::current();
    // Moved away from the centre, so that centring it again on the second open() would show.
    a->move(40, 50);
    // Read back instead of assumed, since a window system may adjust a requested position.
    const QPoint at = a->pos();
    About::open();
    EXPECT_EQ(About::current(), a);
    EXPECT_EQ(a->pos(), at);
}

TEST_F(AboutTest, EachButtonOpensItsPageAndTheBoxStays)
{
    build([](app::BuildSettings& s) { s.secondProductSite = QStringLiteral("https://kaveldo.example.org"); });
    About::open();
    About* a = About::current();
    a->SWLButton()->click();
    a->VNOButton()->click();
    // The list also fixes the order, and shows that the bare site address from the settings is
    // opened with a closing slash.
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://kaveldo.example.org/"),
                                   server.site() + QStringLiteral("/brisko.html")}));
    EXPECT_TRUE(boxOpen());

    a->CloseButton1()->click();
    EXPECT_FALSE(boxOpen());
}
