// Moving a whole setup file between disk and the model, and keeping track of
// the current setup file.
#include "platform/dialogs.h"
#include "settings/app_core.h"
#include "settings/guard.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/setup_refusal.h"
#include "settings/text_files.h"

#include <QFileInfo>

namespace settings {

namespace {

const QString kTitlePrefix = QStringLiteral("Stampwell - ");

// The text is built in full before the file is touched, so a failed build
// or write leaves the old file as it was.
void writeSetupFile(const QString& path)
{
    if (!modelSetupWritable())
        return;
    const QString text = WaterVars::CreateSaveSettingXML();
    if (!writeTextFile(path, text, Permission::MakeOwnerWritable)) {
        platform::MsgBox(QStringLiteral("PrefsSaveAllXML unable to write to ") + path);
        Prefs::AddToLog(path);
        return;
    }
    setCreatorCode(path, QStringLiteral("QORD"));
}

} // namespace

bool AppCore::PrefsLoadAllXML1(const platform::FolderItem& file)
{
    return guarded(QStringLiteral("Error in PrefsLoadAllXML1"), [&] {
        if (file.isNull())
            fail("no setup file");
        QString why;
        const std::optional<QString> text = readTextFile(file.path(), &why);
        if (!text)
            throw platform::Cause(QStringLiteral("the setup file \"%1\" %2").arg(file.path(), why));
        CreateLoadSettingXMLDefault();
        // Read into one value, the model takes it in one step.
        Setup setup = currentSetup();
        readSetupText(*text, setup);
        storeInModel(setup);
    });
}

void AppCore::PrefsLoadAllXML()
{
    guarded(QStringLiteral("Error in PrefsLoadAllXML"), [&] {
        platform::OpenFileRequest request;
        request.fileTypes = QStringList{QStringLiteral("anytype")};
        const QString picked = platform::openFileDialog(request);
        if (picked.isEmpty())
            return;
        const platform::FolderItem file(QFileInfo(picked).absoluteFilePath());
        if (!file.Exists())
            return;
        WMName = file.Name();
        setMainWindowTitle(kTitlePrefix + WMName);
        WMfilePath = file.path();
        PrefsLoadAllXML1(file);
    });
}

void AppCore::PrefsSaveAllXML()
{
    guarded(QStringLiteral("Error in SavePref Prefs"), [&] {
        // A setup no file can hold changes no name or title either.
        if (!modelSetupWritable())
            return;
        platform::SaveFileRequest request;
        request.prompt = QStringLiteral("Enter a name for this watermark");
        request.title = QStringLiteral("Save your watermark");
        request.suggestedName = WMName.isEmpty() ? QString::fromLatin1(kDefaultSetupFileName) : WMName;
        request.initialFolder = libraryFolder().path();
        const QString picked = platform::saveFileDialog(request);
        if (picked.isEmpty())
            return;
        const platform::FolderItem file(QFileInfo(picked).absoluteFilePath());
        WMName = file.Name();
        setMainWindowTitle(kTitlePrefix + WMName);
        WMfilePath = file.path();
        writeSetupFile(file.path());
    });
}

void AppCore::PrefsSaveAllXML1()
{
    guarded(QStringLiteral("Error in PrefsSaveAllXML"), [&] {
        if (WMfilePath.isEmpty()) {
            PrefsSaveAllXML();
            return;
        }
        writeSetupFile(platform::FolderItem(WMfilePath).path());
    });
}

} // namespace settings
