#include "app/build_settings.h"

#ifndef STAMPWELL_VERSION_MAJOR
#define STAMPWELL_VERSION_MAJOR 0
#define STAMPWELL_VERSION_MINOR 0
#define STAMPWELL_VERSION_REVISION 0
#define STAMPWELL_STAGE_CODE 2
#define STAMPWELL_NON_RELEASE 1
#define STAMPWELL_PRODUCT_SITE "https://stampwell.example.org"
#endif

namespace app {

const BuildSettings& buildSettings()
{
    static const BuildSettings settings{STAMPWELL_VERSION_MAJOR, STAMPWELL_VERSION_MINOR,
                                        STAMPWELL_VERSION_REVISION, STAMPWELL_STAGE_CODE,
                                        STAMPWELL_NON_RELEASE, QStringLiteral(STAMPWELL_PRODUCT_SITE)};
    return settings;
}

QString VersionText(const BuildSettings& build)
{
    QString stage;
    if (build.stageCode == 1)
        stage = QStringLiteral(" Alpha ") + QString::number(build.nonRelease);
    else if (build.stageCode == 2)
        stage = QStringLiteral(" Beta ") + QString::number(build.nonRelease);
    return QStringLiteral("%1.%2.%3 ").arg(build.major).arg(build.minor).arg(build.revision) + stage;
}

} // namespace app
