#pragma once
// Where the user works, kept across starts in the file "swl_places" of the
// data folder: the folder each of the program's file and folder dialogs last
// chose, and where the user left each window. Every change reads the file
// again and replaces it whole, so a write cut short leaves the old file and
// two programs on one data folder keep each other's rows.
#include <QRect>
#include <QString>
#include <optional>

namespace settings {

enum class Place { SourceFolder, SinglePhoto, OutputFolder, PictureMark, FramePicture };

// The folder a dialog of that place opens in: the one last chosen there or,
// where that has gone, its nearest existing parent; the home folder when
// none was chosen yet.
QString dialogStart(Place place);
// Keeps the folder of a choice: a chosen folder itself, a chosen file's folder.
void rememberChoice(Place place, const QString& chosen);

// Where the user left a window: its content area on the desktop, and
// whether it was maximised.
struct WindowPlace {
    QRect content;
    bool maximized = false;
};
// The place kept for the window of that class name; nothing when none is.
std::optional<WindowPlace> windowPlace(const QString& window);
void keepWindowPlace(const QString& window, const WindowPlace& place);

} // namespace settings
