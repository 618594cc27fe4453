#pragma once
// The core of the application object: the fields start-up sets, the current
// setup file, and the settings methods that live on the application object.
// The program's App wraps this object; nothing here touches a window.
#include "platform/folder_item.h"

#include <QString>
#include <QStringList>
#include <cstdint>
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
    // Every option, under the data folder's lock; a running number not
    // changed in this process goes out as the file now has it.
    void PREFSPrefssaveallxml1();
    void PREFprefsLoadAllXML1();
    void PREFSCreateLoadSettingXML(const QString& name, const QString& value);
    // The running number, shared by every process on the data folder: each
    // reads and writes it in the options file under the data folder's lock,
    // changing nothing else in the file as it is on disk (with no file yet,
    // the options as last read or written go out with it), so run-time
    // changes of the other preferences never reach the file and what another
    // process saved stays.
    //
    // Writes Prefs::renameimagenumber.
    void SaveRunningNumber();
    // Takes the number for one numbered output: the file's current number
    // (Prefs::renameimagenumber when it holds none, or when numbers this
    // process could not store are past it) is returned and the next one
    // stored before the output is made, so neither another job nor a later
    // one gets it. Nothing when the numbering is used up: the stored number
    // is the int32 ceiling, which stands for "none left" and is never handed
    // out. Prefs follows the file. A number that cannot be stored says so
    // once, until one is stored again; without a data folder the number
    // lives in Prefs only.
    std::optional<int32_t> TakeRunningNumber();
    // Whether the numbering is used up, as the file says now.
    bool RunningNumberUsedUp();
    // Gives back a taken number whose output was not written, unless another
    // job has taken one since (the gap stays then).
    void GiveBackRunningNumber(int32_t taken);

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
    void storeRunningNumber(const std::optional<QString>& onDisk);
    // Before a save of every option: a running number this process has not
    // changed since it last met the file's takes the file's, which another
    // job may have moved on since.
    void followRunningNumber();

    TitleSink titleSink_;
    QString title_;
    std::optional<QStringList> optionsSnapshot_; // value texts in file order
    bool runningNumberStored_ = true;            // the last take stored its number
};

// The one application object of the running program.
AppCore& appCore();

} // namespace settings
