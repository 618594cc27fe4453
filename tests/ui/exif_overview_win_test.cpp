// The metadata overview: filled from a real photo, its list, the two "Edit"
// buttons through the text editor, Return and resizing.
#include "metadata_window_support.h"

#include "metadata/iptc_picture.h"
#include "metadata/ui/edit_text_win.h"
#include "metadata/ui/exif_overview_win.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

using namespace platform;
using namespace platform::ui;

namespace {

// Drives the metadata overview as a user would and checks what it shows and what it leaves
// untouched. A test builds its ModalScript first and then opens the window, because the checks
// have to run from inside the modal showing. The step ends by closing the overview, and the test
// goes on after the showing call with what should hold once the window is gone. State outside the
// window, such as the two WaterVars texts, is set before the showing and compared after it.
class OverviewTest : public MetadataWindowTest {
protected:
    // The overview of the photo, as the "Meta Data" button shows it; each
    // step of the script runs while it is shown.
    static void showOverviewOf(const QString& photo, ModalScript& script)
    {
        // Needs the script to exist already, since this call does not hand it over.
        metadata::ui::showMetadataOverview(FolderItem(photo));
        // Without this count a window that never opened would pass unnoticed, as the expectations
        // inside the step would simply not run. It fits scripts of one step; a test with a nested
        // editor counts its own two.
        EXPECT_EQ(script.runs, 1);
    }
};

TEST_F(OverviewTest, BuiltFromItsSetsAndFilledInTheReadersOrder)
{
    // A second, independent read of the same photo gives the table that the window's rows are
    // compared with.
    IPTCpicture reader;
    reader.ProcessHeader(FolderItem(samplePhoto()));
    // Has to stop the test on failure, because the next line dereferences the table. The lower
    // bound keeps the row comparison from passing on a nearly empty list.
    ASSERT_TRUE(reader.imgEXIF && reader.imgEXIF->Count() > 10);
    const Dictionary& table = *reader.imgEXIF;
    // QStringLiteral takes its length from the literal, so the leading NUL counts and the value is
    // two characters long. This secures the premise of the row loop below, where this entry must
    // show a blank value.
    ASSERT_EQ(table.Value(QString()).toString(), QStringLiteral("\u0000\u0004"));

    ModalScript script({[&] {
        EXIFOverviewWin* w = EXIFOverviewWin::current();
        // A failed ASSERT leaves only this lambda, not the test, so the pointer is checked here
        // before the rest of the step uses it.
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(w->Title(), QStringLiteral("EXIF / IPTC Data"));
        EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(600, 475));
        EXPECT_EQ(w->minimumContentSize(), QSize(64, 64));
        EXPECT_EQ(w->maximumContentSize(), QSize(32000, 32000));
        EXPECT_TRUE(w->Resizeable());
        EXPECT_EQ(w->windowType(), Qt::Window);
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        for (const Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            EXPECT_TRUE(w->windowFlags() & hint);

        // Expected places at the opening size of 600 x 475, listed in tab order, so the index of
        // an entry is also its TabIndex. The list and "Close" share a right edge: 20 + 557 and 508
        // + 69 both give 577. "Close" sits one pixel lower than the rest of its row, at 437
        // against 436.
        const struct {
            const char* name;
            QRect place;
            const char* text;
            const char* font;
            int size;
        } layout[] = {
            {"ListBox1", {20, 22, 557, 408}, "", "Arial", 10},
            {"PushButton1", {508, 437, 69, 20}, "Close", "Arial", 10},
            {"StaticText1", {20, 436, 81, 20}, "Edit Text 1", "System", 12},
            {"PushButton2", {113, 436, 69, 20}, "Edit", "System", 12},
            {"StaticText2", {194, 436, 86, 20}, "Edit Text 2", "System", 12},
            {"PushButton3", {287, 436, 69, 20}, "Edit", "System", 12},
        };
        // The loop indexes controls() by layout position, so a differing count must end the step
        // before it reads past the end.
        ASSERT_EQ(w->controls().size(), std::size(layout));
        for (size_t i = 0; i < std::size(layout); ++i) {
            Control* c = w->controls()[i];
            SCOPED_TRACE(layout[i].name);
            EXPECT_EQ(c->Name(), QString::fromLatin1(layout[i].name));
            EXPECT_EQ(c->bounds(), layout[i].place);
            EXPECT_EQ(c->TabIndex(), int(i));
            EXPECT_EQ(c->TextFont(), QString::fromLatin1(layout[i].font));
            EXPECT_EQ(c->TextSize(), layout[i].size);
            EXPECT_FALSE(c->Bold() || c->Italic() || c->Underline());
            // The casts sort out which extra properties apply; the text column of the table is
            // compared only for buttons and labels.
            if (auto* b = dynamic_cast<PushButton*>(c)) {
                EXPECT_EQ(b->Caption(), QString::fromLatin1(layout[i].text));
                EXPECT_EQ(b->Default(), i == 1); // "Close" only
                EXPECT_FALSE(b->Cancel());
            }
            if (auto* l = dynamic_cast<Label*>(c)) {
                EXPECT_EQ(l->Text(), QString::fromLatin1(layout[i].text));
                // alignment() also carries the vertical flags, so they are masked off before
                // comparing.
                EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            }
        }

        Listbox* list = w->ListBox1();
        EXPECT_EQ(list->ColumnCount(), 2);
        EXPECT_TRUE(list->horizontalHeader()->isVisible());
        EXPECT_EQ(list->Heading(0), QStringLiteral("Name"));
        EXPECT_EQ(list->Heading(1), QStringLiteral("Value"));
        // Whole-number arithmetic, multiplied before dividing: a viewport 555 wide would give
        // 19425 / 100 = 194. Dividing first would make the share 0.
        EXPECT_EQ(list->columnWidth(0), list->viewport()->width() * 35 / 100);
        // The second column takes exactly what the first leaves, 361 in that example, so nothing
        // lies out of reach although the horizontal scroll bar is always off.
        EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
        EXPECT_TRUE(list->showGrid());
        EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);

        ASSERT_EQ(list->ListCount(), table.Count());
        // Rows are compared by position, so the table's own key order is part of what is checked,
        // not just its contents.
        for (int row = 0; row < table.Count(); ++row) {
            EXPECT_EQ(list->Cell(row, 0), table.keyAt(row));
            // The IPTC record version is two binary bytes under no name; they show as nothing.
            const QString value = table.keyAt(row).isEmpty() ? QString() : table.valueAt(row).toString();
            EXPECT_EQ(list->Cell(row, 1).toStdString(), value.toStdString());
            // Both columns accept typing, even though an edit goes no further than the list; the
            // next test shows that.
            for (int column : {0, 1})
                EXPECT_TRUE(list->item(row, column)->flags() & Qt::ItemIsEditable);
        }
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
        // Comes last because it ends the showing, and the checks above need the window open.
        userClick(w->PushButton1());
    }});
    showOverviewOf(samplePhoto(), script);
    settle();
    EXPECT_EQ(EXIFOverviewWin::current(), nullptr); // the next showing starts empty
}

