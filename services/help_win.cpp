/*
 * Shows the built-in help in one window that its callers share. The controls are made first, with
 * each topic's text parked in a numbered hidden label; the open event then fills the topic list
 * and fits the controls to the window. A change of row leads to the label with the same number,
 * whose text is copied into the text area. The row number is the only link between caption and
 * text, so both must keep the order of helpTopics().
 */
#include "services/help_win.h"

#include "app/build_settings.h"
#include "platform/desktop.h"
#include "services/help_topics.h"

#include <algorithm>

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// The holder is made on the first call and lives until the program ends; instance() and current()
// both go through it, so they speak of the same window.
SingleInstance<HelpWin>& openWindow()
{
    static SingleInstance<HelpWin> window;
    return window;
}

const QString kOpeningText = QStringLiteral(" Select the topic from the left to get more help");

} // namespace

HelpWin* HelpWin::instance() { return openWindow().get(); }

HelpWin* HelpWin::current() { return openWindow().current(); }

void HelpWin::open()
{
    // An existing window may have been hidden by Close or lie behind others, so it is shown,
    // raised and activated in turn.
    HelpWin* window = instance();
    window->show();
    window->raise();
    window->activateWindow();
}

void HelpWin::Layout()
{
    applyWindowSet(WindowSet{.Placement = 3,
                             .Width = 677,
                             .Height = 587,
                             .Title = QStringLiteral("Stampwell Help"),
                             .LiveResize = false});
}

void HelpWin::CreateControls()
{
    // The canvas comes before the mail address label, which names it as its container. It carries
    // the hand cursor and the mouse handler that starts the mail.
    auto* canvas = create<Canvas>(ControlSet(K::Canvas, QStringLiteral("Canvas1"))
                                      .at(375, 26, 150, 19)
                                      .tab(0)
                                      .with("AcceptFocus", false)
                                      .with("EraseBackground", true));
    canvas->setCursor(Qt::PointingHandCursor);
    bind(canvas->MouseDown, &HelpWin::Canvas1_MouseDown);
    create(ControlSet(K::Label, QStringLiteral("StaticText3"))
               .in(QStringLiteral("Canvas1"))
               .at(384, 26, 135, 18)
               .tab(0)
               .text(app::buildSettings().supportEmail)
               .with("TextColor", Colour(0x1822CD))
               .with("Underline", true)
               .size(12));
    create(ControlSet(K::Line, QStringLiteral("Line1"))
               .at(167, 0, 0, 549)
               .with("X1", 167)
               .with("Y1", 549)
               .with("X2", 167)
               .with("Y2", 0)
               .with("BorderWidth", 1)
               .with("LineColor", Colour(0x000000)));
    bind(create<Listbox>(ControlSet(K::Listbox, QStringLiteral("TopicsBox"))
                             .at(7, 13, 155, 554)
                             .locks(lock::Left | lock::Top | lock::Bottom)
                             .tab(1)
                             .with("HasHeading", true)
                             .with("InitialValue", "Topics")
                             .with("ScrollbarHorizontal", false)
                             .with("ScrollBarVertical", true)
                             .with("SelectionType", 0)
                             .with("EnableDrag", false)
                             .with("EnableDragReorder", false)
                             .size(11))
             ->Change,
         &HelpWin::TopicsBox_Change);
    create(ControlSet(K::TextArea, QStringLiteral("ContentField"))
               .at(172, 50, 385, 517)
               .locks(lock::Top | lock::Right | lock::Bottom)
               .tab(2)
               .with("Styled", true)
               .with("ScrollbarHorizontal", false)
               .with("ScrollbarVertical", true)
               .with("TextColor", Colour(0x000000))
               .with("BackColor", Colour(0xFFFFFF))
               .with("AutomaticallyCheckSpelling", true)
               .size(12));
    // This run and the one at the end must together cover each topic once: 0 to 2 here, 3 to 7
    // there.
    createTopicTexts(0, 2);
    create(ControlSet(K::Label, QStringLiteral("StaticText2"))
               .at(213, 26, 159, 13)
               .tab(3)
               .text(QStringLiteral("For Additional Help Email"))
               .with("TextAlign", 2)
               .size(12));
    bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("PushButton1"))
                                .at(588, 10, 69, 20)
                                .locks(lock::Top | lock::Right)
                                .tab(4)
                                .caption(QStringLiteral("Close"))
                                .size(12))
             ->Action,
         &HelpWin::PushButton1_Action);
    createTopicTexts(3, 7);
}

