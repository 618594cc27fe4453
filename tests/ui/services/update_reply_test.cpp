// Reading the update service's reply: tag values, versions compared as
// numbers, and which addresses may be opened. Also the form encoding, read
// back by a form decoder.
#include "services/form_post.h"
#include "services/update_reply.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

using namespace services;

TEST(UpdateReply, TagValuesAreTrimmedAndTheFirstOpeningTagCounts)
{
    const struct {
        const char* body;
        const char* tag;
        const char* value;
    } cases[] = {
        {"<version>2.2.0</version>", "version", "2.2.0"},
        {"junk <version>\n 2.2.0 \r\n</version> junk", "version", "2.2.0"},
        {"<VERSION>2.2.0</Version>", "version", "2.2.0"},                        // letter case ignored
        {"<beta version>2.3.0 beta 1</beta version><version>2.2.0</version>", "version", "2.2.0"},
        {"<beta version>2.3.0 beta 1</beta version>", "version", ""},            // not the release's tag
        {"<version>2.2.0<OSX>x</OSX>", "version", "2.2.0<OSX>x</OSX>"},         // no closing tag: to the end
        {"<version>2.2.0 <version>2.3.0</version>", "version", "2.2.0"},        // up to the next opening tag
        {"<version></version>", "version", ""},
        {"", "version", ""},
        {"<URL>https://a/b?c=1&d=2</URL>", "URL", "https://a/b?c=1&d=2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagValue(QString::fromUtf8(c.body), QString::fromUtf8(c.tag)), QString::fromUtf8(c.value)) << c.body;
}

TEST(UpdateReply, VersionsCompareAsNumbersThenStage)
{
    const struct {
        const char* offered;
        const char* running;
        bool newer;
    } cases[] = {
        {"2.2.3", "2.1.3 ", true},
        {"2.1.3", "2.1.3 ", false},
        {"2.1.2", "2.1.3 ", false},
        {"2.1.10", "2.1.3 ", true},   // ten is above three
        {"2.1.3", "2.1.10 ", false},
        {"3.0.0", "2.1.3 ", true},    // a higher major with a lower minor
        {"10.0.0", "9.9.9 ", true},
        {"2.2", "2.1.9 ", true},      // missing fields are 0
        {"2.1", "2.1.0 ", false},
        {"2.1.4 beta 2", "2.1.3 ", true},
        {"2.1.3 beta 5", "2.1.3 ", false}, // a beta comes before its release
        {"2.1.4", "2.1.4  Beta 1", true},  // the release after the running beta
        {"2.1.4 beta 10", "2.1.4  Beta 9", true},
        {"2.1.4 beta 9", "2.1.4  Beta 10", false},
        {"2.1.4 BETA 2", "2.1.4  Beta 2", false}, // stage words in any case
        {"2.1.4 beta 3", "2.1.4  Beta 2", true},
        {"2.1.4 beta 1", "2.1.4  Alpha 7", true},
        {"2.1.4 alpha 8", "2.1.4  Alpha 7", true},
        {"99999999999999999999.0.0", "2.1.3 ", true}, // too long for a number: as large as any
        {"abc", "2.1.3 ", false},                      // not a version: never newer
        {"v2.2.0", "2.1.3 ", false},
        {"", "2.1.3 ", false},
        {"2.2.0", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNewerVersion(QString::fromUtf8(c.offered), QString::fromUtf8(c.running)), c.newer)
            << c.offered << " over " << c.running;
}

TEST(UpdateReply, OnlyAddressesOfTheProductSiteOpen)
{
    const QString site = QStringLiteral("https://Stampwell.example.org");
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://stampwell.example.org/download/stampwell-2.2.0.tar.gz", true},
        {"http://STAMPWELL.example.org/news.html", true},
        {"HTTPS://stampwell.example.org:8443/x", true},
        {"https://stampwell.example.org.evil.example.com/x", false},
        {"https://stampwell.example.org@evil.example.com/x", false},
        {"https://evil.example.com/stampwell.example.org", false},
        {"file:///etc/passwd", false},
        {"ftp://stampwell.example.org/x", false},
        {"javascript:alert(1)", false},
        {"stampwell.example.org/x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableAddress(QString::fromUtf8(c.address), site), c.opens) << c.address;
}

TEST(FormEncoding, EveryValueComesBackIntactThroughAFormDecoder)
{
    const FormFields fields{{QStringLiteral("plus"), QStringLiteral("1+1=2")},
                            {QStringLiteral("amp&eq="), QStringLiteral("a&b=c")},
                            {QStringLiteral("blanks"), QStringLiteral("  two  ")},
                            {QStringLiteral("lines"), QStringLiteral("one\r\ntwo\r\n")},
                            {QStringLiteral("letters"), QStringLiteral("Zoë, Łódź, 東京 ✓ %41")},
                            {QStringLiteral("empty"), QString()}};
    const QByteArray body = encodeForm(fields);
    EXPECT_FALSE(body.contains('+')) << body.constData();
    const auto decoded = testing_support::decodeForm(body);
    ASSERT_EQ(decoded.size(), qsizetype(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(decoded[qsizetype(i)], fields[i]);
}

TEST(FormEncoding, LineBreaksGoAsCrLf)
{
    const struct {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"one\rtwo", "one%0D%0Atwo"},       // as a text area gives it
        {"one\ntwo", "one%0D%0Atwo"},
        {"one\r\ntwo", "one%0D%0Atwo"},
        {"one\r\rtwo\n\n", "one%0D%0A%0D%0Atwo%0D%0A%0D%0A"},
        {"one\n\rtwo", "one%0D%0A%0D%0Atwo"}, // LF then CR: two breaks
        {"none", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeForm({{QStringLiteral("c"), QString::fromLatin1(c.value)}}), QByteArray("c=") + c.encoded)
            << c.encoded;
        EXPECT_EQ(encodeForm({{QString::fromLatin1(c.value), QString()}}), QByteArray(c.encoded) + "=") << c.encoded;
    }
}

TEST(UpdateReply, ShownPartStopsAtItsLinesOrCharacters)
{
    const QString ellipsis(QChar(0x2026));
    const struct {
        QString text;
        qsizetype lines, characters;
        QString shown;
    } cases[] = {
        {"short", 3, 10, "short"},
        {"exactly10!", 3, 10, "exactly10!"},
        {"eleven 11!!", 3, 10, "eleven 11!" + ellipsis},
        {"a\rb\rc", 3, 100, "a\rb\rc"},
        {"a\rb\rc\rd", 3, 100, "a\rb\rc" + ellipsis},
        {"a\r\nb\r\nc\r\nd", 3, 100, "a\r\nb\r\nc" + ellipsis},
        {"a\nb\nc\nd", 3, 100, "a\nb\nc" + ellipsis},
        {"2.2.0\rsoon", 1, 40, "2.2.0" + ellipsis},
        {QString(), 1, 40, QString()},
        // A character outside the basic plane is kept whole or left out whole.
        {"abc" + QString::fromUcs4(U"\U0001F600") + "d", 3, 4, "abc" + ellipsis},
        {"abc" + QString::fromUcs4(U"\U0001F600") + "d", 3, 5, "abc" + QString::fromUcs4(U"\U0001F600") + ellipsis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownPart(c.text, c.lines, c.characters), c.shown) << c.text.toStdString();
    // A megabyte on one line comes down to what a window can show.
    EXPECT_EQ(shownPart(QString(1 << 20, u'x'), 40, 4000).size(), 4001);
}
