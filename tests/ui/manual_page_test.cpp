// The command's documentation: "man stampwell" and "stampwell --help" name
// every switch of the job's switch table, so a switch added to the table
// without a word in either fails here, and the page renders without a
// warning.
#include "engine/command_line_job.h"
#include "platform/process.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kPage = QStringLiteral(STAMPWELL_SOURCE_DIR "/resources/man/stampwell.1");

// The page as man shows it, plain text, and groff's warnings (all of them).
platform::ProcessResult renderPage()
{
    return platform::runProcessDirect(QStringLiteral("groff"),
                                      {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-ww"),
                                       QStringLiteral("-P-c"), QStringLiteral("-P-b"), QStringLiteral("-P-u"), kPage});
}

// The lines of one section: from its heading to the next one.
QStringList section(const QString& page, const QString& heading)
{
    QStringList lines;
    bool in = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const bool isHeading = !line.isEmpty() && !line[0].isSpace();
        if (isHeading)
            in = line == heading;
        else if (in)
            lines << line;
    }
    return lines;
}

bool anyLineMatches(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression re(pattern);
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return re.match(l).hasMatch(); });
}

QString switchOf(const engine::JobSwitch& s) { return QStringLiteral("-") + QLatin1Char(s.letter); }

} // namespace

TEST(ManualPageTest, RendersWithoutAWarning)
{
    const platform::ProcessResult lint = platform::runProcessDirect(
        QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), kPage});
    ASSERT_TRUE(lint.started) << "groff is missing (Debian package groff-base)";
    EXPECT_EQ(lint.exitCode, 0);
    EXPECT_EQ(lint.standardOutput + lint.standardError, QByteArray());

    // As man itself shows it.
    const platform::ProcessResult shown = platform::runProcessDirect(
        QStringLiteral("env"), {QStringLiteral("MANWIDTH=80"), QStringLiteral("man"), QStringLiteral("-l"), kPage});
    ASSERT_TRUE(shown.started);
    EXPECT_EQ(shown.exitCode, 0) << shown.standardError.constData();
    EXPECT_TRUE(shown.standardOutput.contains("stampwell - stamp visible watermarks onto photographs"))
        << shown.standardOutput.constData();
    for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                "EXAMPLES", "SEE ALSO"})
        EXPECT_TRUE(shown.standardOutput.contains(QByteArray("\n") + heading + "\n")) << heading;
}

TEST(ManualPageTest, PageAndHelpNameEverySwitchOfTheJob)
{
    const platform::ProcessResult rendered = renderPage();
    ASSERT_TRUE(rendered.started) << "groff is missing (Debian package groff-base)";
    const QString page = QString::fromUtf8(rendered.standardOutput);
    const QStringList synopsis = section(page, QStringLiteral("SYNOPSIS"));
    const QStringList options = section(page, QStringLiteral("OPTIONS"));
    ASSERT_FALSE(options.isEmpty()) << qPrintable(page);

    const platform::ProcessResult help =
        platform::runProcessDirect(QStringLiteral(STAMPWELL_BINARY), {QStringLiteral("--help")});
    ASSERT_TRUE(help.started);
    EXPECT_EQ(help.exitCode, 0);
    const QStringList helpLines = QString::fromUtf8(help.standardOutput).split(QLatin1Char('\n'));

    ASSERT_FALSE(engine::jobSwitches().empty());
    for (const engine::JobSwitch& s : engine::jobSwitches()) {
        const QString name = QRegularExpression::escape(switchOf(s));
        SCOPED_TRACE(switchOf(s).toStdString());
        // A tagged paragraph of its own in OPTIONS, and a place in the synopsis.
        EXPECT_TRUE(anyLineMatches(options, QStringLiteral("^ {7}%1( |,|$)").arg(name)));
        EXPECT_TRUE(anyLineMatches(synopsis, QStringLiteral("[ \\[]%1[ \\]]").arg(name)));
        // A line of the help's list, with what its value names.
        EXPECT_TRUE(anyLineMatches(helpLines, QStringLiteral("^  %1 .*%2$")
                                                  .arg(name, QRegularExpression::escape(QLatin1String(s.names)))))
            << help.standardOutput.constData();
    }

    // Qt's own options, which the job lets through, and the program's own.
    for (const char* option : {"-platform", "-display", "--help", "--version"})
        EXPECT_TRUE(anyLineMatches(options, QStringLiteral("^ {7}(.*, )?%1( |,|$)").arg(QLatin1String(option))))
            << option;
    // The help says what is read and where to read more.
    for (const char* said : {"HEIC", "HEIF", "AVIF", "WebP", "camera raw", "man stampwell"})
        EXPECT_TRUE(help.standardOutput.contains(said)) << said;
}
