#pragma once
// Reading the update service's reply: tagged values, version texts and the
// addresses the update window may open.
#include <QString>
#include <optional>

namespace services {

// The value between "<tag>" and "</tag>" (letter case ignored), trimmed: the
// text after the first opening tag, up to a second opening tag or the end,
// cut at the first closing tag. Empty when the body has no such tag.
QString tagValue(const QString& body, const QString& tag);

// A version as numbers: major.minor.fix, then the stage (alpha before beta
// before the final release) and the stage's number.
struct Version {
    enum Stage { Alpha, Beta, Final };
    qint64 major = 0;
    qint64 minor = 0;
    qint64 fix = 0;
    Stage stage = Final;
    qint64 stageNumber = 0;
    auto operator<=>(const Version&) const = default;
};

// "2.1.4 beta 2", "2.1.3 " (a running release) and "2.1.4  Beta 1" (a
// running beta); stage words in any letter case, missing fields 0. Nothing
// when the text does not start with a number.
std::optional<Version> parseVersion(const QString& text);

// True only when the offered version reads as a version strictly above the running one.
bool isNewerVersion(const QString& offered, const QString& running);

// What a control shows of a reply's value: at most `lines` lines and
// `characters` characters, ending in "…" when cut. A control never lays out
// more than it can show, however long the value.
QString shownPart(const QString& text, qsizetype lines, qsizetype characters);

// A reply's address may be opened when it is http or https on the product
// site's host (letter case ignored); anything else is treated as no address.
bool isOpenableAddress(const QString& address, const QString& productSite);

} // namespace services
