/*
 * Builds the main window and passes what the user does there to App or to the service hooks.
 * _CreateControls0 makes the controls and binds their events to the methods below; Event_Open then
 * fills them from the settings and calls App::mainWindowOpened. Drops go through App::dropLater,
 * and holdForJob disables what could start a second job or change the setup. The windowopening
 * flag keeps a value set by the program from being written to the options as if the user had
 * chosen it.
 */
#include "app/main_window.h"

#include "app/app.h"
#include "app/menu.h"
#include "app/picture_resources.h"
#include "app/service_hooks.h"
#include "platform/special_folders.h"
#include "settings/app_core.h"
#include "settings/model.h"

#include <QFile>

namespace app {

using namespace platform::ui;
using platform::ControlKind;
using platform::ControlSet;
using platform::WindowSet;

namespace {
platform::ui::SingleInstance<MainWindow>& single()
{
    static platform::ui::SingleInstance<MainWindow> s;
    return s;
}
} // namespace

MainWindow* MainWindow::instance() { return single().get(); }
// Can be null while no main window exists, so App tests the result before using it.
MainWindow* MainWindow::current() { return single().current(); }

MainWindow::MainWindow()
{
    settings::appCore().setTitleSink([this](const QString& title) { setTitle(title); });
}

// The sink captured this window, so it has to be removed here; a later title change would
// otherwise call into a destroyed object.
MainWindow::~MainWindow() { settings::appCore().setTitleSink(nullptr); }

void MainWindow::Layout()
{
    setMenuBar(Menu::instance().makeBar(this));
    // The logo canvas ends at x = 472 + 128 = 600 and the note at y = 368 + 62 = 430, so a width
    // below 600 would cut into the logo.
    applyWindowSet(WindowSet{.Placement = 0,
                             .Width = 600,
                             .Height = 450,
                             .MinWidth = 600,
                             .MinHeight = 450,
                             .MaxWidth = 32000,
                             .MaxHeight = 32000,
                             .Frame = 0,
                             .Title = QStringLiteral("Stampwell by QOR Design"),
                             .Visible = true,
                             .FullScreen = false,
                             .MenuBarVisible = true,
                             .CloseButton = true,
                             .Resizeable = false,
                             .MaximizeButton = true,
                             .MinimizeButton = true});
}

void MainWindow::CreateControls() { _CreateControls0(); }

void MainWindow::_CreateControls0()
{
    using K = ControlKind;
    // Tab positions follow the order of creation, so a control inserted in the middle moves the
    // later ones along. The timers and the toolbar take no number.
    int tab = 0;
    create(ControlSet(K::Canvas, QStringLiteral("Canvas1"))
               .backdrop(&PictureResources::SWLLogo)
               .at(472, 18, 128, 128)
               .tab(tab++)
               .with("AcceptFocus", false));
    // The labels called StaticTextx share one name and are told apart by the index passed after
    // it: 3, 2, 1 and 6, which is not their order on screen.
    create(ControlSet(K::Label, QStringLiteral("StaticTextx"), 3)
               .at(28, 108, 189, 20)
               .tab(tab++)
               .text(QStringLiteral("Configure Watermark Settings")));
    create(ControlSet(K::Label, QStringLiteral("StaticTextx"), 2)
               .at(28, 51, 445, 45)
               .tab(tab++)
               .size(12)
               .text(QStringLiteral("Stampwell lets you apply a watermark easily to a single image or a folder of "
                                    "images. You can drop images or folders on the icon or in this window the images "
                                    "will be given the configured watermark."))
               .with("Multiline", true)
               .with("TextFont", "Arial")
               .with("Italic", true));
    create(ControlSet(K::Label, QStringLiteral("StaticTextx"), 1)
               .at(72, 26, 53, 20)
               .tab(tab++)
               .size(12)
               .text(QStringLiteral("Version:"))
               .with("Bold", true));
    // This text stands only until Event_Open puts CurrentVersionQOR in its place.
    create(ControlSet(K::Label, QStringLiteral("VersionText"))
               .at(137, 26, 149, 20)
               .tab(tab++)
               .size(12)
               .text(QStringLiteral("3.0 beta"))
               .with("Underline", true));
    auto* bevel = create<BevelButton>(ControlSet(K::BevelButton, QStringLiteral("BevelButton2"))
                                          .icon(&PictureResources::SWLMainButton)
                                          .at(28, 140, 552, 172)
                                          .tab(tab++)
                                          .size(12)
                                          .help(QStringLiteral("Watermark an image and make a new file\r"))
                                          .caption(QString())
                                          .with("CaptionAlign", 3)
                                          .with("CaptionPlacement", 1)
                                          .with("IconAlign", 0)
                                          .with("IconDX", 0)
                                          .with("IconDY", 0)
                                          .with("Bevel", 3)
                                          .with("HasMenu", 0)
                                          .with("ButtonType", 0)
                                          .with("Value", false)
                                          .with("AcceptFocus", false));
    bind(bevel->Action, &MainWindow::BevelButton2_Action);
    // The button has a drop handler of its own. It does the same as the window's and differs in
    // the handler name and the message it passes on.
    bind(bevel->DropObject, &MainWindow::BevelButton2_DropObject);
    // Created with mode 0; Event_Open sets ModeSingle once the window opens.
    auto* timer1 = create<Timer>(ControlSet(K::Timer, QStringLiteral("Timer1")).with("Mode", 0).with("Period", 2000));
    bind(timer1->Action, &MainWindow::Timer1_Action);
    auto* config = create<PushButton>(
        ControlSet(K::PushButton, QStringLiteral("ConfigButton"))
            .at(229, 106, 160, 22)
            .tab(tab++)
            .caption(QStringLiteral("Configure"))
            .help(QStringLiteral("This is the 1st step. Configure how you want your watermark to look."))
            .with("Default", true));
    bind(config->Action, &MainWindow::ConfigButton_Action);
    // Ticked here, but Event_Open overwrites the tick with the stored preference.
    auto* box = create<CheckBox>(
        ControlSet(K::CheckBox, QStringLiteral("InteractiveBox"))
            .at(28, 322, 463, 20)
            .tab(tab++)
            .caption(QStringLiteral("Enable Interactive Mode - preview/modify before watermarking"))
            .help(QStringLiteral("Enable the interactive mode so that you can preview the image with watermark "
                                 "before you apply the watermark"))
            .with("Value", true));
    bind(box->Action, &MainWindow::InteractiveBox_Action);
    create(ControlSet(K::Label, QStringLiteral("StaticTextx"), 6)
               .at(28, 368, 552, 62)
               .tab(tab++)
               .text(QStringLiteral("Note : Stampwell converts images to 72 dpi by default, but you can choose to "
                                    "retain the image dpi settings by selecting that option in the preferences. X "
                                    "and Y coordinates are offsets from the top left using center alignment. "))
               .with("Multiline", true));
    auto* quit = create<Timer>(ControlSet(K::Timer, QStringLiteral("QuitTimer")).with("Mode", 0).with("Period", 1000));
    bind(quit->Action, &MainWindow::QuitTimer_Action);
    auto* test = create<PushButton>(ControlSet(K::PushButton, QStringLiteral("testButton1"))
                                        .at(511, 322, 69, 20)
                                        .tab(tab++)
                                        .caption(QStringLiteral("test"))
                                        .hidden());
    bind(test->Open, &MainWindow::testButton1_Open);
    bind(test->Action, &MainWindow::testButton1_Action);
    auto* toolbar = create<app::Toolbar1>(ControlSet(K::Toolbar, QStringLiteral("Toolbar1")).at(20, 14, 402, 14));
    bind(toolbar->Action, &MainWindow::Toolbar1_Action);
}

void MainWindow::Event_Open()
{
    platform::guard(QStringLiteral("Error in Main.open"), [this] {
        // Folders are accepted beside the image types because ProcessDrop marks a dropped folder
        // as a batch.
        for (const char* type : {"special/folder", "image/jpeg", "image/gif", "image/png", "image/tiff"})
            AcceptFileDrop(QLatin1String(type));
        VersionText()->setText(settings::appCore().CurrentVersionQOR);
        Timer1()->setMode(Timer::ModeSingle);
        // Set while windowopening has not yet been cleared below: InteractiveBox_Action may answer
        // the change, and it must not save the options just because the window opened.
        InteractiveBox()->setValue(Prefs::InteractiveMode);
        windowopening = false;
        callHook(serviceHooks().rateMyAppStart);
        // Comes last because the documents it hands on reach ProcessDrop, which reads the
        // interactive box filled in above.
        App::instance().mainWindowOpened(*this);
    });
}

void MainWindow::clearInteractiveBoxForJob()
{
    // The earlier value is put back instead of a plain false, so a call made while the window is
    // still opening leaves the flag set for the rest of Event_Open.
    const bool wasOpening = windowopening;
    windowopening = true;
    InteractiveBox()->setValue(false);
    windowopening = wasOpening;
}

void MainWindow::holdForJob(bool running)
{
    // The casts give the three controls one common pointer type for the loop. A control without a
    // widget is skipped.
    for (platform::ui::Control* control : {static_cast<platform::ui::Control*>(BevelButton2()),
                                           static_cast<platform::ui::Control*>(ConfigButton()),
                                           static_cast<platform::ui::Control*>(InteractiveBox())})
        if (QWidget* widget = control->widget())
            widget->setEnabled(!running);
    // ToolItemhelp is left out: opening the help neither starts a job nor changes the setup, so it
    // stays usable during a batch.
    for (const char* name : {"ToolItemNew", "ToolItemSave", "ToolItemLoad", "ToolItemPref", "ToolItemConfig"})
        Toolbar1()->setItemEnabled(QLatin1String(name), !running);
}

void MainWindow::Event_DropObject(const std::vector<platform::FolderItem>& items)
{
    // Passing this window as the context means a drop still waiting when the window is destroyed
    // is discarded with it.
    App::instance().dropLater(this, items, QStringLiteral("MainWindow.Event_DropObject"),
                              QStringLiteral("Error in main.dropobject"));
}

void MainWindow::BevelButton2_DropObject(const std::vector<platform::FolderItem>& items)
{
    App::instance().dropLater(this, items, QStringLiteral("MainWindow.BevelButton2_DropObject"),
                              QStringLiteral("Error in main.bevelbutton.dropobject"));
}

void MainWindow::BevelButton2_Action()
{
    platform::guard(QStringLiteral("Error in Replace image button"),
                    [] { callHook(serviceHooks().showSelectionSheet); });
}

void MainWindow::ConfigButton_Action()
{
    // The toolbar's ToolItemConfig and the engine's request wired in App::_NewAppInstance use the
    // same hook, so a change to it reaches all three.
    platform::guard(QStringLiteral("Error in Config button"), [] { callHook(serviceHooks().showSetupEditor); });
}

void MainWindow::InteractiveBox_Action()
{
    // The preference in memory follows the box in every case; only the writing of the options
    // depends on windowopening.
    Prefs::InteractiveMode = InteractiveBox()->Value();
    if (!windowopening)
        settings::appCore().PREFSPrefssaveallxml1();
}

void MainWindow::Timer1_Action()
{
    platform::guard(QStringLiteral("error in timer1"), [this] {
        // The prompt would open inside the job's wait: it comes once the job has ended.
        if (App::instance().isJobRunning()) {
            // Returning here skips the ModeOff at the end, so the timer stays in use and the check
            // is made again later.
            Timer1()->Reset();
            return;
        }
        // Stays empty when the file does not exist. Empty differs from "0", so the prompt is shown
        // then too; only a first line of exactly "0" holds it back.
        QString firstLine;
        QFile file(platform::autoUpdateFile());
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("AutoUpdate cannot be read");
            // readLine() stops at a line feed alone, so text with bare carriage returns arrives in
            // one piece. Cutting at both characters turns "0\r\n" as well as "0\r1\r" into "0".
            QByteArray line = file.readLine();
            for (const char end : {'\r', '\n'})
                if (const qsizetype at = line.indexOf(end); at >= 0)
                    line.truncate(at);
            firstLine = QString::fromUtf8(line);
        }
        if (firstLine != QLatin1String("0"))
            callHook(serviceHooks().showUpdatePrompt);
        Timer1()->setMode(Timer::ModeOff);
    });
}

