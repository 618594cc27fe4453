// The text editor: its layout, putting placeholders in at the caret, the
// choice of sample photo, failures of the open step and the hand-over.
#include "metadata_window_support.h"

#include "metadata/ui/edit_text_hand_over.h"
#include "metadata/ui/edit_text_win.h"
#include "platform/failures.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace platform;
using namespace platform::ui;

namespace {

class EditTextTest : public MetadataWindowTest {
protected:
    // The editor as an opener gets it, with the text handed over.
    static EditTextWin* openEditor(const QString& text = QString())
    {
        Prefs::tmpEditText = text;
        EditTextWin* w = EditTextWin::instance();
        activate(w);
        return w;
    }
    // Copies the popup's rows in order, so that a whole list can be compared at once. A popup with
    // no rows gives an empty list.
    static QStringList rows(const PopupMenu* popup)
    {
        QStringList all;
        for (int i = 0; i < popup->ListCount(); ++i)
            all << popup->List(i);
        return all;
    }
};

// One expected control. Its position in kLayout counts too: BuiltFromItsSets expects the same
// index in controls() and the same TabIndex, so moving a row changes the expected tab order.
struct Row {
    const char* name;
    ControlKind kind;
    // Left, top, width and height inside the window. PushButton1 at {448, 76, 102, 20} ends at x =
    // 550, the same right end as EditField1 (16 + 534).
    QRect place;
    // The lock bits joined with |, to be compared with what locksOf() puts together from the live
    // control.
    unsigned locks;
    const char* text; // caption, text or first row
};

constexpr unsigned kLeftTop = lock::Left | lock::Top;
// Without the Left bit a control keeps its width and moves with the right edge. Adding Left would
// ask for a different behaviour, and the resize checks in BuiltFromItsSets would no longer fit.
constexpr unsigned kTopRight = lock::Top | lock::Right;

// Creation order, which is the tab order.
const Row kLayout[] = {
    {"PushButton1", ControlKind::PushButton, {448, 76, 102, 20}, kLeftTop, "Save && Close"},
    {"PushButton2", ControlKind::PushButton, {16, 77, 69, 20}, kLeftTop, "Close"},
    {"PopupMenu1", ControlKind::PopupMenu, {342, 4, 128, 20}, kTopRight, "File Name"},
    {"InsertButton", ControlKind::PushButton, {482, 4, 69, 20}, kTopRight, "Insert"},
    {"exifpop", ControlKind::PopupMenu, {108, 4, 128, 20}, kTopRight, ""},
    {"EXIFinsertButton", ControlKind::PushButton, {248, 4, 69, 20}, kTopRight, "Insert"},
    {"exifText", ControlKind::Label, {20, 4, 76, 20}, kLeftTop, "Exif / IPTC"},
    {"EditField1", ControlKind::TextField, {16, 36, 534, 28}, kLeftTop, ""},
    {"StaticText1", ControlKind::Label, {108, 76, 328, 47}, kLeftTop,
     "Exif/IPTC will only be available in interactive mode with an image being previewed in the interactive "
     "window (since exif is unique to each image)."},
};

// Builds the mask from all four lock getters, so one comparison catches a lock too many as well as
// one missing. A control locked left and top gives exactly kLeftTop.
unsigned locksOf(const Control* c)
{
    return (c->LockLeft() ? unsigned(lock::Left) : 0u) | (c->LockTop() ? unsigned(lock::Top) : 0u) |
           (c->LockRight() ? unsigned(lock::Right) : 0u) | (c->LockBottom() ? unsigned(lock::Bottom) : 0u);
}

// Finds the text by trying each control class in turn, because each keeps it behind a different
// accessor. For a popup the first row stands in for a caption; exifpop has no rows in the layout
// test, and an empty string is expected from it. A kind not tried here also gives an empty string,
// so a new kind of control with a caption needs its own branch.
QString shownText(Control* c)
{
    if (auto* b = dynamic_cast<PushButton*>(c))
        return b->Caption();
    if (auto* l = dynamic_cast<Label*>(c))
        return l->Text();
    if (auto* p = dynamic_cast<PopupMenu*>(c))
        return p->List(0);
    if (auto* f = dynamic_cast<TextField*>(c))
        return f->Text();
    return QString();
}

// Opens the editor over an opener with no sample image set, then compares the window, its
// controls, the tab order and the resizing with fixed values. It calls instance() directly because
// openEditor() passes no opener.
TEST_F(EditTextTest, BuiltFromItsSets)
{
    QWidget opener;
    opener.resize(600, 400);
    activate(&opener);
    EditTextWin* w = EditTextWin::instance(&opener);
    EXPECT_EQ(w->Title(), QStringLiteral("Edit Text Window"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(571, 124));
    EXPECT_EQ(w->minimumContentSize(), QSize(64, 64));
    EXPECT_EQ(w->maximumContentSize(), QSize(32000, 32000));
    EXPECT_TRUE(w->Resizeable());
    // A sheet: window-modal over its opener, no close box.
    EXPECT_EQ(w->parentWidget(), &opener);
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    EXPECT_EQ(w->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Fatal on purpose: the loop below uses one index for both lists, so a different count would
    // read past the end of the shorter one.
    ASSERT_EQ(w->controls().size(), std::size(kLayout));
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const Row& row = kLayout[i];
        Control* c = w->controls()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(c->kind(), row.kind);
        EXPECT_EQ(c->bounds(), row.place);
        EXPECT_EQ(locksOf(c), row.locks);
        EXPECT_EQ(c->TabIndex(), int(i));
        EXPECT_EQ(shownText(c), QString::fromLatin1(row.text));
        EXPECT_EQ(c->TextFont(), QStringLiteral("System"));
        EXPECT_EQ(c->TextSize(), 12);
        EXPECT_FALSE(c->Bold() || c->Italic() || c->Underline());
        EXPECT_TRUE(c->Visible() && c->Enabled());
        EXPECT_TRUE(c->HelpTag().isEmpty());
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            EXPECT_FALSE(b->Default());
            // Compares the flag with the button's identity, so it requires Cancel on PushButton2
            // and forbids it on the other push buttons in one line.
            EXPECT_EQ(b->Cancel(), b == w->PushButton2()); // Close is what Escape presses
        }
    }
    // The caption is stored doubled and shows one ampersand.
    EXPECT_EQ(w->PushButton1()->text(), QStringLiteral("Save && Close"));
    EXPECT_TRUE(w->StaticText1()->wordWrap());
    // alignment() also carries the vertical bits; the mask drops them so that the horizontal part
    // alone is compared.
    EXPECT_EQ(w->exifText()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // No sample: no names, and the stored row 0 waits for rows to come.
    EXPECT_EQ(w->exifpop()->ListCount(), 0);
    // Looks at the value stored for the layout, not at the live ListIndex(). std::get also insists
    // that it is held as a qint32 and throws for another type.
    EXPECT_EQ(std::get<qint32>(*w->exifpop()->layoutValue("ListIndex")), 0);
    EXPECT_EQ(w->PopupMenu1()->ListIndex(), 0);

    // Tab visits every control but the labels, in creation order.
    QStringList chain;
    activate(w);
    // The walk starts from a known control, since the recorded names depend on where the focus is
    // at first.
    w->PushButton1()->setFocus();
    // Nine controls less the two labels make seven stops. Each name is noted before Tab is
    // pressed, so PushButton1 comes first and the seventh round notes EditField1.
    for (int i = 0; i < 7; ++i) {
        // Stops the test if nothing has the focus, because the key press below needs a widget to
        // go to.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        for (Control* c : w->controls())
            if (c->widget() == QApplication::focusWidget())
                chain << c->Name();
        userKey(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(chain.join(u' '), QStringLiteral("PushButton1 PushButton2 PopupMenu1 InsertButton exifpop EXIFinsertButton EditField1"));

    // Growing the window moves the lists and Insert buttons with the right edge.
    w->setSize(671, 124);
    EXPECT_EQ(w->InsertButton()->bounds(), QRect(582, 4, 69, 20));
    EXPECT_EQ(w->exifpop()->bounds(), QRect(208, 4, 128, 20));
    EXPECT_EQ(w->EditField1()->bounds(), QRect(16, 36, 534, 28));
    // Back to the original size first, so that the captions are measured in the layout the user
    // gets on opening.
    w->setSize(571, 124);
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
}

// Goes through the PopupMenu1 rows one by one and presses Insert on an emptied field, so that the
// field afterwards holds that row's placeholder and nothing else.
TEST_F(EditTextTest, EachFileRowInsertsItsPlaceholder)
{
    // Each entry is a row's label, a bar and the placeholder, so that one comparison covers both
    // and a swapped pair fails. The space after "Image Height" belongs to the label.
    const QStringList expected{
        "File Name|<!--BriskoFileName-->",        "File Size|<!--BriskoFileSize-->",
        "Image Height |<!--BriskoImgHeight-->",   "Image Width|<!--BriskoImgWidth-->",
        "File Type|<!--BriskoFileType-->",        "Creation Date|<!--BriskoCreationDate-->",
    };
    EditTextWin* w = openEditor();
    // The loop runs over the popup's rows and indexes this list, so a popup with more rows than
    // expected must stop the test here.
    ASSERT_EQ(w->PopupMenu1()->ListCount(), int(expected.size()));
    for (int row = 0; row < w->PopupMenu1()->ListCount(); ++row) {
        // Without this the placeholders of earlier rows would still stand in the field and the
        // comparison would fail from the second row on.
        w->EditField1()->setText(QString());
        w->PopupMenu1()->setListIndex(row);
        userClick(w->InsertButton());
        EXPECT_EQ(w->PopupMenu1()->List(row) + u'|' + w->EditField1()->Text(), expected[row]);
    }
}

TEST_F(EditTextTest, InsertsAtTheCaretAndNeverReplacesTheSelection)
{
    // Set before an editor is opened, because the tag names come from the sample photo and the
    // Model case needs a row of that name.
    Prefs::defaultImagePath = samplePhoto();
    const QString name = QStringLiteral("<!--BriskoFileName-->");
    const QString size = QStringLiteral("<!--BriskoFileSize-->");
    const QString height = QStringLiteral("<!--BriskoImgHeight-->");
    const QString width = QStringLiteral("<!--BriskoImgWidth-->");
    // The first four values are used as PopupMenu1 row numbers further down, so they must keep the
    // popup's order: Name is row 0, Width is row 3. Model and NoTag are no row numbers; they send
    // the press to exifpop and its own Insert button.
    enum Press { Name, Size, Height, Width, Model, NoTag };
    struct Case {
        const char* what;
        QString text;
        int start;  // the caret, or the start of the selection
        int length; // selected characters after start
        std::vector<Press> presses;
        QString beforeCaret; // the field's text in front of the caret afterwards
        QString afterCaret;
    };
    // Insertion goes to the start of a selection, wherever the caret is. In "abcde" both {1, 3}
    // and {4, -3} select "bcd", the first leaving the caret at 4 and the second at 1, and both
    // expect the placeholder after "a". Positions count UTF-16 units: in "é😀ü" the emoji takes
    // two, so 3 lies between it and the "ü".
    const Case cases[] = {
        {"caret at the start", "Photo", 0, 0, {Name}, name, "Photo"},
        {"caret at the end", "Photo", 5, 0, {Size}, "Photo" + size, ""},
        {"two inserts in a row", "ab", 1, 0, {Height, Width}, "a" + height + width, "b"},
        {"selection kept behind the insertion", "abcde", 1, 3, {Name}, "a" + name, "bcde"},
        {"selection made backwards", "abcde", 4, -3, {Name}, "a" + name, "bcde"},
        {"characters outside ASCII", QStringLiteral("é😀ü"), 3, 0, {Size}, QStringLiteral("é😀") + size,
         QStringLiteral("ü")},
        {"a chosen tag name", "by ", 3, 0, {Model}, "by <!--EXIF...Model-->", ""},
        {"no tag name chosen", "x", 1, 0, {NoTag}, "x<!--EXIF...-->", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditTextWin* w = openEditor(c.text);
        TextField* field = w->EditField1();
        field->setFocus();
        field->setSelection(c.start, c.length);
        // Makes sure the setup took effect; without a real selection the two selection cases would
        // pass as plain caret cases.
        ASSERT_EQ(field->hasSelectedText(), c.length != 0);
        // Clicks as the window system delivers them, focus changes included.
        for (Press p : c.presses) {
            if (p == Model || p == NoTag) {
                // findText() also answers -1 when the name is missing, the same value that NoTag
                // uses for "nothing chosen". The assertion below keeps the two apart, so a photo
                // without a Model tag cannot pass as the NoTag case.
                const int row = p == Model ? w->exifpop()->findText(QStringLiteral("Model")) : -1;
                ASSERT_TRUE(p == NoTag || row >= 0);
                w->exifpop()->setListIndex(row);
                QTest::mouseClick(w->EXIFinsertButton(), Qt::LeftButton);
            } else {
                w->PopupMenu1()->setListIndex(int(p));
                QTest::mouseClick(w->InsertButton(), Qt::LeftButton);
            }
        }
        // Splitting the text at the caret checks three things together: what was inserted, where
        // it went, and that the caret ended right behind it. The case with two inserts relies on
        // the last one, since Width must follow Height.
        const int caret = field->cursorPosition();
        EXPECT_EQ(field->Text().left(caret).toStdString(), c.beforeCaret.toStdString());
        EXPECT_EQ(field->Text().mid(caret).toStdString(), c.afterCaret.toStdString());
        // The user types on where the insertion ended.
        EXPECT_EQ(QApplication::focusWidget(), field);
        // The next case needs an editor that opens with its own text, so this one has to go first.
        delete w;
    }
}

// Each case combines the two preference items, the default image and what the interactive window
// hands out, then checks which photo was taken and how often the window was asked or closed.
TEST_F(EditTextTest, TheSampleIsTheInteractivePhotoWhileItIsThereElseTheDefaultImage)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    // A copy of the sample photo: it has the same tag names under another path. The path therefore
    // tells which photo was chosen, while the names can be compared with one list in all cases.
    const QString previewed = folder + QStringLiteral("/previewed.jpg");
    ASSERT_TRUE(QFile::copy(samplePhoto(), previewed));
    const QString missing = folder + QStringLiteral("/gone.jpg");
    // This photo yields no tag names, as the end of the test shows. Where it is the default image,
    // a full list in exifpop can only have come from the previewed photo.
    const QString untagged = testing_support::fixture(QStringLiteral("no_density.jpg"));
    const QStringList names = readerNames(samplePhoto());
    // Guards the comparisons below: an empty or shortened list on both sides would be equal and
    // prove nothing.
    ASSERT_TRUE(names.contains(QStringLiteral("Model")) && names.contains(QStringLiteral("Keywords")));

    struct Case {
        const char* what;
        QString item1, item2, defaultImage;
        bool windowGivesFile;
        QString sample; // CurrentPicFile afterwards
        // How often the editor asked the interactive window for its file, and how often it closed
        // that window.
        int reads, closes;
        bool windowOpen;
    };
    // The window is asked once an item names a photo that exists; an unset item or a missing file
    // gives no read at all. If the window is asked and has no file, it is closed once and the
    // default image takes over, which is the last row.
    const Case cases[] = {
        {"no item set", "", "", samplePhoto(), true, samplePhoto(), 0, 0, false},
        {"item 1 names a photo", previewed, "", untagged, true, previewed, 1, 0, true},
        {"only item 2 names a photo", "", previewed, untagged, true, previewed, 1, 0, true},
        {"item 1 names a missing file", missing, "", samplePhoto(), true, samplePhoto(), 0, 0, false},
        {"the window gives no file", previewed, "", samplePhoto(), false, samplePhoto(), 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeInteractiveWindow interactive;
        interactive.file = c.windowGivesFile ? FolderItem(previewed) : FolderItem();
        Prefs::interactiveItem1 = c.item1.isEmpty() ? FolderItem() : FolderItem(c.item1);
        Prefs::interactiveItem2 = c.item2.isEmpty() ? FolderItem() : FolderItem(c.item2);
        Prefs::defaultImagePath = c.defaultImage;
        MsgCapture messages;
        EditTextWin* w = openEditor(QStringLiteral("text"));
        EXPECT_EQ(w->CurrentPicFile.path(), c.sample);
        EXPECT_EQ(rows(w->exifpop()), names);
        EXPECT_EQ(w->exifpop()->ListIndex(), 0); // the first name shows as chosen
        EXPECT_EQ(interactive.reads, c.reads);
        EXPECT_EQ(interactive.closes, c.closes);
        EXPECT_EQ(interactive.open, c.windowOpen);
        EXPECT_EQ(w->EditField1()->Text(), QStringLiteral("text"));
        EXPECT_TRUE(messages.messages.isEmpty());
        delete w;
        EXPECT_EQ(interactive.open, c.windowOpen); // closing the editor leaves it
    }

    // Until the interactive window is installed there is no file and nothing to close.
    Prefs::interactiveItem1 = FolderItem(previewed);
    Prefs::defaultImagePath = untagged;
    // Item 1 still names an existing photo here, yet the default image is taken, because there is
    // no window to ask for the file.
    EditTextWin* w = openEditor();
    EXPECT_EQ(w->CurrentPicFile.path(), untagged);
    EXPECT_EQ(w->exifpop()->ListCount(), 0);
}

// An unusable default image must leave the editor working: no tag names, but the text is shown,
// can be saved and comes back unchanged through editWatermarkText().
TEST_F(EditTextTest, ASampleThatCannotBeReadCostsNoText)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    // The folder exists, so it gets as far as being read, and the failure is reported. The other
    // three name nothing that exists and pass without a message.
    const struct {
        const char* what;
        QString defaultImage;
        QStringList messages;
    } cases[] = {
        {"a folder exists but is no file to read", folder, {QStringLiteral("error in EditTextWin.open")}},
        {"a missing file is no sample", folder + QStringLiteral("/gone.jpg"), {}},
        {"a path in a missing folder", QStringLiteral("/no/such/folder/x.jpg"), {}},
        {"no default image", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::defaultImagePath = c.defaultImage;
        MsgCapture messages;
        // Set up before the call below, since editWatermarkText() does not return until the editor
        // closes. The step runs in the meantime, and its click on PushButton1 is what ends the
        // wait.
        ModalScript script({[] {
            EditTextWin* w = EditTextWin::current();
            EXPECT_EQ(w->exifpop()->ListCount(), 0);
            EXPECT_EQ(w->EditField1()->Text(), QStringLiteral("Keep me"));
            userClick(w->PushButton1());
        }});
        EXPECT_EQ(metadata::ui::editWatermarkText(QStringLiteral("Keep me"), nullptr), QStringLiteral("Keep me"));
        // The expectations inside the step count only if it ran; without this line a step that was
        // skipped would go unnoticed.
        EXPECT_EQ(script.runs, 1);
        EXPECT_EQ(messages.messages, c.messages);
    }
}

// Runs the whole hand-over once for each way of closing. The same edit is typed beforehand in
// three cases, so the way of closing alone decides between the old and the new text.
TEST_F(EditTextTest, TheHandOverGivesBackTheEditOnlyAfterSave)
{
    const QString handed = QStringLiteral("© 2024 <!--BriskoFileName-->");
    const struct {
        const char* what;
        QString typed; // the field's text when the editor closes
        // The action that ends the editor. It has to close the window, or editWatermarkText()
        // would not return.
        std::function<void(EditTextWin*)> closing;
        QString returned;
    } cases[] = {
        {"Close after edits", "edited", [](EditTextWin* w) { userClick(w->PushButton2()); }, handed},
        {"the window manager closes it", "edited", [](EditTextWin* w) { w->close(); }, handed},
        {"Save && Close", "edited", [](EditTextWin* w) { userClick(w->PushButton1()); }, "edited"},
        {"Save && Close on an emptied field", "", [](EditTextWin* w) { userClick(w->PushButton1()); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget opener;
        activate(&opener);
        ModalScript script({[&] {
            EditTextWin* w = EditTextWin::current();
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_EQ(w->parentWidget(), &opener);
            EXPECT_EQ(w->EditField1()->Text(), handed);
            EXPECT_EQ(QApplication::focusWidget(), w->EditField1()); // ready for typing
            w->EditField1()->setText(c.typed);
            c.closing(w);
        }});
        EXPECT_EQ(metadata::ui::editWatermarkText(handed, &opener), c.returned);
        // The preference must agree with the result. After Close it holds the text handed over, so
        // "edited" cannot turn up at the next opening.
        EXPECT_EQ(Prefs::tmpEditText, c.returned);
        // Lets pending events run before looking for the editor, so its removal need not have
        // finished when the call returns.
        settle();
        EXPECT_EQ(EditTextWin::current(), nullptr); // every opening builds a fresh editor
    }
}

// Presses Insert with no row chosen in PopupMenu1. Unlike exifpop, where that still inserts a
// placeholder, the handler fails here, and the failure has to arrive at the hook while the editor
// stays usable.
TEST_F(EditTextTest, AFailureInAnInsertHandlerReachesTheUnhandledFailureHook)
{
    QStringList failures;
    // The hook is shared by the process and this one refers to a local list, so the former hook is
    // kept for putting back.
    UnhandledHook previous = setUnhandledExceptionHook([&](const UnhandledFailure& f) { failures << f.text(); });
    EditTextWin* w = openEditor(QStringLiteral("x"));
    w->PopupMenu1()->setListIndex(-1);
    MsgCapture messages;
    userClick(w->InsertButton());
    // Put back before the first fatal assertion, which would leave the function and let the hook
    // outlive the list it writes to.
    setUnhandledExceptionHook(std::move(previous));
    ASSERT_EQ(failures.size(), 1);
    // Compares the beginning alone: the exception type, an empty line and the handler's name. What
    // follows in the text is left open.
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("std::out_of_range\n\nEditTextWin.InsertButton_Action")))
        << failures[0].toStdString();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(w->EditField1()->Text(), QStringLiteral("x"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EditTextTest, Screenshots)
{
    Prefs::defaultImagePath = samplePhoto();
    EditTextWin* w = openEditor(QStringLiteral("© <!--BriskoFileName--> by <!--EXIF...Model-->"));
    // An empty list would still give a picture, but not the one wanted, so the sample must have
    // been read first.
    ASSERT_GT(w->exifpop()->ListCount(), 0);
    saveScreenshot(w, QStringLiteral("edit_text_window"));
    // Larger both ways than 571 by 124, so that the picture shows which controls follow the right
    // edge and which stay.
    w->setSize(760, 160);
    saveScreenshot(w, QStringLiteral("edit_text_window_larger"));
}

} // namespace
