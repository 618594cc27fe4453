#pragma once
// Opening a URL or a file with the desktop's default application. Replaceable
// so that tests record the calls instead of starting a browser or a viewer.
#include <QString>
#include <functional>

namespace platform {

using OpenSink = std::function<void(const QString& urlOrPath)>;

void openUrl(const QString& url);
void openFile(const QString& path);

// Installs a sink that receives every URL and file path; returns the previous one.
OpenSink setOpenSink(OpenSink sink);

// Brings the program's windows to the front (the GUI installs it).
void bringToFront();
void setBringToFront(std::function<void()> raiser);

} // namespace platform
