/*
 * Checks the byte form of control and window property sets. A set is a run of entries, each a key
 * name, one blank and a raw value whose width depends on the key and the control kind, so a reader
 * must know the kind to find where the next key starts. Builders produce the bytes, decodeSet
 * turns them back into entries, and encodeEntries writes entries again. The key tables behind
 * these steps are checked against the declared types as well.
 */
#include "platform/property_set.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The setup editor's window, as its layout table gives it.
WindowSet setupEditorWindow()
{
    // BackColor carries a value although HasBackColor is false: each field is written, whether or
    // not another one switches it off.
    return WindowSet{.Placement = 0,
                     .Width = 600,
                     .Height = 470,
                     .MinWidth = 600,
                     .MinHeight = 470,
                     .MaxWidth = 2000,
                     .MaxHeight = 2000,
                     .Frame = 0,
                     .Composite = false,
                     .HasBackColor = false,
                     .BackColor = Colour(0x888888),
                     .Title = QStringLiteral("WaterMark Configuration"),
                     .Visible = true,
                     .FullScreen = false,
                     .MenuBarVisible = true,
                     .CloseButton = true,
                     .Resizeable = true,
                     .LiveResize = false,
                     .MaximizeButton = true,
                     .MinimizeButton = true,
                     .MacProcID = 0};
}

// Looks a key up by its property name, ignoring case and position in the set. The reference points
// into the given vector, so keep that alive while using it. A missing key throws, which fails the
// test instead of comparing against a made-up value.
const PropValue& valueOf(const std::vector<PropEntry>& entries, const char* key)
{
    for (const PropEntry& e : entries)
        if (QByteArray(e.property->name).compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    throw std::runtime_error(std::string("missing ") + key);
}

} // namespace

TEST(PropertySet, SetupEditorWindowSetIsThe290ByteString)
{
    const QByteArray set = setupEditorWindow().bytes();
    ASSERT_EQ(set.size(), 290);
    // Integers take four bytes, highest first: 600 is 00000258 and 470 is 000001D6. No separator
    // follows a value; the next key begins at once.
    EXPECT_TRUE(set.startsWith("Placement " + hex("00000000") + "Width " + hex("00000258") + "Height " +
                               hex("000001D6") + "MinWidth " + hex("00000258")));
    // A boolean takes one byte and a colour three, without alpha. A string has a four-byte length
    // before its text, here 0x17 for 23 bytes.
    EXPECT_TRUE(set.contains("Composite " + hex("00") + "HasBackColor " + hex("00") + "BackColor " +
                             hex("888888") + "Title " + hex("00000017") + "WaterMark Configuration" +
                             "Visible " + hex("01")));
    EXPECT_TRUE(set.endsWith("MacProcID " + hex("00000000")));

    const auto entries = decodeSet(ControlKind::Window, set);
    ASSERT_EQ(entries.size(), 21u);
    // std::get throws if the entry holds another type, so these lines check the decoded type along
    // with the value.
    EXPECT_EQ(std::get<QString>(valueOf(entries, "Title")), QStringLiteral("WaterMark Configuration"));
    EXPECT_EQ(std::get<Colour>(valueOf(entries, "BackColor")), Colour(0x888888));
    EXPECT_FALSE(std::get<bool>(valueOf(entries, "LiveResize")));
    EXPECT_EQ(std::get<qint32>(valueOf(entries, "MaxHeight")), 2000);
}

TEST(PropertySet, StringsCountUtf8BytesAndEmptyIsFourZeros)
{
    const QByteArray set = ControlSet(ControlKind::BevelButton, QStringLiteral("CopyrightButton1"))
                               .caption(QStringLiteral("\u00A9"))
                               .help(QString())
                               .bytes();
    // Including the next key in the searched text shows that the value ends exactly where its
    // length says.
    EXPECT_TRUE(set.contains("Caption " + hex("00000002C2A9") + "CaptionAlign "));
    EXPECT_TRUE(set.contains("HelpTag " + hex("00000000") + "AutoDeactivate "));
    // A member of no control array.
    EXPECT_TRUE(set.contains("Index " + hex("80000000")));
    const auto entries = decodeSet(ControlKind::BevelButton, set);
    EXPECT_EQ(std::get<QString>(valueOf(entries, "Caption")), QStringLiteral("\u00A9"));
    // The bytes 80000000 are the smallest int32, which stands for having no index. Index 0
    // therefore stays free for a real array member.
    EXPECT_EQ(std::get<qint32>(valueOf(entries, "Index")), kNoIndex);
}