TEST_F(OverviewTest, ACellEditChangesNothingAndReturnPressesClose)
{
    // Distinct known texts, so that a cell edit leaking into either one, or swapping them, would
    // show afterwards.
    WaterVars::W1Text = QStringLiteral("one");
    WaterVars::W2Text = QStringLiteral("two");
    const QByteArray photoBefore = testing_support::readAll(samplePhoto());
    // Lives outside the steps because the first showing fills it and the second compares with it.
    QString valueBefore;
    ModalScript script({[&] {
        EXIFOverviewWin* w = EXIFOverviewWin::current();
        // QApplication::focusWidget() reports focus only in the active window, so without this the
        // lookup of the cell editor below could come back null.
        activate(w);
        Listbox* list = w->ListBox1();
        valueBefore = list->Cell(0, 1);
        list->setFocus();
        list->setCurrentCell(0, 1);
        list->editItem(list->item(0, 1));
        // The table makes its in-place editor itself and offers no direct handle to it here; it is
        // found as the line edit that took the focus.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("edited in place"));
        // Return ends the edit and stays in the window.
        userKey(editor, Qt::Key_Return);
        // Qt's item delegate commits an edit ended by Return through a queued call, so the cell
        // holds the new text only after events have run.
        settle();
        EXPECT_EQ(list->Cell(0, 1), QStringLiteral("edited in place"));
        EXPECT_TRUE(w->isVisible());
        // Return on the list presses "Close", the default button.
        userKey(list, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    }});
    showOverviewOf(samplePhoto(), script);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("one"));
    EXPECT_EQ(WaterVars::W2Text, QStringLiteral("two"));
    EXPECT_TRUE(Prefs::tmpEditText.isEmpty());
    EXPECT_EQ(testing_support::readAll(samplePhoto()), photoBefore);
    // Shown again, the photo's own value is back.
    ModalScript again({[&] {
        EXPECT_EQ(EXIFOverviewWin::current()->ListBox1()->Cell(0, 1), valueBefore);
        EXIFOverviewWin::current()->close();
    }});
    settle();
    metadata::ui::showMetadataOverview(FolderItem(samplePhoto()));
    EXPECT_EQ(again.runs, 1);
}

