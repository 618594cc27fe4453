#include "settings/remembered_places.h"

#include "settings/closing_tags.h"
#include "settings/prefs.h"
#include "settings/tagged_rows.h"
#include "settings/tagged_text.h"
#include "settings/text_files.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <map>

namespace settings {

namespace {

const QString kPlacesFileName = QStringLiteral("swl_places");
const QString kSeparator = QStringLiteral("\r");
// A window's element is this and its class name.
const QString kWindowPrefix = QStringLiteral("Window.");
const QString kMaximized = QStringLiteral("maximized");

struct Places {
    std::array<QString, 5> folders; // by Place
    std::map<QString, QString> windows; // class name to "x y width height [maximized]"
};

// The folders' rows, in Place order: the one table the reader and the writer walk.
std::array<TaggedRow, 5> folderRows(Places& p)
{
    return {{{"SourceFolder", &p.folders[0]},
             {"SinglePhotoFolder", &p.folders[1]},
             {"OutputFolder", &p.folders[2]},
             {"PictureMarkFolder", &p.folders[3]},
             {"FramePictureFolder", &p.folders[4]}}};
}

QString placesPath()
{
    return Prefs::appStoreFolder.isNull() ? QString() : Prefs::appStoreFolder.Child(kPlacesFileName).path();
}

// What the file holds; nothing for a file that is missing or unreadable.
Places readPlaces()
{
    Places places;
    const QString path = placesPath();
    const std::optional<QString> text = path.isEmpty() ? std::nullopt : readTextFile(path);
    if (!text)
        return places;
    const auto rows = folderRows(places);
    readTaggedText(*text, [&](const QString& name, const QString& value) {
        if (!applyRow(rows, name, value) && name.startsWith(kWindowPrefix))
            places.windows[name.mid(kWindowPrefix.size())] = value;
    });
    return places;
}

// A value that holds its own closing tag (a folder named so) would end its
// element early on the next read: such a row is left out rather than kept.
void writePlaces(Places places)
{
    const QString path = placesPath();
    if (path.isEmpty())
        return;
    auto rows = folderRows(places);
    for (TaggedRow& row : rows)
        if (QString& value = *std::get<QString*>(row.field); holdsClosingTag(QLatin1String(row.name), value))
            value.clear();
    QString text = writeRows(rows, kSeparator);
    for (const auto& [window, value] : places.windows)
        if (!holdsClosingTag(kWindowPrefix + window, value))
            text += taggedElement(kWindowPrefix + window, value) + kSeparator;
    // Remembering is a courtesy: a data folder that cannot be written
    // costs the next start its places, nothing more.
    writeTextFile(path, text);
}

// The path itself when it is a folder, else its nearest parent that is one;
// empty when the path is not absolute.
QString nearestFolder(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    for (QString at = QDir::cleanPath(path);;) {
        if (QFileInfo(at).isDir())
            return at;
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            return {};
        at = parent;
    }
}

} // namespace

QString dialogStart(Place place)
{
    const QString folder = nearestFolder(readPlaces().folders[size_t(place)]);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void rememberChoice(Place place, const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    Places places = readPlaces();
    if (places.folders[size_t(place)] == folder)
        return;
    places.folders[size_t(place)] = folder;
    writePlaces(std::move(places));
}

std::optional<WindowPlace> windowPlace(const QString& window)
{
    const Places places = readPlaces();
    const auto it = places.windows.find(window);
    if (it == places.windows.end())
        return std::nullopt;
    const QStringList parts = it->second.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4 || parts.size() > 5 || (parts.size() == 5 && parts[4] != kMaximized))
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect content(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (content.width() <= 0 || content.height() <= 0)
        return std::nullopt;
    return WindowPlace{content, parts.size() == 5};
}

void keepWindowPlace(const QString& window, const WindowPlace& place)
{
    const QRect& r = place.content;
    QString value = QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (place.maximized)
        value += QLatin1Char(' ') + kMaximized;
    Places places = readPlaces();
    if (places.windows[window] == value)
        return;
    places.windows[window] = value;
    writePlaces(std::move(places));
}

} // namespace settings
