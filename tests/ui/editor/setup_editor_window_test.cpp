// The setup editor as a window: opening through its accessor and the
// shell's hook, nothing running for its own building, resizing by the lock
// rules, the keyboard order, the font lists, the lost-focus rule and a look
// at every tab.
#include "setup_editor_fixture.h"

#include "../shell_fixture.h"
#include "editor/layout/font_list.h"
#include "platform/failures.h"
#include "platform/fonts.h"
#include "settings/picture_files.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QTabBar>

using namespace platform;
using namespace platform::ui;
using editor::watermark;

namespace {

// The setup editor being built: a window that exists before its accessor returns.
watermark* editorUnderConstruction()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<watermark*>(w))
            return e;
    return nullptr;
}

} // namespace

TEST_F(SetupEditorTest, NothingRunsForTheWindowsOwnBuilding)
{
    QStringList ran;
    QStringList ranWhileNotOpening;
    const HandlerWatch previous = watchHandlers([&](const QString& name) {
        ran << name;
        const watermark* w = editorUnderConstruction();
        if (!w || !OpeningFlag::of(w))
            ranWhileNotOpening << name;
    });
    watermark* w = openEditor();
    watchHandlers(previous);

    EXPECT_TRUE(ranWhileNotOpening.isEmpty()) << ranWhileNotOpening.join(u' ').toStdString();
    EXPECT_TRUE(ran.contains(QStringLiteral("watermark.Event_Open")));
    if (QFontDatabase::families().size() > 1) { // the set's row 1 arrives with the fonts
        EXPECT_TRUE(ran.contains(QStringLiteral("watermark.FontsPop_Change")));
    }
    EXPECT_FALSE(OpeningFlag::of(w));
    EXPECT_TRUE(w->isVisible());

    // Loaded: the saved-setup bar, the Text 1 tab, the preview; no mark, so
    // no thumbnail either.
    EXPECT_EQ(w->PagePanel1()->Value(), 1);
    EXPECT_EQ(w->TabPanel1()->Value(), 0);
    EXPECT_NE(w->Canvas1()->Backdrop(), nullptr);
    EXPECT_EQ(w->Canvas2()->Backdrop(), nullptr);
    for (BevelButton* b : {w->NewBevelbutton(), w->SaveBevelButton(), w->BevelButton5(), w->BevelButton4()})
        EXPECT_NE(b->Icon(), nullptr) << b->Name().toStdString();
}

TEST_F(SetupEditorTest, OneEditorAtATime)
{
    watermark* first = openEditor();
    first->TabPanel1()->setValue(3);
    QWidget other;
    activate(&other);
    EXPECT_EQ(openEditor(), first); // the same window, in front, as it was
    QApplication::processEvents();
    EXPECT_EQ(first->TabPanel1()->Value(), 3);
    EXPECT_EQ(QApplication::activeWindow(), first);

    first->close(); // the close box
    settle();
    EXPECT_EQ(watermark::current(), nullptr);
    watermark* second = openEditor();
    EXPECT_EQ(second->TabPanel1()->Value(), 0);
    EXPECT_EQ(watermark::current(), second);
}

TEST_F(ShellTest, TheConfigureButtonOpensTheSetupEditor)
{
    editor::installSetupEditor();
    // The editor lists the setup library of the data folder start-up sets.
    QDir().mkpath(dataFolder());
    Prefs::appStoreFolder = platform::FolderItem(dataFolder());
    app::MainWindow* main = mainWindow();
    userClick(main->ConfigButton());
    watermark* w = watermark::current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(messages.messages.isEmpty());
    delete w;
}