void MainWindow::QuitTimer_Action()
{
    App& app = App::instance();
    // Calling an empty std::function throws, hence the test before the call.
    if (app.quit)
        app.quit(app.exitStatus());
}

void MainWindow::testButton1_Open() {}

void MainWindow::testButton1_Action() {}

void MainWindow::Toolbar1_Action(ToolItem* item)
{
    platform::guard(QStringLiteral("error is MainWindow.load toolbar1"), [item] {
        const QString name = item->Name;
        // Letter case is ignored, so "toolitemnew" matches as well. A name that fits none of the
        // branches does nothing.
        const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        ServiceHooks& hooks = serviceHooks();
        if (is("ToolItemNew"))
            callHook(hooks.showSavedSetupSave);
        else if (is("ToolItemSave"))
            callHook(hooks.showSavedSetupSaveNamed);
        else if (is("ToolItemLoad"))
            callHook(hooks.showSavedSetupLoad);
        else if (is("ToolItemPref"))
            callHook(hooks.showOptionsDialog);
        else if (is("ToolItemConfig"))
            callHook(hooks.showSetupEditor);
        else if (is("ToolItemhelp"))
            callHook(hooks.showHelp);
    });
}

bool MainWindow::Event_KeyDown(const QString&) { return false; }

void MainWindow::Event_Close()
{
    App& app = App::instance();
    // Has to come before the quit: with a job running the program ends inside this call. Otherwise
    // it returns, and the quit below carries the job's status, for example 1 after a job that
    // raised two messages.
    app.stopBatchToQuit();
    if (app.quit)
        app.quit(app.exitStatus());
}

} // namespace app
