#pragma once
// Where the saved setups live: the folder "watermark" of the data folder.
#include "platform/folder_item.h"
#include "settings/setup_action.h"
#include "settings/setup_value.h"

#include <QString>
#include <optional>
#include <vector>

namespace settings {

struct Setup;

// The setup start-up loads.
inline constexpr char kDefaultSetupFileName[] = "DefaultWatermark.swlss";

// The child "watermark" of Prefs::appStoreFolder; nil while that is not set.
platform::FolderItem libraryFolder();

// Whether a name can name a saved setup: not empty, not blanks only, not
// starting with "." (a hidden file, which no list shows), without NUL, and
// holding ".swlss" only at its end if at all. Everything that takes a setup
// name from the user decides by this.
bool isUsableSetupName(const QString& name);

// A saved-setup name as one file name: "/" becomes ":". Nothing when the
// name is not usable.
std::optional<QString> libraryFileName(const QString& name);

// The library folder's file (not folder) of that name: the one of exactly
// that name; else, as on the case-blind file system setups may come from,
// one whose name differs in letter case only, the same setup name before
// the others (the first in folder order among equals); nil when there is
// none or the folder is missing. Every lookup of a setup by name goes here.
platform::FolderItem findLibraryFile(const QString& fileName);

// The file a save under the name writes: the saved setup of that name, or
// a new file; nil when the name is not usable.
platform::FolderItem savedSetupFile(const QString& name);

// Applies every setup element of a setup file's text to the setup, each
// read as its row says (numbers into the editor's ranges); elements of
// other names are passed over.
void readSetupText(const QString& text, Setup& setup);

// Whether the file reads as a setup: it can be read, holds at least one
// setup element, and every element is closed. An empty file, junk and a file
// cut inside an element are not.
bool setupFileReadable(const platform::FolderItem& file);

// A saved setup as the library lists it: its name and the file it was
// listed from. Two files may give one name ("a.swlss" and "a.swlss
// copy.swlss" are both "a"), so a chosen row acts on its file.
struct SavedSetup {
    QString name;
    platform::FolderItem file;
};

// The saved setups as last listed (SavedSetupList with SavedSetupFiles).
std::vector<SavedSetup> listedSetups();
// Lists the library afresh (WaterVars::SavedSetupsLoad) and gives the pairs.
std::vector<SavedSetup> listSavedSetups();

// A file (not a folder) that lies directly inside the library folder.
bool isLibraryFile(const platform::FolderItem& file);

// The operations on one listed file. Each acts only on a library file and
// reports what it did; a file that is not there does nothing and shows
// nothing. Loading and saving make the file the current setup file, and
// its setup the model's. A save writes the setup it is given; the model
// takes it only once it is written.
SetupAction loadSavedSetupFile(const platform::FolderItem& file);
SetupAction saveSavedSetupFile(const platform::FolderItem& file, const Setup& setup);
// Moves the file to the desktop trash (deletes it where there is none) and
// lists the library again. True when the file is gone.
bool deleteSavedSetupFile(const platform::FolderItem& file);

// Saves the setup under a name, as WaterVars::SavedSetupsSave does the
// model's.
SetupAction saveSavedSetup(const QString& name, const Setup& setup);

// The name the library lists a file under: its name up to the first
// ".swlss" (any letter case).
QString savedSetupName(const platform::FolderItem& file);
// The current setup file (App.WMfilePath); nil when none is current.
platform::FolderItem currentSetupFile();
// Its name as listed; empty when no setup file is current.
QString currentSetupName();

} // namespace settings
