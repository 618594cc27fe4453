#pragma once
// Values fixed when the program is built: the version numbers, the web
// service and its neighbours, and the rate prompt's switch.
#include <QString>

namespace app {

struct BuildSettings {
    int major;
    int minor;
    int revision;
    int stageCode;  // 1 alpha, 2 beta, anything else a release
    int nonRelease; // the pre-release number
    // The product site, scheme included. The maker menu's pages, the update
    // check, the feedback post and the About box's own page are below it.
    QString productSite;
    QString secondProductSite{}; // the other product the About box advertises
    QString supportEmail{};      // the help window's mail link
    QString storeHost{};         // the application store's host and our identifier there
    qint64 storeId = 0;
    // Marks a feedback post as coming from this program: 17 characters, a
    // label anyone can copy, never a secret the service may trust.
    QString feedbackSender{};
    bool ratePromptEnabled = false;
};

const BuildSettings& buildSettings();
// Tests only: replaces the values for the rest of the run.
void setBuildSettings(const BuildSettings& settings);

// "major.minor.revision " followed by " Alpha n" or " Beta n" for those
// stages (so two blanks stand before the word) and nothing for a release.
QString VersionText(const BuildSettings& build);

} // namespace app
