#include "services/running_system.h"

#include <QSysInfo>

namespace services {

QString runningSystem()
{
    // Without an os-release file Qt names the kernel instead, which says no more than "Linux".
    if (QSysInfo::productType() == QLatin1String("unknown"))
        return QStringLiteral("Linux");
    return QStringLiteral("Linux; ") + QSysInfo::prettyProductName();
}

} // namespace services
