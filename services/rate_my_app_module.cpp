/*
 * Keeps a small text file with the number of starts and, on each start, either raises it by one,
 * shows the rating prompt or leaves it alone.
 */
#include "services/rate_my_app_module.h"

#include "app/build_settings.h"
#include "platform/failures.h"
#include "platform/numbers.h"
#include "services/rate_app_window.h"
#include "settings/prefs.h"
#include "settings/text_files.h"

#include <QFile>
#include <stdexcept>

namespace services::RateMyAppModule {

QString counterFile()
{
    if (Prefs::appStoreFolder.isNull())
        throw std::runtime_error("the data folder is not set");
    return Prefs::appStoreFolder.Child(QStringLiteral("010")).path();
}

void writeCounter(const QString& value) { settings::writeTextFile(counterFile(), value); }

void Start()
{
    if (!app::buildSettings().ratePromptEnabled)
        return;
    platform::guard(QStringLiteral("Error in RateMyAppModule"), [] {
        const QString path = counterFile();
        // Without a file the count is 0, so the first start writes 1 and the nineteenth writes 19.
        int32_t count = 0;
        if (QFile::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("the start counter cannot be read");
            count = platform::ValInt(QString::fromUtf8(file.readAll()));
        }
        // Tested before the threshold, which 99 would pass as well.
        if (count == 99)
            return;
        // This start is the twentieth or later: ask; the answer writes the counter.
        if (count >= 19) {
            // Nothing is written here: if no button is used, the count stays and the next start
            // asks again.
            RateAppWindow::instance()->ShowModal();
            return;
        }
        writeCounter(QString::number(count + 1));
    });
}

} // namespace services::RateMyAppModule
