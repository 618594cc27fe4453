/*
 * Keeps the values fixed at build time in one static object and turns the version into display
 * text. buildSettings() returns a reference to that object and setBuildSettings() overwrites it in
 * place, so a reference taken earlier shows the new values.
 */
#include "app/build_settings.h"

#ifndef STAMPWELL_VERSION_MAJOR
// One macro guards the whole block: a build that defines STAMPWELL_VERSION_MAJOR has to define the
// others as well.
#define STAMPWELL_VERSION_MAJOR 0
#define STAMPWELL_VERSION_MINOR 0
#define STAMPWELL_VERSION_REVISION 0
#define STAMPWELL_STAGE_CODE 2
#define STAMPWELL_NON_RELEASE 1
#define STAMPWELL_PRODUCT_SITE "https://stampwell.example.org"
#define STAMPWELL_SECOND_PRODUCT_SITE "https://kaveldo.example.org"
#define STAMPWELL_SUPPORT_EMAIL "support@example.org"
#define STAMPWELL_STORE_HOST "apps.example.org"
#define STAMPWELL_STORE_ID 100000001
#define STAMPWELL_FEEDBACK_SENDER "StampwellFeedback"
#define STAMPWELL_RATE_PROMPT 0
#endif

// sizeof counts the closing zero byte, hence the - 1: 18 bytes give 17 characters.
static_assert(sizeof(STAMPWELL_FEEDBACK_SENDER) - 1 == 17, "the feedback sender marker has 17 characters");

namespace app {

namespace {
BuildSettings& current()
{
    // Filled by position, so this list must follow the field order of BuildSettings.
    static BuildSettings settings{STAMPWELL_VERSION_MAJOR,
                                  STAMPWELL_VERSION_MINOR,
                                  STAMPWELL_VERSION_REVISION,
                                  STAMPWELL_STAGE_CODE,
                                  STAMPWELL_NON_RELEASE,
                                  QStringLiteral(STAMPWELL_PRODUCT_SITE),
                                  QStringLiteral(STAMPWELL_SECOND_PRODUCT_SITE),
                                  QStringLiteral(STAMPWELL_SUPPORT_EMAIL),
                                  QStringLiteral(STAMPWELL_STORE_HOST),
                                  qint64(STAMPWELL_STORE_ID),
                                  QStringLiteral(STAMPWELL_FEEDBACK_SENDER),
                                  bool(STAMPWELL_RATE_PROMPT)};
    return settings;
}
} // namespace

const BuildSettings& buildSettings() { return current(); }

void setBuildSettings(const BuildSettings& settings) { current() = settings; }

QString VersionText(const BuildSettings& build)
{
    QString stage;
    if (build.stageCode == 1)
        stage = QStringLiteral(" Alpha ") + QString::number(build.nonRelease);
    else if (build.stageCode == 2)
        stage = QStringLiteral(" Beta ") + QString::number(build.nonRelease);
    // The fallback values give "0.0.0  Beta 1"; a release 3.1.0 gives "3.1.0 " with its trailing
    // blank.
    return QStringLiteral("%1.%2.%3 ").arg(build.major).arg(build.minor).arg(build.revision) + stage;
}

} // namespace app
