/*
 * Builds the editor's controls, fills them when it opens and puts chosen placeholders into the
 * text at the caret. CreateControls gives the controls the names under which the accessors find
 * them later, so a name must change in both places. Event_Open loads the sample photo's tag names
 * and then the text from Prefs::tmpEditText. Both Insert buttons meet in insertAtCaret, and only
 * the save button writes the field back to Prefs::tmpEditText before closing.
 */
#include "metadata/ui/edit_text_win.h"

#include "metadata/iptc_picture.h"
#include "metadata/placeholders.h"
#include "metadata/text_insertion.h"
#include "metadata/ui/interactive_window_seam.h"
#include "platform/failures.h"
#include "settings/get_folder_item_module.h"
#include "settings/model.h"

#include <stdexcept>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Created on first use. The functions instance and current must share this one holder, or current
// would not find the editor that instance opened.
SingleInstance<EditTextWin>& openEditor()
{
    static SingleInstance<EditTextWin> editor;
    return editor;
}

bool existingFile(const FolderItem& item) { return !item.isNull() && item.Exists(); }

ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab)
{
    return ControlSet(kind, QString::fromLatin1(name)).at(left, top, width, height).tab(tab).size(12);
}

} // namespace

EditTextWin::EditTextWin(QWidget* parent) : SheetWindow(parent) {}

EditTextWin* EditTextWin::instance(QWidget* parent) { return openEditor().get(parent); }

EditTextWin* EditTextWin::current() { return openEditor().current(); }

void EditTextWin::Layout()
{
    applyWindowSet(WindowSet{.Width = 571,
                             .Height = 124,
                             .Frame = 8,
                             .Title = QStringLiteral("Edit Text Window"),
                             .CloseButton = false,
                             .LiveResize = false,
                             .MaximizeButton = false,
                             .MinimizeButton = true});
}

void EditTextWin::CreateControls()
{
    const unsigned topRight = lock::Top | lock::Right;
    // The captions come from the same rows, in the same order, that InsertButton_Action later
    // indexes; a separate list could insert the wrong placeholder.
    QStringList placeholderCaptions;
    for (const metadata::FilePlaceholderRow& row : metadata::filePlaceholderRows())
        placeholderCaptions << row.caption;

    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    bind(create<PushButton>(set(K::PushButton, "PushButton1", 448, 76, 102, 20, 0).caption(QStringLiteral("Save && Close")))->Action,
         &EditTextWin::PushButton1_Action);
    bind(create<PushButton>(set(K::PushButton, "PushButton2", 16, 77, 69, 20, 1).caption(QStringLiteral("Close")).with("Cancel", true))->Action,
         &EditTextWin::PushButton2_Action);
    auto* fileRows = create<PopupMenu>(
        set(K::PopupMenu, "PopupMenu1", 342, 4, 128, 20, 2).locks(topRight).rows(placeholderCaptions).with("ListIndex", 0));
    auto* insert = create<PushButton>(set(K::PushButton, "InsertButton", 482, 4, 69, 20, 3).locks(topRight).caption(QStringLiteral("Insert")));
    bind(insert->Action, &EditTextWin::InsertButton_Action);
    // Gets no rows here; Event_Open adds the sample's tag names.
    auto* names = create<PopupMenu>(set(K::PopupMenu, "exifpop", 108, 4, 128, 20, 4).locks(topRight).with("ListIndex", 0));
    auto* exifInsert =
        create<PushButton>(set(K::PushButton, "EXIFinsertButton", 248, 4, 69, 20, 5).locks(topRight).caption(QStringLiteral("Insert")));
    bind(exifInsert->Action, &EditTextWin::EXIFinsertButton_Action);
    create(set(K::Label, "exifText", 20, 4, 76, 20, 6).text(QStringLiteral("Exif / IPTC")));
    create(set(K::TextField, "EditField1", 16, 36, 534, 28, 7));
    create(set(K::Label, "StaticText1", 108, 76, 328, 47, 8)
               .text(QStringLiteral("Exif/IPTC will only be available in interactive mode with an image being previewed "
                                    "in the interactive window (since exif is unique to each image)."))
               .with("Multiline", true));

    // A click on a list or an Insert button leaves the focus, the caret and
    // any selection in the text field, where the insertion needs them; the
    // Tab key still reaches them.
    for (QWidget* w : std::initializer_list<QWidget*>{fileRows, insert, names, exifInsert})
        w->setFocusPolicy(Qt::TabFocus);
}

void EditTextWin::Event_Open()
{
    guard(QStringLiteral("error in EditTextWin.open"), [this] {
        CurrentPicFile = chooseSample();
        // Leaves only the guarded step, so the text below is still loaded; the tag list just stays
        // empty.
        if (CurrentPicFile.isNull())
            return;
        IPTCpicture reader;
        reader.ProcessHeader(CurrentPicFile);
        if (const IPTCpicture::Table table = reader.imgEXIF)
            for (int i = 0; i < table->Count(); ++i)
                exifpop()->AddRow(table->keyAt(i));
    });
    // Last, and whatever happened above: a sample that fails costs no text.
    EditField1()->setText(Prefs::tmpEditText);
    // The user types at once, as in a sheet whose buttons take no focus.
    EditField1()->setFocus();
}

FolderItem EditTextWin::chooseSample()
{
    // The interactive window is asked only while one of the two items names an existing file. If
    // it has no photo even so, it is closed and the default image takes over.
    if (existingFile(Prefs::interactiveItem1) || existingFile(Prefs::interactiveItem2)) {
        const FolderItem previewed = metadata::ui::interactiveWindowFile();
        if (!previewed.isNull())
            return previewed;
        metadata::ui::closeInteractiveWindow();
    }
    const FolderItem fallback = GetFolderItemModule::GetFolderItemFromAbsolutePath(Prefs::defaultImagePath);
    return existingFile(fallback) ? fallback : FolderItem();
}

void EditTextWin::InsertButton_Action()
{
    const auto rows = metadata::filePlaceholderRows();
    // Row 2, for example, inserts the image height placeholder. An index outside the rows throws
    // before the text is changed.
    const int row = PopupMenu1()->ListIndex();
    if (row < 0 || size_t(row) >= rows.size())
        throw std::out_of_range("no file placeholder row is chosen");
    insertAtCaret(rows[size_t(row)].placeholder);
}

// With no name chosen the placeholder's name part is empty.
void EditTextWin::EXIFinsertButton_Action() { insertAtCaret(metadata::exifPlaceholder(exifpop()->Text())); }

void EditTextWin::insertAtCaret(const QString& inserted)
{
    TextField* field = EditField1();
    // A selection counts from its start, wherever the caret stands: with bc selected in abcd,
    // inserting X gives aXbcd with the caret at 2.
    const int at = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const metadata::CaretInsertion done = metadata::insertAtCaret(field->Text(), at, inserted);
    field->setText(done.text);
    // Set after the text, because the position counts in the new text and may lie beyond the end
    // of the old one.
    field->setCursorPosition(int(done.caret));
    field->setFocus();
}

void EditTextWin::PushButton1_Action()
{
    // Stored before closing, because editWatermarkText reads the field back once the modal run
    // ends.
    Prefs::tmpEditText = EditField1()->Text();
    close();
}

// Closing by the window manager, too, leaves Prefs::tmpEditText as handed over.
void EditTextWin::PushButton2_Action() { close(); }