TEST(PropertySet, ValueWidthFollowsTheReceivingKind)
{
    // The entries carry only key text and a null property pointer, so the writer finds the
    // property from the kind and the key. The same key takes one byte in a check box and four in a
    // slider, where 90 is 0000005A.
    const QByteArray check = encodeEntries(ControlKind::CheckBox, {{"Value", nullptr, true}, {"Visible", nullptr, true}});
    const QByteArray slider = encodeEntries(ControlKind::Slider, {{"Value", nullptr, qint32(90)}});
    EXPECT_EQ(check, "Value " + hex("01") + "Visible " + hex("01"));
    EXPECT_EQ(slider, "Value " + hex("0000005A"));
    EXPECT_EQ(decodeSet(ControlKind::CheckBox, check).size(), 2u);
    // Read with a slider's width, the check box's Value swallows the next key.
    EXPECT_THROW(decodeSet(ControlKind::Slider, check), PropertySetError);
    // And a bool given for an int32 key is refused when writing.
    EXPECT_THROW(encodeEntries(ControlKind::Slider, {{"Value", nullptr, true}}), PropertySetError);
}

TEST(PropertySet, KeysMatchIgnoringCaseAndStandOnce)
{
    // Both spellings lead to the same property object, while the entry keeps the spelling it was
    // read with. Code that looks for a property should compare the pointer or ignore case, not
    // compare key texts exactly.
    const auto a = decodeSet(ControlKind::Label, "MultiLine " + hex("01"));
    const auto b = decodeSet(ControlKind::Label, "Multiline " + hex("01"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].property, b[0].property);
    EXPECT_EQ(a[0].key, "MultiLine");
    // The two spellings count as one key, so the second is a duplicate even though its value
    // differs.
    EXPECT_THROW(decodeSet(ControlKind::Label, "MultiLine " + hex("01") + "Multiline " + hex("00")),
                 PropertySetError);
    // The builder writes a key in the letter case it is given.
    EXPECT_TRUE(ControlSet(ControlKind::TextArea, "t").with("ScrollBarVertical", false).bytes().contains(
        "ScrollBarVertical " + hex("00")));
}

TEST(PropertySet, MalformedSetsFailCleanly)
{
    const QByteArray cases[] = {
        "Width",                                 // no blank, no value
        "Width " + hex("0000"),                  // int32 cut short
        "Visible ",                              // boolean missing
        "TextColor " + hex("0000"),              // colour cut short
        "Text " + hex("00000005") + "abc",       // string runs past the end
        "Text " + hex("FFFFFFFF"),               // negative length
        "Wibble " + hex("00000000"),             // a key the kind lacks
        " Width " + hex("00000001"),             // empty key
        "9Width " + hex("00000001"),             // key starts with a digit
        "Width " + hex("00000001") + hex("00"),  // bytes after the last value
    };
    // Each set must raise the set's own error type. Running past the end, or accepting a negative
    // length as a huge one, would not satisfy this.
    for (const QByteArray& set : cases)
        EXPECT_THROW(decodeSet(ControlKind::Label, set), PropertySetError) << set.toHex().constData();
}

TEST(PropertySet, ReverseOrderReadsTheSameValues)
{
    // The builder calls chain, and setting the parent with array index 1 stores the reference
    // "GroupBoxx$1", checked at the end.
    const ControlSet slider = ControlSet(ControlKind::Slider, QStringLiteral("Slider1"))
                                  .in(QStringLiteral("GroupBoxx"), 1)
                                  .page(1)
                                  .at(118, 167, 90, 20)
                                  .with("Maximum", 180)
                                  .with("Value", 90);
    std::vector<PropEntry> reversed = decodeSet(ControlKind::Slider, slider.bytes());
    std::reverse(reversed.begin(), reversed.end());
    // Entries are written in the order given, so the bytes differ while the total length stays:
    // the same keys and values are only moved.
    const QByteArray back = encodeEntries(ControlKind::Slider, reversed);
    EXPECT_NE(back, slider.bytes());
    EXPECT_EQ(back.size(), slider.bytes().size());
    const auto again = decodeSet(ControlKind::Slider, back);
    // Values are matched by property name, since positions no longer agree.
    for (const PropEntry& e : slider.entries())
        EXPECT_EQ(valueOf(again, e.property->name), e.value) << e.property->name;
    EXPECT_EQ(std::get<QString>(valueOf(again, "InitialParent")), QStringLiteral("GroupBoxx$1"));
}

