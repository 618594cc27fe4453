/*
 * Builds the text of the built-in help in memory, as a list of caption and text pairs. The help
 * window reads it: the captions become rows of its topic list, the texts go into hidden labels,
 * and a chosen row is matched to a label by number alone, so the position of an entry is its
 * identity. The wording is literal here, apart from the support address and the product site,
 * which come from the build settings. A small helper joins the title and paragraphs of a topic
 * into one string. Nothing is kept between calls.
 */
#include "services/help_topics.h"

#include "app/build_settings.h"

#include <QStringList>

namespace services {

namespace {

// The title, an empty line, then the paragraphs, each followed by an empty line.
QString topic(const QString& title, std::initializer_list<QString> paragraphs)
{
    // The title is the single element to begin with, so it becomes the first line whatever
    // follows. With no paragraphs the join gives the title alone, with no carriage return after
    // it.
    QStringList lines{title};
    // The empty string in front of a paragraph turns into the blank line above it. A paragraph is
    // one element however many source lines it spans, because C++ merges neighbouring literals:
    // the comma is what parts two paragraphs, and without it they would run together with no error
    // from the compiler.
    for (const QString& p : paragraphs)
        lines << QString() << p;
    // For a title T and paragraphs A and B the list is T, empty, A, empty, B, so the text is T,
    // two carriage returns, A, two carriage returns, B. The separator goes only between elements,
    // so nothing follows the last paragraph.
    return lines.join(QLatin1Char('\r'));
}

} // namespace

// Gives the topics in the fixed order that HelpWin relies on. It makes its hidden labels in two
// runs, 0 to 2 and 3 to 7, and indexes the returned vector without a bounds check. Taking an entry
// out therefore means shortening the second run, or the index goes past the end; a ninth entry
// needs that run to reach 8, or its row would find no label.
std::vector<HelpTopic> helpTopics()
{
    // Both settings are read anew on each call and are used only in the last topic, where they
    // replace %1. The helper replaces nothing itself, so a %1 in another topic would be shown as
    // it stands.
    const QString support = app::buildSettings().supportEmail;
    const QString site = app::buildSettings().productSite;
    // The first string of an entry is the caption for the list; the helper's first argument is the
    // title heading the text. The two are separate and may differ: the row "Steps to watermark"
    // opens a text headed "Steps required to watermark images", so a change to one does not reach
    // the other.
    return {
        {QStringLiteral("Steps to watermark"),
         topic("Steps required to watermark images",
               {"Watermarking takes three steps.",
                "1. Configure your watermark. Click Configure on the main window (or Configure on the toolbar) "
                "and set up the texts, the picture mark, the borders, the frame and the file details you want "
                "on your photos.",
                "2. Decide on interactive mode. With \"Enable Interactive Mode\" ticked on the main window, each "
                "photo is shown with its watermark before it is written, so you can adjust it first. Unticked, "
                "photos are watermarked straight away.",
                "3. Apply the watermark to a single image or to a folder of images. Click the large button on "
                "the main window and choose \"Single Image\" or \"Folder of Images\". A single image gives a new "
                "image; a folder gives a new folder holding the watermarked images.",
                "You can also drop photos and folders onto the main window, or open photos with Stampwell from "
                "your file manager (Open With). They are watermarked in the same way.",
                "Every way works on JPEG images. Other types (PNG, TIFF, GIF and camera raw files) are read "
                "too, and always give a new JPEG image. Stampwell writes new files and does not touch your "
                "originals unless you choose to save over them.",
                "Interactive mode shows each photo with the current watermark. Move the marks, change their "
                "size, rotation and strength, turn the photo, then click WaterMark to write it "
                "or Cancel to leave it."})},
        {QStringLiteral("Configure WaterMark"),
         topic("To configure your watermark",
               {"Click Configure on the main window to open the watermark setup. Its tabs hold everything that "
                "is stamped on your photos, and the preview below them shows the result as you work.",
                "Text 1 and Text 2 each hold one line of text. Choose the font and size, bold, italic and "
                "underline, and turn the text with the rotation slider. Pick the colour with Select.",
                "The strength slider works in the mode chosen at the bottom of the window. With Use Brightness "
                "the text is drawn in its colour, lighter as the strength falls. With Use Transparency the "
                "photo shows through the text, more as the strength falls.",
                "A preset position such as Lower Right is worked out again for each photo, measured from its "
                "top-left corner as 0,0, so the mark keeps its corner on photos of any size. A custom position "
                "puts the mark at the same offset, in pixels of the full-size photo, on every photo.",
                "On the Image 1 tab choose a picture to stamp, such as your logo, with its position and size.",
                "On the Image Borders tab add solid bands along any edge of the photo. In transparency mode "
                "black is fully transparent and white fully opaque.",
                "The Frames tab adds a frame with a matte, and the Nonvisual tab sets the new file's dates and "
                "comment."})},
        {QStringLiteral("Interactive Mode"),
         topic("Interactive mode",
               {"Tick \"Enable Interactive Mode\" on the main window to switch it on. From then on, each photo "
                "you choose or drop opens in the Interactive Mode window before it is written.",
                "Place the marks with the nine position buttons, or nudge them with the arrow buttons or the "
                "arrow keys. You can move text 1, text 2 and the picture mark one at a time or together.",
                "Turn the photo in 90-degree steps with the rotation buttons. Large photos are shown with "
                "scroll bars.",
                "The Configure button opens the full watermark setup. Rest the pointer on a position button to "
                "see its shortcut key.",
                "Click WaterMark to write the photo, or Cancel to leave it. The changes you make stay in your "
                "watermark for the next photos until you load another setup."})},
        {QStringLiteral("Watermark Image"),
         topic("Watermark a single image",
               {"Click the large button on the main window and choose \"Single Image\", then pick the photo.",
                "In interactive mode the photo is shown with its watermark first, so you can adjust it and then "
                "write it.",
                "Otherwise Stampwell asks for the new image's name and where to save it, and writes it straight "
                "away."})},
        {QStringLiteral("Watermark folder"),
         topic("Watermark a folder of images",
               {"Click the large button on the main window and choose \"Folder of Images\", then pick the folder. "
                "Dropping a folder on the main window does the same.",
                "In interactive mode each image of the folder is shown in turn, so you can adjust it before it "
                "is written.",
                "Otherwise Stampwell asks for the folder to put the new images in, and watermarks every image of "
                "the folder into it. Subfolders are left alone unless \"Include subfolders\" is ticked in the "
                "Preferences: then every image of the folder's subfolders is watermarked too, into the same "
                "subfolders of the new folder."})},
        {QStringLiteral("How to Save"),
         topic("How to Save",
               {"The watermark setup window has a bar of buttons above its tabs. Save stores the current "
                "watermark under a name, and New starts a new named setup. Load brings back any setup you saved.",
                "Tick \"Default watermark\" when saving to make that setup the one that loads every time "
                "Stampwell starts.",
                "The Interactive Mode window has the same list of saved setups: load one to use it for the "
                "photo in front of you, or save what you changed there as a new setup.",
                "New Setup, Save Setup and Load Setup in the File menu, and the toolbar's New, Save and Load, "
                "do the same from the main window."})},
        {QStringLiteral("Check for updates"),
         topic("Check for updates",
               {"Choose Check for Updates in the Help menu. Stampwell asks its web service for the newest "
                "version and tells you whether it is newer than yours. Nothing is sent unless you ask.",
                "The Release Version tab shows the newest release and its changes; Download fetches it and Go "
                "to website opens its page in your browser.",
                "The Beta Version tab shows the newest beta. Betas bring new features early but may still hold "
                "faults, so keep a copy of your photos and setups when you try one.",
                "The check needs an internet connection. If you were not connected, connect, close the update "
                "window and choose Check for Updates again."})},
        {QStringLiteral("Need Support"),
         topic("Need more support",
               {QStringLiteral("Visit our web site at %1 for news, answers to common questions and the user "
                               "forum.")
                    .arg(site),
                QStringLiteral("Or write to us at %1, or use Request New Feature, Submit Bug and Send Comment in "
                               "the Help menu.")
                    .arg(support)})},
    };
}

} // namespace services
