/*
 * Hands out the setup editor through one shared holder and gives its window a size and controls.
 * instance() reuses the open window or has the holder build one, while current() only looks.
 * CreateControls runs six steps in a fixed order, and both font lists are filled by the same
 * routine.
 */
#include "editor/layout/watermark.h"

#include "editor/layout/font_list.h"
#include "platform/failures.h"

namespace editor {

namespace {

platform::ui::SingleInstance<watermark>& openEditor()
{
    // Constructed on the first call, then kept, so instance() and current() ask the same holder.
    static platform::ui::SingleInstance<watermark> editor;
    return editor;
}

} // namespace

watermark::watermark() = default;

watermark* watermark::instance()
{
    watermark* open = openEditor().current();
    if (!open)
        return openEditor().get(); // built and shown
    // The open window may be hidden or covered, so it is made visible, put on top, then given the
    // focus.
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

watermark* watermark::current() { return openEditor().current(); }

void watermark::Layout()
{
    // The opening size is also the minimum: the window can grow to 2000 by 2000 but not shrink
    // below 600 by 470.
    applyWindowSet(platform::WindowSet{.Width = 600,
                                       .Height = 470,
                                       .MinWidth = 600,
                                       .MinHeight = 470,
                                       .MaxWidth = 2000,
                                       .MaxHeight = 2000,
                                       .BackColor = platform::Colour(0x888888),
                                       .Title = QStringLiteral("WaterMark Configuration"),
                                       .LiveResize = false});
}

void watermark::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
}

void watermark::_CreateControls0()
{
    createCanvasAndTabs();
    createText1Page();
}

void watermark::_CreateControls1()
{
    createBordersPage();
    createImagePage();
}

void watermark::_CreateControls2()
{
    createTipsPage();
    // Continues the image tab begun in step 1; step 3 adds its last controls.
    createImageTileAndNote();
    createNonvisualPage();
    createFramesPage();
}

void watermark::_CreateControls3()
{
    createText2Page();
    createImageInvertAndLevel();
}

void watermark::_CreateControls4()
{
    createPagePanel();
    createWindowButtons();
}

void watermark::_CreateControls5()
{
    createPositionGroups();
    createCanvasGroups();
}

// The font lists fill as they open; the set's row 1 is selected as the
// fonts arrive, while the window is still opening.
void watermark::FontsPop_Open(PopupMenu* list)
{
    platform::guard(QStringLiteral("Error in watermark fonts"), [list] { fillFontList(list); });
}

void watermark::FontsPop2_Open(PopupMenu* list)
{
    // Uses the first list's error text, so the message does not tell which list failed.
    platform::guard(QStringLiteral("Error in watermark fonts"), [list] { fillFontList(list); });
}

} // namespace editor