TEST(PropertySet, RowsAndParentReferences)
{
    // Empty text has no rows at all, where a plain split would give one empty row.
    EXPECT_EQ(splitRows(QString()), QStringList());
    EXPECT_EQ(splitRows(QStringLiteral("Long Side\rHeight\rWidth")).size(), 3);
    // Nine positions, each followed by a carriage return: a tenth, empty row.
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine << QStringLiteral("p%1").arg(i);
    // The flag adds a carriage return after the last row too, and splitting keeps the empty piece
    // behind it. Dropping empty pieces would lose the tenth row.
    const QStringList rows = splitRows(joinRows(nine, true));
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[9], QString());

    EXPECT_EQ(parentReference(QStringLiteral("GroupBoxx"), 1), QStringLiteral("GroupBoxx$1"));
    EXPECT_EQ(parentReference(QStringLiteral("TabPanel1")), QStringLiteral("TabPanel1"));
    // The number after the dollar sign is the array index. A name without one gives kNoIndex, so
    // the split undoes what parentReference builds.
    EXPECT_EQ(splitParentReference(QStringLiteral("GroupBoxX$2")), std::make_pair(QStringLiteral("GroupBoxX"), 2));
    EXPECT_EQ(splitParentReference(QStringLiteral("PagePanel1")),
              std::make_pair(QStringLiteral("PagePanel1"), kNoIndex));
}

TEST(PropertySet, KindTablesAgreeWithTheDeclaredTypes)
{
    // Walking the kinds by number relies on the enum having no gaps and on Window and Toolbar
    // being its ends. A kind added outside them would go unchecked.
    for (int k = int(ControlKind::Window); k <= int(ControlKind::Toolbar); ++k) {
        for (const KindKey& key : kindKeys(ControlKind(k))) {
            // Value has no single type across kinds, so it is left out here and checked kind by
            // kind below.
            if (QByteArray(key.name) == "Value")
                continue;
            PropType declared;
            // This has to be an ASSERT: if the lookup fails, declared may never be set, and the
            // comparison below would read an uninitialised variable.
            ASSERT_TRUE(declaredType(key.name, &declared)) << key.name;
            EXPECT_EQ(declared, typeOf(key.fallback)) << kindName(ControlKind(k)).toStdString() << "." << key.name;
        }
    }
    const ControlKind boolValue[] = {ControlKind::CheckBox, ControlKind::RadioButton, ControlKind::BevelButton};
    const ControlKind intValue[] = {ControlKind::Slider, ControlKind::ScrollBar, ControlKind::TabPanel,
                                    ControlKind::PagePanel, ControlKind::ProgressBar};
    // The lookup ignores case, as "value" here and "VALUE" below show. Its result is dereferenced
    // without a check, so each listed kind must have the key.
    for (ControlKind k : boolValue)
        EXPECT_EQ(typeOf(findKey(k, "value")->fallback), PropType::Boolean);
    for (ControlKind k : intValue)
        EXPECT_EQ(typeOf(findKey(k, "VALUE")->fallback), PropType::Int32);
}

TEST(PropertySet, BuilderRefusesKeysTheKindLacks)
{
    ControlSet label(ControlKind::Label, QStringLiteral("StaticText1"));
    // The builder throws at the call that gives the bad key or value, before any bytes are made.
    // It is a logic_error because the mistake lies in the calling code, not in data read from
    // elsewhere.
    EXPECT_THROW(label.caption(QStringLiteral("x")), std::logic_error); // labels have Text
    EXPECT_THROW(label.with("TextAlign", true), std::logic_error);
    // Timers carry no name in their bytes.
    const QByteArray timer = ControlSet(ControlKind::Timer, QStringLiteral("QuitTimer")).with("Period", 1000).bytes();
    // Mode was never set, yet it is written with its default of 0, so a set holds the kind's keys
    // and not just the changed ones. The period of 1000 is 000003E8.
    EXPECT_EQ(timer, "Mode " + hex("00000000") + "Period " + hex("000003E8"));
}
