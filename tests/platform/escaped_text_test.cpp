// What a job writes on the terminal: control characters and bytes that are
// not UTF-8 come out escaped, and no two names come out alike.
#include "platform/escaped_text.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::decodedKeepingBytes;
using platform::escapedForTerminal;

TEST(EscapedText, ControlCharactersAndKeptBytesAreEscaped)
{
    const struct {
        const char* what;
        QByteArray name; // the bytes of a file name
        QString shown;
    } cases[] = {
        {"plain", "photo 1.jpg", QStringLiteral("photo 1.jpg")},
        {"letters beyond ASCII", "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg", QStringLiteral("caf\u00e9 \U0001F4F7.jpg")},
        {"a title escape", "x\x1b]0;pwned\x07.jpg", QStringLiteral("x\\x1b]0;pwned\\x07.jpg")},
        {"a colour escape", "\x1b[31mred.jpg", QStringLiteral("\\x1b[31mred.jpg")},
        {"newline", "two\nlines.jpg", QStringLiteral("two\\nlines.jpg")},
        {"carriage return", "back\rover.jpg", QStringLiteral("back\\rover.jpg")},
        {"tab", "a\tb.jpg", QStringLiteral("a\\tb.jpg")},
        {"DEL", "a\x7f.jpg", QStringLiteral("a\\x7f.jpg")},
        {"C1 control (CSI)", "a\xc2\x9b" "31m.jpg", QStringLiteral("a\\u009b31m.jpg")},
        {"C1 control (NEL)", "a\xc2\x85.jpg", QStringLiteral("a\\u0085.jpg")},
        {"backslash", "a\\xff.jpg", QStringLiteral("a\\\\xff.jpg")},
        {"an invalid byte", "c\xff.jpg", QStringLiteral("c\\xff.jpg")},
        {"a raw C1 byte", "a\x9b.jpg", QStringLiteral("a\\x9b.jpg")},
        {"Latin-1 text", "gr\xfc\xdf.jpg", QStringLiteral("gr\\xfc\\xdf.jpg")},
        {"cut short", "a\xe2\x82", QStringLiteral("a\\xe2\\x82")},
        {"overlong slash", "a\xc0\xaf.jpg", QStringLiteral("a\\xc0\\xaf.jpg")},
        {"an encoded surrogate", "a\xed\xb3\xbf.jpg", QStringLiteral("a\\xed\\xb3\\xbf.jpg")},
        {"past Unicode", "a\xf4\x90\x80\x80", QStringLiteral("a\\xf4\\x90\\x80\\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(escapedForTerminal(decodedKeepingBytes(c.name)), c.shown);
    }
}

TEST(EscapedText, ValidUtf8DecodesAsItIs)
{
    // For valid input, the empty name included, keeping bytes must make no difference from Qt's
    // own decoding.
    for (const QByteArray& name : {QByteArray("photo.jpg"), QByteArray("caf\xc3\xa9.jpg"),
                                   QByteArray("\xf0\x9f\x93\xb7 \xe2\x82\xac.jpg"), QByteArray()})
        EXPECT_EQ(decodedKeepingBytes(name), QString::fromUtf8(name)) << name.constData();
}

TEST(EscapedText, NamesThatDifferOnlyInInvalidBytesPrintDifferently)
{
    // The last name holds a valid U+FFFD, the character a lossy decoder puts in place of bad
    // bytes. Such a decoder would make it print like the names with ff and fe.
    const QByteArray names[] = {"c\xff.jpg", "c\xfe.jpg", "c\xff\xfe.jpg", "c\xc3.jpg", "c\\xff.jpg", "c?.jpg",
                                "c\xef\xbf\xbd.jpg"};
    QStringList shown;
    for (const QByteArray& name : names)
        shown << escapedForTerminal(decodedKeepingBytes(name));
    // Two names printed alike would collapse into one here and leave fewer than went in.
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), qsizetype(std::size(names))) << shown.join(QLatin1Char(' ')).toStdString();
}
