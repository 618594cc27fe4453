/*
 * Picks the system font family, installs it as the application font, and builds control fonts from
 * their properties. Both paths use systemFamily, so "System" text matches the application's.
 */
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>

namespace platform::ui {

namespace {
const QString kLiberationSans = QStringLiteral("Liberation Sans");
}

QString systemFamily()
{
    // Looked up once and kept; the first call needs a running application, as QFontDatabase does.
    static const QString family = [] {
        // Liberation Sans is narrow enough for the fixed control widths; any
        // sans-serif font stands in where it is missing.
        return QFontDatabase::families().contains(kLiberationSans) ? kLiberationSans : QStringLiteral("Sans Serif");
    }();
    return family;
}

void installFonts()
{
    static bool done = false;
    // A call before the application exists leaves done false, so a later one still installs the
    // fonts.
    if (done || !qApp)
        return;
    done = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), kLiberationSans);
    QFont::insertSubstitution(QStringLiteral("Helvetica"), kLiberationSans);
    QFont app(systemFamily());
    app.setPixelSize(kSystemPixelSize);
    QApplication::setFont(app);
}

QFont controlFont(const QString& textFont, std::optional<double> textSize, bool bold, bool italic, bool underline)
{
    const bool small = textFont.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0;
    const bool system = small || textFont.isEmpty() || textFont.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
    QFont f(system ? systemFamily() : textFont);
    int pixels = small ? kSmallSystemPixelSize : kSystemPixelSize;
    // 12.6 gives 13, and 0.3 rounds to 0 and is raised to 1; a missing, zero or negative size
    // keeps the default.
    if (textSize && *textSize > 0)
        pixels = std::max(1, int(std::lround(*textSize)));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

} // namespace platform::ui
