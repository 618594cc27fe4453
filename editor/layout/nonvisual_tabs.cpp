// The Nonvisual tab (the dates and the comment set on each output file) and
// the Tips tab (three hints).
#include "editor/layout/layout_sets.h"

namespace editor {

using namespace layout;

namespace {

// Pages of TabPanel1 count from 1 and follow the order of the captions in createCanvasAndTabs,
// where Nonvisual is sixth and Tips seventh. Moving or inserting a tab there means changing these
// two numbers as well.
constexpr int kNonvisualPage = 6;
constexpr int kTipsPage = 7;

// No locks are set here, so a control that needs some has to add them itself. StaticText16 chains
// a second size call after this one to get 11 instead of 12.
ControlSet nonvisual(K kind, const char* name, QRect place, int tab)
{
    return onPage(kind, name, kNonvisualPage).at(place.x(), place.y(), place.width(), place.height()).tab(tab).size(12);
}

// The caption is read as Latin-1, so it has to stay within that character set; a UTF-8 character
// outside ASCII would come out as several wrong ones.
ControlSet box(const char* name, QRect place, int tab, const char* caption)
{
    return nonvisual(K::CheckBox, name, place, tab).caption(QString::fromLatin1(caption));
}

// The date fields end at 202 + 141 = 343, so a left edge of 355 leaves 12 free beside them. The
// two buttons differ in name, top and tab number.
ControlSet calendarButton(const char* name, int top, int tab)
{
    return nonvisual(K::PushButton, name, {355, top, 80, 18}, tab).caption(QStringLiteral("Calendar"));
}

} // namespace

void watermark::createTipsPage()
{
    create(onPage(K::Label, "StaticText2", kTipsPage)
               .at(17, 83, 553, 130)
               .locks(kWide)
               .text(QStringLiteral("1. Save your watermark as Defaultwatermark for it to automaticly load when the "
                                    "program starts up (make sure it is called DefaultWatermark).\r"
                                    "\r"
                                    "2. Try Brightness or Transparency to Preview Your Mark in the Two Different Modes.\r"
                                    "\r"
                                    "3. Use the scale to image to make the watermark fit your image.\r"))
               .with("Multiline", true));
}

// The tab numbers run from 0 to 10 in the order of creation, which is not the order from top to
// bottom: fNonvisual_only has number 8 but stands above the date rows. Where an event is bound,
// create is given the control's type, because WATERMARK_BIND reaches the event through the
// returned pointer.
void watermark::createNonvisualPage()
{
    create(box("fNonvisual_createdbox", {24, 134, 177, 19}, 0, "Set the created date to"));
    create(box("fNonvisual_modifiedbox", {24, 158, 177, 19}, 1, "Set the modified date to"));
    WATERMARK_BIND(create<TextField>(nonvisual(K::TextField, "fNonvisual_created", {202, 133, 141, 21}, 2)), LostFocus,
                   fNonvisual_created_LostFocus);
    WATERMARK_BIND(create<TextField>(nonvisual(K::TextField, "fNonvisual_modified", {202, 156, 141, 21}, 3)), LostFocus,
                   fNonvisual_modified_LostFocus);
    WATERMARK_BIND(create<CheckBox>(box("fNonvisual_commentsbox", {24, 181, 177, 19}, 4, "Set the file comment to")), Open,
                   fNonvisual_commentsbox_Open);
    WATERMARK_BIND(create<TextArea>(nonvisual(K::TextArea, "fNonvisual_comments", {202, 181, 374, 35}, 5)
                                        .with("HideSelection", true)
                                        .with("AutomaticallyCheckSpelling", true)),
                   Open, fNonvisual_comments_Open);
    WATERMARK_BIND(create<Label>(nonvisual(K::Label, "StaticText16", {20, 84, 556, 30}, 6)
                                     .text(QStringLiteral(
                                         "Nonvisual changes set only the file's dates and comment, which a file manager "
                                         "shows in the file's properties. You can also choose to make only nonvisual "
                                         "changes (the image stays exactly the same)."))
                                     .with("Multiline", true)
                                     .size(11)),
                   Open, StaticText16_Open);
    // Sits under the check box for the comment, which ends at 181 + 19 = 200, and stops at 48 +
    // 143 = 191, left of the text area that starts at 202.
    WATERMARK_BIND(create<Label>(nonvisual(K::Label, "fNonvisual_commentsTextextra", {48, 205, 143, 11}, 7)
                                     .text(QStringLiteral("Kept by the file system"))),
                   Open, fNonvisual_commentsTextextra_Open);
    create(box("fNonvisual_only", {24, 112, 552, 20}, 8, "Only make nonvisual changes (the image will stay exactly the same)"));
    WATERMARK_BIND(create<PushButton>(calendarButton("fNonvisual_createdbutton", 134, 9)), Action,
                   fNonvisual_createdbutton_Action);
    WATERMARK_BIND(create<PushButton>(calendarButton("fNonvisual_modifiedbutton", 156, 10)), Action,
                   fNonvisual_modifiedbutton_Action);
}

// Nothing to change in these four on this platform.
void watermark::fNonvisual_commentsbox_Open(CheckBox*) {}
// These bodies do nothing but have to exist, since createNonvisualPage binds their addresses.
void watermark::fNonvisual_comments_Open(TextArea*) {}
void watermark::StaticText16_Open(Label*) {}
void watermark::fNonvisual_commentsTextextra_Open(Label*) {}

} // namespace editor
