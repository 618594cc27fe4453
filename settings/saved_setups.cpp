// The library of saved setups: named setup files in the data folder's folder
// "watermark". A name is always one file name inside that folder.
#include "platform/file_names.h"
#include "settings/app_core.h"
#include "settings/guard.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/setup_refusal.h"
#include "settings/text_files.h"

#include <QFile>
#include <algorithm>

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
    enum Match { Exact, SameSetupName, OtherCase, None };
    const auto match = [&fileName](const QString& name) {
        if (name == fileName)
            return Exact;
        if (name.compare(fileName, Qt::CaseInsensitive) != 0)
            return None;
        return listedName(name) == listedName(fileName) ? SameSetupName : OtherCase;
    };
    platform::FolderItem found;
    Match best = None;
    for (const platform::FolderItem& item : folder.children()) {
        const Match m = match(item.Name());
        if (m < best && !item.Directory()) {
            found = item;
            best = m;
        }
    }
    return found;
}

std::vector<SavedSetup> listedSetups()
{
    std::vector<SavedSetup> setups;
    const qsizetype count = std::min<qsizetype>(WaterVars::SavedSetupList.size(), qsizetype(WaterVars::SavedSetupFiles.size()));
    for (qsizetype i = 0; i < count; ++i)
        setups.push_back({WaterVars::SavedSetupList[i], WaterVars::SavedSetupFiles[size_t(i)]});
    return setups;
}

std::vector<SavedSetup> listSavedSetups()
{
    WaterVars::SavedSetupsLoad();
    return listedSetups();
}

bool isLibraryFile(const platform::FolderItem& file)
{
    return !file.isNull() && file.Exists() && !file.Directory() && platform::sameFile(file.Parent(), libraryFolder());
}

QString savedSetupName(const platform::FolderItem& file) { return listedName(file.Name()); }

platform::FolderItem currentSetupFile()
{
    const QString& path = appCore().WMfilePath;
    return path.isEmpty() ? platform::FolderItem() : platform::FolderItem(path);
}

QString currentSetupName()
{
    const platform::FolderItem file = currentSetupFile();
    return file.isNull() ? QString() : savedSetupName(file);
}

namespace {

// The file of a setup named without its extension; nil when there is none.
platform::FolderItem existingSetupFile(const QString& name)
{
    const std::optional<QString> safe = libraryFileName(name);
    return safe ? findLibraryFile(*safe + kDotExtension) : platform::FolderItem();
}

// The file a save under a usable name (as one file name) writes. Saving over
// "Logo.SWLSS" as "Logo" replaces that file rather than making a second one
// that the library would list under the same name.
platform::FolderItem fileToSave(const QString& safeName)
{
    const QString fileName = endsWithExtension(safeName) ? safeName : safeName + kDotExtension;
    const platform::FolderItem file = findLibraryFile(fileName);
    return file.isNull() ? libraryFolder().Child(fileName) : file;
}

// The bodies of the operations, inside the caller's guard.
SetupAction loadFile(const platform::FolderItem& file)
{
    requireDataFolder();
    if (!isLibraryFile(file))
        return {};
    // A file that cannot be read leaves the current setup file as it was.
    if (!appCore().PrefsLoadAllXML1(file))
        return {};
    appCore().WMfilePath = file.path();
    return SetupAction::loaded(file);
}

// Writes the setup to the file and lists it under the name. A setup that
// would not read back whole changes nothing; a failed write leaves the file
// named current and listed, as before the write, and the model as it was.
SetupAction saveFile(const platform::FolderItem& file, const QString& listedAs, const Setup& setup)
{
    const QString refusal = setupRefusal(setup);
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return {};
    }
    const QString text = setupFileText(setup);
    if (text.isEmpty()) {
        platform::MsgBox(QStringLiteral("unable to write watermarksaved setup"));
        return {};
    }
    appCore().WMfilePath = file.path();
    const bool written = writeTextFile(file.path(), text);
    // The model takes the setup only once its file holds it; the name is
    // listed after, so the setup's copy of the list does not drop it.
    if (written)
        storeInModel(setup);
    WaterVars::SavedSetupList.append(listedAs);
    WaterVars::SavedSetupFiles.push_back(file);
    if (!written) {
        platform::MsgBox(QStringLiteral("unable to write watermarksaved setup"));
        return {};
    }
    return SetupAction::saved(file);
}

bool deleteFile(const platform::FolderItem& file)
{
    requireDataFolder();
    if (!WaterVars::CheckForWatermarkFolder() || !isLibraryFile(file))
        return false;
    // The trash keeps a deleted setup for the user to take back.
    if (!QFile::moveToTrash(file.path()) && !file.Delete())
        fail("setup file cannot be deleted");
    WaterVars::SavedSetupsLoad();
    return true;
}

const QString kLoadFailure = QStringLiteral("error in WaterVars.savedSetupLoadIndividual");
const QString kSaveFailure = QStringLiteral("error in WaterVars.savedsetupsSave");
const QString kDeleteFailure = QStringLiteral("error in WaterVars.savedsetupsDeleteIndividual");

} // namespace

SetupAction loadSavedSetupFile(const platform::FolderItem& file)
{
    SetupAction done;
    guarded(kLoadFailure, [&] { done = loadFile(file); });
    return done;
}

SetupAction saveSavedSetupFile(const platform::FolderItem& file, const Setup& setup)
{
    SetupAction done;
    guarded(kSaveFailure, [&] {
        requireDataFolder();
        if (WaterVars::CheckForWatermarkFolder() && isLibraryFile(file))
            done = saveFile(file, listedName(file.Name()), setup);
    });
    return done;
}

SetupAction saveSavedSetup(const QString& name, const Setup& setup)
{
    SetupAction done;
    guarded(kSaveFailure, [&] {
        requireDataFolder();
        if (!WaterVars::CheckForWatermarkFolder())
            return;
        // Nothing is written under a name no list would show.
        const std::optional<QString> safe = libraryFileName(name);
        if (!safe) {
            platform::MsgBox(QStringLiteral("unable to write watermarksaved setup"));
            return;
        }
        done = saveFile(fileToSave(*safe), *safe, setup);
    });
    return done;
}

platform::FolderItem savedSetupFile(const QString& name)
{
    const std::optional<QString> safe = libraryFileName(name);
    return safe ? fileToSave(*safe) : platform::FolderItem();
}

bool deleteSavedSetupFile(const platform::FolderItem& file)
{
    bool gone = false;
    guarded(kDeleteFailure, [&] { gone = deleteFile(file); });
    return gone;
}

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
        SavedSetupFiles.clear();
        for (const platform::FolderItem& item : settings::libraryFolder().children()) {
            const QString name = item.Name();
            if (!item.Directory() && settings::lastFieldIsExtension(name)) {
                SavedSetupList.append(settings::listedName(name));
                SavedSetupFiles.push_back(item);
            }
        }
    });
}

settings::SetupAction SavedSetupsSave(const QString& name)
{
    return settings::saveSavedSetup(name, settings::currentSetup());
}

settings::SetupAction SavedSetupsLoadIndividual(const QString& name)
{
    settings::SetupAction done;
    guarded(settings::kLoadFailure, [&] {
        settings::requireDataFolder();
        done = settings::loadFile(settings::existingSetupFile(name));
    });
    return done;
}

bool SavedSetupsDeleteIndividual(const QString& name)
{
    bool gone = false;
    guarded(settings::kDeleteFailure, [&] {
        settings::requireDataFolder();
        gone = settings::deleteFile(settings::existingSetupFile(name));
    });
    return gone;
}

} // namespace WaterVars
