/*
 * Keeps the application object's title and start-up state. OpenSettings sets the data folder and
 * the fields first, then reads the default setup and last the options file.
 */
#include "settings/app_core.h"

#include "platform/special_folders.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/tagged_text.h"

namespace settings {

AppCore& appCore()
{
    static AppCore app;
    return app;
}

QString AppCore::XMLCreateName(const QString& name, const QString& value) const
{
    return taggedElement(name, value);
}

AppCore::TitleSink AppCore::setTitleSink(TitleSink sink)
{
    // The old sink is returned so a caller can put it back; the new one hears only of later
    // titles.
    TitleSink previous = std::move(titleSink_);
    titleSink_ = std::move(sink);
    return previous;
}

void AppCore::setMainWindowTitle(const QString& title)
{
    // Stored before the sink runs, so mainWindowTitle() already gives the new title there.
    title_ = title;
    if (titleSink_)
        titleSink_(title);
}

void AppCore::reset()
{
    KCr.clear();
    XAvailable = false;
    CurrentVersionQOR.clear();
    WMName.clear();
    WMfilePath.clear();
    title_.clear();
    optionsSnapshot_.reset();
    runningNumberStored_ = true;
}

void AppCore::OpenSettings()
{
    // A folder chosen earlier is kept.
    if (Prefs::appStoreFolder.isNull())
        Prefs::appStoreFolder = platform::FolderItem(platform::dataFolder());
    XAvailable = true; // the Aqua menu layout test always holds here
    KCr = QStringLiteral("\r");
    CreateLoadSettingXMLonOpen();
    WMName = QLatin1String(kDefaultSetupFileName);
    const platform::FolderItem defaultSetup = findLibraryFile(WMName);
    if (defaultSetup) {
        WMfilePath = defaultSetup.path();
        PrefsLoadAllXML1(defaultSetup);
    }
    PREFprefsLoadAllXML1();
}

} // namespace settings
