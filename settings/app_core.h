#pragma once
// The core of the application object: the fields start-up sets, the current
// setup file, and the settings methods that live on the application object.
// The program's App wraps this object; nothing here touches a window.
#include "platform/folder_item.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace settings {

class AppCore {
public:
    // Set by start-up before any setup or options file is read or written.
    QString KCr;                 // the element separator: one carriage return
    bool XAvailable = false;     // the desktop offers the Aqua menu layout
    QString CurrentVersionQOR;   // version text of the running program
    // The current setup: its file name and absolute path (empty: none yet).
    QString WMName;
    QString WMfilePath;

    // Factory defaults, run once by start-up.
    void CreateLoadSettingXMLonOpen();
    // The reset before every setup file is applied: preview after creation off.
    void CreateLoadSettingXMLDefault();

    QString XMLCreateName(const QString& name, const QString& value) const;

    // Setup files.
    bool PrefsLoadAllXML1(const platform::FolderItem& file); // load the given file; true when read
    void PrefsLoadAllXML();                                  // open dialog, then load
    void PrefsSaveAllXML();                                  // save dialog, then save
    void PrefsSaveAllXML1();                                 // save to WMfilePath

    // The options file "swl_options" in the data folder.
    QString PREFSCreateSaveSettingXML();
    void PREFSPrefssaveallxml1();
    void PREFprefsLoadAllXML1();
    void PREFSCreateLoadSettingXML(const QString& name, const QString& value);
    // Writes the options file as it was last read or written, with only the
    // running number Prefs::renameimagenumber brought up to date, so run-time
    // changes of the other preferences do not reach the file.
    void SaveRunningNumber();

    // The settings steps of start-up, in their order: data folder (when not
    // set yet), XAvailable, KCr, factory defaults, WMName, the default setup
    // "DefaultWatermark.swlss" of the library (found ignoring case), then the
    // options file when there is one.
    void OpenSettings();

    // The main window's title ("Stampwell - " + WMName). The main window
    // installs the sink; until then the title is only remembered.
    using TitleSink = std::function<void(const QString&)>;
    TitleSink setTitleSink(TitleSink sink);
    void setMainWindowTitle(const QString& title);
    const QString& mainWindowTitle() const { return title_; }

    // Back to the program-start state (tests); the title sink stays.
    void reset();

private:
    void rememberOptions();

    TitleSink titleSink_;
    QString title_;
    std::optional<QStringList> optionsSnapshot_; // value texts in file order
};

// The one application object of the running program.
AppCore& appCore();

} // namespace settings