TEST_F(OverviewTest, EditRoundTripsEachTextThroughTheEditor)
{
    // The overview shows the photo the interactive window previews.
    FakeInteractiveWindow interactive;
    // The fake window and the preference both name the photo that is passed to the overview, so
    // one list of names serves for the overview's rows and for the editor's menu.
    interactive.file = FolderItem(samplePhoto());
    Prefs::interactiveItem1 = interactive.file;
    const QStringList names = readerNames(samplePhoto());

    // "Close" must bring back the starting text whatever was typed, and "Save && Close" must store
    // the typed one. The third case tells an emptied field from an unchanged one: "" is saved, so
    // text 1 ends empty while text 2 stays "second".
    const struct {
        const char* what;
        bool textTwo;
        const char* typed;
        bool save;
        const char* result;
    } cases[] = {
        {"text 1, Close", false, "changed", false, "first <!--BriskoFileName-->"},
        {"text 1, Save && Close", false, "changed", true, "changed"},
        {"text 1, Save && Close on an emptied field", false, "", true, ""},
        {"text 2, Close", true, "changed", false, "second"},
        {"text 2, Save && Close", true, "changed 2", true, "changed 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh in each round, as a saving case would otherwise hand its result to the next
        // one.
        WaterVars::W1Text = QStringLiteral("first <!--BriskoFileName-->");
        WaterVars::W2Text = QStringLiteral("second");
        // A copy of the text this case does not edit, taken before the showing, to prove that
        // saving one leaves the other alone.
        const QString other = c.textTwo ? WaterVars::W1Text : WaterVars::W2Text;
        ModalScript script;
        // The steps nest rather than follow each other. This click opens the editor, whose own
        // modal run carries out the second step, and only then does the rest of this step go on.
        // The overview's step must therefore be added first.
        script.add([&] {
            EXIFOverviewWin* w = EXIFOverviewWin::current();
            userClick(c.textTwo ? w->PushButton3() : w->PushButton2());
            // Back from the editor, the overview is still there.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->ListBox1()->ListCount(), names.size());
            userClick(w->PushButton1());
        });
        script.add([&] {
            EditTextWin* editor = EditTextWin::current();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->parentWidget(), EXIFOverviewWin::current());
            EXPECT_EQ(editor->EditField1()->Text(), c.textTwo ? QStringLiteral("second") : QStringLiteral("first <!--BriskoFileName-->"));
            QStringList offered;
            for (int i = 0; i < editor->exifpop()->ListCount(); ++i)
                offered << editor->exifpop()->List(i);
            EXPECT_EQ(offered, names); // the same photo's names
            editor->EditField1()->setText(QString::fromUtf8(c.typed));
            // The button numbers mean different things in the two windows: in the editor
            // PushButton1 saves and PushButton2 closes, while the overview's PushButton1 is
            // "Close".
            userClick(c.save ? editor->PushButton1() : editor->PushButton2());
        });
        MsgCapture messages;
        metadata::ui::showMetadataOverview(interactive.file);
        EXPECT_EQ(script.runs, 2);
        EXPECT_EQ(c.textTwo ? WaterVars::W2Text : WaterVars::W1Text, QString::fromUtf8(c.result));
        EXPECT_EQ(c.textTwo ? WaterVars::W1Text : WaterVars::W2Text, other);
        EXPECT_TRUE(messages.messages.isEmpty());
        settle();
    }
}

TEST_F(OverviewTest, AFailingEditShowsItsMessageAndLeavesTheText)
{
    WaterVars::W1Text = QStringLiteral("kept");
    MsgCapture messages;
    bool editorShown = false;
    ModalScript script({[&] {
        // The editor's run fails once the overview's own run is going.
        DialogRunners failing;
        // Shows the editor before throwing, so the failure strikes with a window already open that
        // has to be cleared away. Throwing first would leave nothing to clean up.
        failing.runModal = [&](std::function<void()> show) {
            show();
            editorShown = EditTextWin::current() && EditTextWin::current()->isVisible();
            throw std::runtime_error("modal run failed");
        };
        {
            // The failing runner is in place only for this click; the block ends before the checks
            // and the closing of the overview.
            ScopedDialogs inner(std::move(failing));
            userClick(EXIFOverviewWin::current()->PushButton2());
        }
        settle();
        EXPECT_EQ(EditTextWin::current(), nullptr); // not left open behind the overview
        EXPECT_TRUE(EXIFOverviewWin::current()->isVisible());
        EXIFOverviewWin::current()->close();
    }});
    showOverviewOf(samplePhoto(), script);
    // Confirms that the failure came with the editor on screen, without which the check for a
    // leftover editor would prove nothing.
    EXPECT_TRUE(editorShown);
    // Exactly one message, and it names the overview: the exception is handled there, and its own
    // text is not what the user sees.
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("error in EXIFOverviewWin")});
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("kept"));
}

