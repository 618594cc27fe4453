/*
 * Runs the sheet where the user picks one image or a folder to watermark, and passes the choice on
 * to the marking work. Both pick buttons go through runPick(), which guards the pick, lowers the
 * single-image flag and closes the sheet unless the pick was refused for lack of a watermark
 * setup. The marking itself is reached through sheetWork(), except for a single image in
 * interactive mode, which goes to another window by a hook.
 */
#include "app/select_window.h"

#include "app/interface_icons.h"
#include "app/service_hooks.h"
#include "engine/pipeline.h"
#include "engine/setup_pictures.h"
#include "platform/dialogs.h"
#include "platform/failures.h"
#include "platform/msgbox.h"
#include "settings/model.h"
#include "settings/remembered_places.h"

#include <QIcon>

namespace app {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Used for folder picks as well, since runPick() serves both buttons.
const QString kButtonFailure = QStringLiteral("Error in Replace image button");

// Built on first use and shared by instance() and current(), so both speak of the same sheet.
SingleInstance<SelectWindow>& openSheet()
{
    static SingleInstance<SelectWindow> sheet;
    return sheet;
}

// The desktop theme's caution icon at the size asked for, else our own sign.
QImage cautionIcon(int pixels)
{
    const QIcon theme = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    if (!theme.isNull()) {
        const QImage image = theme.pixmap(QSize(pixels, pixels)).toImage();
        // A theme icon can come back smaller than requested, because QIcon does not enlarge its
        // pixmaps. Asked for 128 pixels, a theme with only 48 fails this test and our own sign is
        // drawn at full size.
        if (image.width() >= pixels)
            return image;
    }
    return cautionSign(pixels);
}

} // namespace

// Returns a reference to the one static object, so a function assigned into it replaces the
// default for every later pick. The defaults pass an empty FolderItem as the second argument.
SheetWork& sheetWork()
{
    static SheetWork work{
        [](const FolderItem& file) { WaterVars::MarkImg(file, FolderItem()); },
        [](const FolderItem& folder) { WaterVars::Markfld(folder, FolderItem()); },
    };
    return work;
}

SelectWindow::SelectWindow(QWidget* parent) : SheetWindow(parent) {}

SelectWindow* SelectWindow::instance(QWidget* parent) { return openSheet().get(parent); }

SelectWindow* SelectWindow::current() { return openSheet().current(); }

void SelectWindow::Layout()
{
    // The rest of the set keeps its common values.
    applyWindowSet(WindowSet{.Placement = 2,
                             .Width = 488,
                             .Height = 127,
                             .Frame = 8,
                             .Title = QStringLiteral("Select the Image or Folder"),
                             .LiveResize = false,
                             .MacProcID = 1044});
}

void SelectWindow::CreateControls()
{
    // The three buttons share top 91 and height 20, ending at 111 in a window 127 high. Only left
    // edge and width vary: the folder button spans 216 to 336, and the image button starts 15
    // further on.
    const auto button = [](const char* name, int left, int width, const char* caption, int tab) {
        return ControlSet(K::PushButton, QString::fromLatin1(name))
            .at(left, 91, width, 20)
            .caption(QString::fromLatin1(caption))
            .tab(tab)
            .size(12);
    };
    auto* image = create<PushButton>(button("ImageButton", 351, 120, "Single Image", 0).with("Default", true));
    auto* folder = create<PushButton>(button("FolderButton", 216, 120, "Folder of Images", 1));
    auto* cancel = create<PushButton>(button("CancelButton", 20, 106, "Cancel", 2));
    create(ControlSet(K::Label, QStringLiteral("StaticText1"))
               .at(139, 32, 329, 32)
               .text(QStringLiteral("Select the Image or Folder of Images to Watermark."))
               .with("TextAlign", 2)
               .with("Multiline", true)
               .tab(3));
    auto* canvas = create<Canvas>(ControlSet(K::Canvas, QStringLiteral("Canvas1")).at(20, 15, 64, 64).tab(4));

    bind(image->Action, &SelectWindow::ImageButton_Action);
    bind(folder->Action, &SelectWindow::FolderButton_Action);
    bind(cancel->Action, &SelectWindow::CancelButton_Action);
    bind(canvas->Paint, &SelectWindow::Canvas1_Paint);
}


