#pragma once
// Where the program keeps its files.
#include <QString>

namespace platform {

// The user's application-data folder (~/.local/share, or $XDG_DATA_HOME).
QString applicationDataFolder();
// The program's data folder: the child "Stampwell" of the application-data folder.
QString dataFolder();
// The file "AutoUpdate" that silences the start-up update prompt; it lives in
// the data folder, so it does not depend on the current folder.
QString autoUpdateFile();
// The folder holding the support archive and the interface pictures, found
// next to the executable in the build tree or in <prefix>/share/stampwell
// when installed. Tests may point it elsewhere.
QString resourceFolder();
void setResourceFolder(const QString& folder);

} // namespace platform