TEST_F(SetupEditorTest, ResizingMovesTheGroupsAndButtonsByTheirLocks)
{
    watermark* w = openEditor();
    w->setSize(400, 300);
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(600, 470));
    w->setSize(2500, 2500);
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(2000, 2000));

    w->setSize(1000, 700);
    const struct {
        Control* control;
        QRect place;
    } cases[] = {
        {w->TabPanel1(), {7, 50, 978, 175}},
        {w->PagePanel1(), {7, -1, 982, 47}},
        {w->StaticTextx(0), {12, 1, 976, 33}},
        {w->WatermarkListPop(), {745, 8, 192, 20}},
        {w->BevelButton4(), {946, 3, 37, 37}},
        {w->NewBevelbutton(), {11, 3, 37, 37}},
        {w->GroupBoxx(2), {12, 456, 75, 100}},
        {w->Text1X(), {41, 501, 30, 22}},
        {w->GroupBoxx(3), {11, 557, 75, 108}},
        {w->GroupBoxx(4), {912, 456, 75, 100}},
        {w->CustomBox2(), {916, 475, 64, 20}},
        {w->GroupBoxx(5), {912, 561, 75, 104}},
        {w->CanvasColorButton(), {920, 637, 60, 18}},
        {w->CancelButton1(), {20, 670, 69, 20}},
        {w->SaveButton1(), {914, 670, 69, 20}},
        {w->RadioButton4(), {100, 672, 117, 16}},
        {w->RadioButton3(), {227, 674, 146, 16}},
        {w->Canvas1(), {100, 235, 800, 420}}, // the window less 200 x 280
        {w->GroupBoxx(1), {17, 86, 960, 135}},
        {w->ColorButton(), {913, 136, 55, 20}},
        // The image position group keeps its place on its page.
        {w->GroupBoxx(6), {321, 117, 75, 100}},
        {w->CustomBox3(), {325, 136, 64, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.control->bounds(), c.place) << c.control->Name().toStdString();
    EXPECT_TRUE(w->TabPanel1()->bounds().contains(w->GroupBoxx(6)->bounds()));
    EXPECT_TRUE(w->TabPanel1()->bounds().contains(w->Text3Y()->bounds()));

    // Back at the smallest size everything is where it was made.
    w->setSize(600, 470);
    EXPECT_EQ(w->SaveButton1()->bounds(), QRect(514, 440, 69, 20));
    EXPECT_EQ(w->GroupBoxx(4)->bounds(), QRect(512, 226, 75, 100));
}

TEST_F(SetupEditorTest, TheKeyboardStartsAtEachTextPagesFirstControl)
{
    watermark* w = openEditor();
    activate(w);
    QTabBar* tabs = w->TabPanel1()->tabBar();
    const auto tabFromTheTabs = [&] {
        tabs->setFocus(Qt::TabFocusReason);
        userKey(tabs, Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(tabFromTheTabs(), w->WaterField());
    userKey(w->WaterField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->RotationText());

    w->TabPanel1()->setValue(1);
    EXPECT_EQ(tabFromTheTabs(), w->ScalePop2());
}

TEST_F(SetupEditorTest, FontListsHoldTheInstalledFamiliesAndAreChosenByName)
{
    watermark* w = openEditor();
    const QStringList families = QFontDatabase::families();
    for (PopupMenu* list : {w->FontsPop(), w->FontsPop2()}) {
        QStringList rows;
        for (int i = 0; i < list->ListCount(); ++i)
            rows << list->List(i);
        EXPECT_EQ(rows, families);
    }

    const QStringList rows{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Serif")};
    const struct {
        const char* stored;
        int row;
    } cases[] = {
        {"Liberation Serif", 3},
        {"dejavu sans MONO", 2}, // another letter case
        {"", 1},                 // what an empty name draws with
        {"Marker Felt", -1},     // not installed here
        {"DejaVu", -1},          // a prefix is another font
    };
    ASSERT_EQ(kDefaultTextFont, QStringLiteral("DejaVu Sans"));
    for (const auto& c : cases)
        EXPECT_EQ(editor::fontRow(rows, QString::fromLatin1(c.stored)), c.row) << c.stored;

    // A stored row number picks nothing: the name does, on the real list.
    if (!families.contains(QStringLiteral("Liberation Serif")))
        GTEST_SKIP() << "Liberation Serif is not installed";
    WaterVars::W1Font = 0;
    EXPECT_TRUE(editor::selectFont(w->FontsPop(), QStringLiteral("liberation serif")));
    EXPECT_EQ(w->FontsPop()->Text(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(editor::selectFont(w->FontsPop(), QStringLiteral("Marker Felt")));
    EXPECT_EQ(w->FontsPop()->ListIndex(), -1);
}

TEST_F(SetupEditorTest, ClickingButtonsAndTabsLeavesTheFocusAndRunsNoCheck)
{
    watermark* w = openEditor();
    activate(w);
    QStringList lostFocus;
    const HandlerWatch previous = watchHandlers([&](const QString& name) {
        if (name.endsWith(QStringLiteral("_LostFocus")))
            lostFocus << name;
    });
    w->TabPanel1()->setValue(5);
    w->fNonvisual_created()->setFocus();
    ASSERT_TRUE(w->fNonvisual_created()->hasFocus());
    // (Save and Cancel close the window.)
    const std::initializer_list<Control*> clicked{w->CanvasColorButton(), w->RadioButton4(), w->fNonvisual_createdbutton(),
                                                  w->fNonvisual_only(), w->RadioButton3()};
    for (Control* button : clicked) {
        userClick(button->widget());
        EXPECT_TRUE(w->fNonvisual_created()->hasFocus()) << button->Name().toStdString();
    }
    // Another tab puts the field away; that is no move to another control.
    QTabBar* tabs = w->TabPanel1()->tabBar();
    const QPoint atTab = tabs->tabRect(2).center();
    QMouseEvent press(QEvent::MouseButtonPress, atTab, tabs->mapToGlobal(atTab), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    EXPECT_EQ(w->TabPanel1()->Value(), 2);
    // Moving on inside the window is.
    w->TabPanel1()->setValue(5);
    w->fNonvisual_created()->setFocus();
    w->fNonvisual_modified()->setFocus();
    watchHandlers(previous);
    EXPECT_EQ(lostFocus, QStringList{QStringLiteral("watermark.fNonvisual_created_LostFocus")});
}

TEST_F(SetupEditorTest, NoCaptionIsClipped)
{
    watermark* w = openEditor();
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
}

// Each tab and the setup bar at the smallest size, and one tab larger.
TEST_F(SetupEditorTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("STAMPWELL_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set STAMPWELL_SCREENSHOT_DIR to look at the setup editor";
    // Two texts, a picture mark, bands and a frame.
    WaterVars::W1Text = QStringLiteral("© Stampwell");
    WaterVars::W1SizeList = 13;
    WaterVars::W1Size = 36;
    WaterVars::W1Rotation = -20;
    WaterVars::W1Color = settings::Color{0xFFFFFF};
    WaterVars::W2Text = QStringLiteral("<!--BriskoFileName-->");
    WaterVars::W2Position = 8;
    WaterVars::W2Color = settings::Color{0xFFEE00};
    WaterVars::WiPath = testing_support::fixture(QStringLiteral("plain.png"));
    WaterVars::WIpicture = settings::openPictureAnyKind(FolderItem(WaterVars::WiPath));
    WaterVars::WIposition = 0;
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;
    WaterVars::BorderTop = WaterVars::BorderBottom = true;
    WaterVars::BorderTopColor = WaterVars::BorderBottomColor = settings::Color{0x202020};
    WaterVars::BorderTopHeight = WaterVars::BorderBottomHeight = 12;
    WaterVars::ShowFrame = true;
    FrameVars::Frame_border_width = 6;
    FrameVars::Matte_width = 10;
    FrameVars::Matte_color = settings::Color{0xEEEEDD};
    FrameVars::Frame_border_color = settings::Color{0x553311};
    FrameVars::Frame_transparency = 100;
    watermark* w = openEditor();
    const QStringList names{"text1", "text2", "image1", "image_borders", "frames", "nonvisual", "tips"};
    for (int tab = 0; tab < names.size(); ++tab) {
        w->TabPanel1()->setValue(tab);
        saveScreenshot(w, QStringLiteral("setup_editor_") + names[tab]);
    }
    w->TabPanel1()->setValue(0);
    w->PagePanel1()->setValue(1);
    saveScreenshot(w, QStringLiteral("setup_editor_bar"));
    w->setSize(1000, 700);
    w->TabPanel1()->setValue(4);
    saveScreenshot(w, QStringLiteral("setup_editor_frames_1000x700"));
}