// Returns true when there is no usable watermark, after telling the user and calling for the setup
// editor. The smart flag is cleared first, so it is off whichever way the check goes.
bool SelectWindow::refuseUnconfigured()
{
    WaterVars::smartWatermark = false;
    if (WaterVars::WMNotEmpty && !WaterVars::SetupIsEmpty())
        return false;
    engine::reportUnreadablePictures(); // why a picture mark does not count
    MsgBox(QStringLiteral("Please setup your watermark"));
    callHook(serviceHooks().showSetupEditor);
    return true;
}

// The pick returns true only to keep the sheet open, which happens when the setup is missing. A
// finished pick and one that chose nothing both return false, and the sheet closes.
void SelectWindow::runPick(const std::function<bool()>& pick)
{
    // Starts as false so that a pick which fails before returning a value still closes the sheet.
    bool refused = false;
    guard(kButtonFailure, [&] { refused = pick(); });
    // A failure must not leave the flag up or the sheet hidden but open,
    // with the main window still waiting on it.
    Prefs::MarkSingleImage = false;
    if (!refused)
        close();
}

void SelectWindow::ImageButton_Action()
{
    runPick([this] {
        if (refuseUnconfigured())
            return true;
        OpenFileRequest request;
        request.fileTypes = {QStringLiteral("anytype")};
        request.initialFolder = settings::dialogStart(settings::Place::SinglePhoto);
        const QString path = openFileDialog(request);
        const FolderItem file(path);
        // No path, or a path where nothing exists, ends the pick before anything is remembered or
        // marked.
        if (path.isEmpty() || !file.Exists())
            return false;
        settings::rememberChoice(settings::Place::SinglePhoto, path);
        // Raised before the work starts so that it is set while the image is handled; runPick()
        // lowers it afterwards.
        Prefs::MarkSingleImage = true;
        // Only hidden here, so the sheet is out of sight during the work but still open until
        // runPick() closes it.
        hide();
        // The main window's interactive box mirrors this preference.
        if (Prefs::InteractiveMode) {
            // Both items are set before the hook runs, and the second is emptied so that nothing
            // from an earlier use stays in it.
            Prefs::interactiveItem1 = file;
            Prefs::interactiveItem2 = FolderItem();
            callHook(serviceHooks().showInteractiveWindow, false);
        } else {
            sheetWork().markImage(file);
        }
        return false;
    });
}

// Follows the image pick with its own remembered place, but raises no flag and has no interactive
// branch: a folder goes to markFolder() whatever the preference says.
void SelectWindow::FolderButton_Action()
{
    runPick([this] {
        if (refuseUnconfigured())
            return true;
        FolderRequest request;
        request.initialFolder = settings::dialogStart(settings::Place::SourceFolder);
        const QString path = selectFolderDialog(request);
        const FolderItem folder(path);
        if (path.isEmpty() || !folder.Exists())
            return false;
        settings::rememberChoice(settings::Place::SourceFolder, path);
        hide();
        sheetWork().markFolder(folder);
        return false;
    });
}

void SelectWindow::CancelButton_Action() { close(); }

void SelectWindow::Canvas1_Paint(QPainter& g)
{
    guard(QStringLiteral("error in SelectWindow.alerticon"), [&] {
        // The painter is the canvas's own: the canvas's place is (0, 0) here.
        const QRect place(0, 0, Canvas1()->Width(), Canvas1()->Height());
        // Images are made in device pixels and drawn into logical ones to stay sharp. At a ratio
        // of 1.5, a canvas 64 wide asks for a 96 pixel caution icon and a 48 pixel program icon.
        const qreal ratio = g.device()->devicePixelRatioF();
        // The theme may supply an icon larger than requested, which is then scaled down to the
        // canvas.
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(place, cautionIcon(qRound(place.width() * ratio)));
        // On the 64 by 64 canvas this is the lower right quarter, from (32, 32). It is drawn
        // second so that the program icon lies over the caution sign.
        const QRect quarter(place.left() + 32, place.top() + 32, 32, 32);
        g.drawImage(quarter, programIcon(qRound(32 * ratio)));
    });
}

} // namespace app
