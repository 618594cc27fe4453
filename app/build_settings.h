#pragma once
// Values fixed when the program is built: the version numbers and the
// product web site.
#include <QString>

namespace app {

struct BuildSettings {
    int major;
    int minor;
    int revision;
    int stageCode;  // 1 alpha, 2 beta, anything else a release
    int nonRelease; // the pre-release number
    QString productSite; // the maker menu's pages are below it
};

const BuildSettings& buildSettings();

// "major.minor.revision " followed by " Alpha n" or " Beta n" for those
// stages (so two blanks stand before the word) and nothing for a release.
QString VersionText(const BuildSettings& build);

} // namespace app
