#pragma once
// Fonts of windows and controls. Text sizes are pixel sizes (the layout
// tables' points at 72 dpi), so captions fit the fixed control sizes.
// "System" is the application font, "SmallSystem" its small size; "Arial"
// resolves to the metric-compatible Liberation Sans.
#include <QFont>
#include <QString>
#include <optional>

namespace platform::ui {

constexpr int kSystemPixelSize = 13;
constexpr int kSmallSystemPixelSize = 11;

// Sets the family substitutions and the application font once; every window
// calls it when it is made, the application at start-up.
void installFonts();

QString systemFamily();

// The font a control shows: TextFont (matched ignoring case), TextSize in
// pixels (none: the font's default size) and the three styles.
QFont controlFont(const QString& textFont, std::optional<double> textSize, bool bold, bool italic,
                  bool underline);

} // namespace platform::ui
