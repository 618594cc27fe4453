// The library of saved setups: named setup files in the data folder's folder
// "watermark". A name is always one file name inside that folder.
#include "platform/file_names.h"
#include "settings/app_core.h"
#include "settings/guard.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/text_files.h"

namespace settings {

namespace {

const QString kExtension = QStringLiteral("swlss");
const QString kDotExtension = QStringLiteral(".swlss");

bool lastFieldIsExtension(const QString& name)
{
    return name.section(QLatin1Char('.'), -1).compare(kExtension, Qt::CaseInsensitive) == 0;
}

// A name already ending in ".swlss" is saved as it is. "swlss" alone has no
// extension: saved as it stands it would be listed as "swlss" but loaded
// and deleted as "swlss.swlss", which is not there.
bool endsWithExtension(const QString& name)
{
    return name.contains(QLatin1Char('.')) && lastFieldIsExtension(name);
}

// The name the library shows for a file: up to the first ".swlss".
QString listedName(const QString& fileName)
{
    const qsizetype at = fileName.indexOf(kDotExtension, 0, Qt::CaseInsensitive);
    return at < 0 ? fileName : fileName.left(at);
}

void requireDataFolder()
{
    if (Prefs::appStoreFolder.isNull())
        fail("data folder not set");
}

} // namespace

platform::FolderItem libraryFolder()
{
    return Prefs::appStoreFolder.Child(QStringLiteral("watermark"));
}

bool isUsableSetupName(const QString& name)
{
    // The list shows a file up to its first ".swlss" and a load adds
    // ".swlss" to the listed name: one anywhere else would list the setup
    // under a name that loads another file, or none.
    const qsizetype extension = name.indexOf(kDotExtension, 0, Qt::CaseInsensitive);
    return !name.trimmed().isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QChar(0))
        && (extension < 0 || extension == name.size() - kDotExtension.size());
}

std::optional<QString> libraryFileName(const QString& name)
{
    if (!isUsableSetupName(name))
        return std::nullopt;
    return platform::oneFileName(name);
}

platform::FolderItem findLibraryFile(const QString& fileName)
{
    const platform::FolderItem folder = libraryFolder();
    if (!folder.Directory())
        return {};
    for (const platform::FolderItem& item : folder.children()) {
        if (item.Name().compare(fileName, Qt::CaseInsensitive) == 0 && !item.Directory())
            return item;
    }
    return {};
}

namespace {
// The file of a setup named without its extension; nil when there is none.
platform::FolderItem existingSetupFile(const QString& name)
{
    const std::optional<QString> safe = libraryFileName(name);
    return safe ? findLibraryFile(*safe + kDotExtension) : platform::FolderItem();
}
} // namespace

} // namespace settings

namespace WaterVars {

using settings::guarded;

bool CheckForWatermarkFolder()
{
    bool ready = false;
    guarded(QStringLiteral("Error in CheckForWatermarkFolder"), [&] {
        settings::requireDataFolder();
        const platform::FolderItem folder = settings::libraryFolder();
        if (folder.Directory()) {
            ready = true;
            return;
        }
        // A file of that name, or a folder that cannot be made, is no library.
        if (folder.Exists() || !folder.CreateAsFolder() || !folder.Directory()) {
            platform::MsgBox(QStringLiteral("unable to open watermark folder, make sure writeable,  aborting"));
            return;
        }
        ready = true;
    });
    return ready;
}

void SavedSetupsLoad()
{
    guarded(QStringLiteral("error in SavedSetupLoad"), [] {
        settings::requireDataFolder();
        if (!CheckForWatermarkFolder())
            return;
        SavedSetupList.clear();
        for (const platform::FolderItem& item : settings::libraryFolder().children()) {
            const QString name = item.Name();
            if (!item.Directory() && settings::lastFieldIsExtension(name))
                SavedSetupList.append(settings::listedName(name));
        }
    });
}

void SavedSetupsSave(const QString& name)
{
    guarded(QStringLiteral("error in WaterVars.savedsetupsSave"), [&] {
        settings::requireDataFolder();
        if (!CheckForWatermarkFolder())
            return;
        // Nothing is written under a name no list would show, nor a setup
        // that would not read back whole.
        const std::optional<QString> safe = settings::libraryFileName(name);
        const QString text = safe ? CreateSaveSettingXML() : QString();
        if (text.isEmpty()) {
            platform::MsgBox(QStringLiteral("unable to write watermarksaved setup"));
            return;
        }
        const QString fileName = settings::endsWithExtension(*safe) ? *safe : *safe + settings::kDotExtension;
        // Saving over "Logo.SWLSS" as "Logo" replaces that file rather than
        // making a second one that the library would list under the same name.
        platform::FolderItem file = settings::findLibraryFile(fileName);
        if (file.isNull())
            file = settings::libraryFolder().Child(fileName);
        settings::appCore().WMfilePath = file.path();
        SavedSetupList.append(*safe);
        if (!settings::writeTextFile(file.path(), text))
            platform::MsgBox(QStringLiteral("unable to write watermarksaved setup"));
    });
}

void SavedSetupsLoadIndividual(const QString& name)
{
    guarded(QStringLiteral("error in WaterVars.savedSetupLoadIndividual"), [&] {
        settings::requireDataFolder();
        const platform::FolderItem file = settings::existingSetupFile(name);
        if (file.isNull())
            return;
        settings::appCore().WMfilePath = file.path();
        settings::appCore().PrefsLoadAllXML1(file);
    });
}

void SavedSetupsDeleteIndividual(const QString& name)
{
    guarded(QStringLiteral("error in WaterVars.savedsetupsDeleteIndividual"), [&] {
        settings::requireDataFolder();
        if (!CheckForWatermarkFolder())
            return;
        const platform::FolderItem file = settings::existingSetupFile(name);
        if (file.isNull())
            return;
        if (!file.Delete())
            settings::fail("setup file cannot be deleted");
        SavedSetupsLoad();
    });
}

} // namespace WaterVars