TEST_F(OverviewTest, AnEmptyTableShowsOnlyTheHeadingsAndNoTableOpensNothing)
{
    // A JPEG without metadata gives a table with no entries.
    ModalScript script({[] {
        Listbox* list = EXIFOverviewWin::current()->ListBox1();
        EXPECT_EQ(list->ListCount(), 0);
        EXPECT_TRUE(list->horizontalHeader()->isVisible());
        EXPECT_EQ(list->Heading(0) + u'|' + list->Heading(1), QStringLiteral("Name|Value"));
        EXIFOverviewWin::current()->close();
    }});
    showOverviewOf(testing_support::fixture(QStringLiteral("no_density.jpg")), script);
    settle();

    // No photo, or one whose walk gives up (a directory claiming 65535
    // entries): no table, no window.
    const QString hostile = testing_support::freshFolder(QStringLiteral("photos")) + QStringLiteral("/hostile.jpg");
    testing_support::writeAll(hostile, QByteArray::fromHex("FFD8FFE10016457869660000"
                                                           "4D4D002A00000008"
                                                           "FFFF00000000"
                                                           "FFD9"));
    IPTCpicture reader;
    reader.ProcessHeader(FolderItem(hostile));
    // Makes sure this photo yields no table at all, as opposed to the empty table above, which
    // does open a window.
    ASSERT_FALSE(reader.imgEXIF);
    for (const FolderItem& photo : {FolderItem(), FolderItem(hostile)}) {
        metadata::ui::showMetadataOverview(photo);
        EXPECT_EQ(EXIFOverviewWin::current(), nullptr);
    }
    // The first script is still alive here, so a count that stays at 1 shows that neither photo
    // started another showing.
    EXPECT_EQ(script.runs, 1);
}

TEST_F(OverviewTest, ALargerWindowGrowsTheListAndTakesTheButtonRowDown)
{
    ModalScript script({[] {
        EXIFOverviewWin* w = EXIFOverviewWin::current();
        // Grows the window by 200 x 125. The list takes both as size: 557 + 200 = 757 and 408 +
        // 125 = 533. "Close" moves by both, from 508, 437 to 708, 562, and the labels and "Edit"
        // buttons only move down, from 436 to 561.
        w->setSize(800, 600);
        EXPECT_EQ(w->ListBox1()->bounds(), QRect(20, 22, 757, 533));
        EXPECT_EQ(w->PushButton1()->bounds(), QRect(708, 562, 69, 20));
        EXPECT_EQ(w->StaticText1()->bounds(), QRect(20, 561, 81, 20));
        EXPECT_EQ(w->PushButton2()->bounds(), QRect(113, 561, 69, 20));
        EXPECT_EQ(w->StaticText2()->bounds(), QRect(194, 561, 86, 20));
        EXPECT_EQ(w->PushButton3()->bounds(), QRect(287, 561, 69, 20));
        // The first column keeps its share.
        Listbox* list = w->ListBox1();
        // The share is measured against the viewport as it is now, so a width kept from the
        // opening size would fail.
        EXPECT_EQ(list->columnWidth(0), list->viewport()->width() * 35 / 100);
        w->close();
    }});
    showOverviewOf(samplePhoto(), script);
}

// Holds no expectation about the pictures themselves; it saves the window at its opening size and
// again at 900 x 650, under two names so that the second does not replace the first.
TEST_F(OverviewTest, Screenshots)
{
    ModalScript script({[] {
        EXIFOverviewWin* w = EXIFOverviewWin::current();
        saveScreenshot(w, QStringLiteral("exif_overview_window"));
        w->setSize(900, 650);
        saveScreenshot(w, QStringLiteral("exif_overview_window_larger"));
        w->close();
    }});
    showOverviewOf(samplePhoto(), script);
}

} // namespace
