/*
 * Shows a photo's metadata as a two-column list and lets the user edit the two watermark texts
 * from the same window. showMetadataOverview reads the photo first, asks for a window only when a
 * table came back, fills the list and then runs the window modally. The two Edit buttons send
 * WaterVars::W1Text or WaterVars::W2Text through editWatermarkText and store the answer there. The
 * list is for display; nothing here writes to the photo.
 */
#include "metadata/ui/exif_overview_win.h"

#include "metadata/iptc_picture.h"
#include "metadata/ui/edit_text_hand_over.h"
#include "platform/failures.h"
#include "settings/model.h"

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// One holder for both accessors, so current finds the window that instance made.
SingleInstance<EXIFOverviewWin>& openOverview()
{
    static SingleInstance<EXIFOverviewWin> overview;
    return overview;
}

const QString kEditFailure = QStringLiteral("error in EXIFOverviewWin");

// A value on the one line of its row: line ends and tabs become blanks, other
// control bytes (a binary dataset such as the IPTC record version holds them)
// show as nothing rather than as boxes.
QString cellText(const QString& value)
{
    // A carriage return and line feed pair becomes two blanks, and a zero byte disappears.
    // Characters outside the Basic Multilingual Plane survive, as their surrogate halves are not
    // control characters.
    QString shown;
    shown.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            shown += u' ';
        else if (c.category() != QChar::Other_Control)
            shown += c;
    }
    return shown;
}

} // namespace

EXIFOverviewWin* EXIFOverviewWin::instance() { return openOverview().get(); }

EXIFOverviewWin* EXIFOverviewWin::current() { return openOverview().current(); }

void EXIFOverviewWin::Layout()
{
    applyWindowSet(WindowSet{.Width = 600,
                             .Height = 475,
                             .Frame = 0,
                             .Title = QStringLiteral("EXIF / IPTC Data"),
                             .LiveResize = false});
}

void EXIFOverviewWin::CreateControls()
{
    // The row under the list follows its bottom edge, so a taller window
    // never puts the list over it; "Close" keeps to the lower right corner.
    const unsigned bottomLeft = lock::Left | lock::Bottom;
    // The list ends at 22 + 408 = 430, just above the row at 436, and its right edge, 20 + 557 =
    // 577, is also that of the Close button, 508 + 69. A change of size or position here must keep
    // both.
    create(ControlSet(K::Listbox, QStringLiteral("ListBox1"))
               .at(20, 22, 557, 408)
               .locks(lock::Left | lock::Top | lock::Right | lock::Bottom)
               .tab(0)
               .with("ColumnCount", 2)
               .with("ColumnWidths", "35%")
               .with("HasHeading", true)
               .with("InitialValue", "Name\tValue")
               .with("GridLinesHorizontal", 2)
               .with("GridLinesVertical", 2)
               .with("ColumnsResizable", true)
               .with("TextFont", "Arial")
               .size(10));
    bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("PushButton1"))
                                .at(508, 437, 69, 20)
                                .locks(lock::Right | lock::Bottom)
                                .tab(1)
                                .caption(QStringLiteral("Close"))
                                .with("Default", true)
                                .with("TextFont", "Arial")
                                .size(10))
             ->Action,
         &EXIFOverviewWin::PushButton1_Action);
    // This helper and the next place labels and Edit buttons on one row with the same anchors;
    // moving the row means changing 436 in both.
    const auto label = [&](const char* name, int left, int width, const char* text, int tab) {
        return ControlSet(K::Label, QString::fromLatin1(name))
            .at(left, 436, width, 20)
            .locks(bottomLeft)
            .tab(tab)
            .text(QString::fromLatin1(text))
            .with("TextAlign", 2)
            .size(12);
    };
    const auto edit = [&](const char* name, int left, int tab) {
        return ControlSet(K::PushButton, QString::fromLatin1(name))
            .at(left, 436, 69, 20)
            .locks(bottomLeft)
            .tab(tab)
            .caption(QStringLiteral("Edit"))
            .size(12);
    };
    create(label("StaticText1", 20, 81, "Edit Text 1", 2));
    bind(create<PushButton>(edit("PushButton2", 113, 3))->Action, &EXIFOverviewWin::PushButton2_Action);
    create(label("StaticText2", 194, 86, "Edit Text 2", 4));
    bind(create<PushButton>(edit("PushButton3", 287, 5))->Action, &EXIFOverviewWin::PushButton3_Action);
}

void EXIFOverviewWin::PushButton1_Action() { close(); }

void EXIFOverviewWin::PushButton2_Action()
{
    // When the editor fails, the exception skips the assignment and the text keeps its old value.
    // After a plain Close the handed text comes back, so the assignment changes nothing.
    guard(kEditFailure, [this] { WaterVars::W1Text = metadata::ui::editWatermarkText(WaterVars::W1Text, this); });
}

void EXIFOverviewWin::PushButton3_Action()
{
    guard(kEditFailure, [this] { WaterVars::W2Text = metadata::ui::editWatermarkText(WaterVars::W2Text, this); });
}

namespace metadata::ui {

void showMetadataOverview(const FolderItem& photo)
{
    if (photo.isNull())
        return;
    IPTCpicture reader;
    reader.ProcessHeader(photo);
    const IPTCpicture::Table table = reader.imgEXIF;
    // No table means no window rather than an empty one, so the check comes before instance.
    if (!table)
        return;
    EXIFOverviewWin* overview = EXIFOverviewWin::instance();
    Listbox* list = overview->ListBox1();
    // Only values are cleaned for display; keys go in as the table holds them, so a name read here
    // can be typed into a placeholder.
    for (int i = 0; i < table->Count(); ++i)
        list->AddRow({table->keyAt(i), cellText(table->valueAt(i).toString())});
    list->setColumnType(0, 3);
    list->setColumnType(1, 3);
    overview->ShowModal();
}

} // namespace metadata::ui