// The texts wait in labels that are never shown.
void HelpWin::createTopicTexts(int first, int last)
{
    // Label i takes the text of topic i, so that TopicText(row) finds it. For i = 7 the label sits
    // at 60 + 25 * 7 = 235 with tab 12. The last index must be below the number of topics, as the
    // access is unchecked.
    const std::vector<HelpTopic> all = helpTopics();
    for (int i = first; i <= last; ++i)
        create(ControlSet(K::Label, QStringLiteral("TopicText"), i)
                   .at(582, 60 + 25 * i, 95, 20)
                   .tab(5 + i)
                   .text(all[size_t(i)].text)
                   .hidden()
                   .size(12));
}

void HelpWin::Event_Open()
{
    // The opening text is set last and stands until a topic is loaded over it.
    LoadTopicNames();
    fitToWindow();
    ContentField()->setText(kOpeningText);
}

void HelpWin::Event_Resized() { fitToWindow(); }

// The divider runs the full height; the list and the text follow the
// window's size, the text area keeping its left edge.
void HelpWin::fitToWindow()
{
    const int w = Width();
    const int h = Height();
    Line1()->setEnds(QPoint(167, h), QPoint(167, -1));
    // At the laid-out size of 677 by 587 the text area becomes 502 wide and 522 high, and the list
    // 552 high. In a window smaller than the margins the differences would turn negative, so they
    // stop at 0.
    ContentField()->setBounds(QRect(172, ContentField()->Top(), std::max(0, w - 175), std::max(0, h - 65)));
    TopicsBox()->setHeight(std::max(0, h - 35));
}

void HelpWin::LoadTopicNames()
{
    guard(QStringLiteral("Error in LoadTopicNames"), [this] {
        // The member list is emptied before filling, while the rows are appended to the list box;
        // this runs once for a window, from its open event.
        topics.clear();
        for (const HelpTopic& topic : helpTopics())
            topics << topic.caption;
        for (const QString& caption : topics)
            TopicsBox()->AddRow({caption});
    });
}

void HelpWin::TopicsBox_Change()
{
    guard(QStringLiteral("Error in Topicsbox in help"), [this] {
        const int row = TopicsBox()->ListIndex();
        // A row outside the captions, such as a negative one, falls back to topic 0.
        LoadTopicInfo(row >= 0 && row < topics.size() ? row : 0);
    });
}

void HelpWin::LoadTopicInfo(int index)
{
    guard(QStringLiteral("Error in LoadTopicInfo"), [this, index] {
        // Emptied first, so that a missing label leaves a blank area and not the text of the topic
        // shown before.
        ContentField()->setText(QString());
        Label* holder = TopicText(index);
        if (!holder)
            throw std::out_of_range("no such topic");
        QString text = holder->Text();
        // A label holding nothing, or just one blank, gives a notice in place of an empty page.
        if (text.isEmpty() || text == QLatin1String(" "))
            text = QStringLiteral("No matches found. Please try again");
        ContentField()->setText(text);
    });
}

bool HelpWin::Canvas1_MouseDown(int, int)
{
    openUrl(QStringLiteral("mailto:") + app::buildSettings().supportEmail);
    return false;
}

void HelpWin::PushButton1_Action() { hide(); }

} // namespace services
