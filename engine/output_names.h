#pragma once
// The naming rules of the pipeline and the folder batch: the renaming rule,
// the JPEG extension rule, the "jpg.jfif" rename and the kinds of file told
// by their extension.
#include "platform/folder_item.h"
#include "settings/picture_files.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// The last "."-separated field of a name; the whole name when it holds no ".".
QString lastField(const QString& name);

// The renaming rule: prefix + base (or "-" + the running number written with
// at least four digits) + suffix + "." + extension. With numbering on it takes
// Prefs::renameimagenumber and advances it by one. A "/" in the prefix or
// suffix becomes ":", so the result is one file name.
QString renamedName(const QString& name);

// The file called name in folder; nil when the name is not one file name of
// that folder (it holds a NUL or "/", or is "", "." or ".."), so an output is
// never written anywhere else.
platform::FolderItem outputFileIn(const platform::FolderItem& folder, const QString& name);

// What is said of a source whose output name is refused by outputFileIn.
QString invalidOutputNameMessage(const QString& sourcePath);

// The name of one output a job writes and the running number it took.
struct OutputName {
    QString name;
    std::optional<int32_t> number; // with renaming and numbering on
};

// The source's name or, with renaming on, the renaming rule's; its running
// number is taken through AppCore::TakeRunningNumber, so neither another job
// nor a later one numbers an output the same. Nothing when the numbering is
// used up.
std::optional<OutputName> takeOutputName(const QString& sourceName);

// Whether the outputs are named with running numbers.
bool numbersOutputs();

// Why no number is left, and what to do: the sentence after "The batch
// stopped before ...: ", starting in lower case.
QString numberingUsedUpReason();

// True, after saying so, when outputs are numbered and the numbering is used
// up: a job that would number its outputs stops before its first photo.
bool refuseUsedUpNumbering();

// Gives back the number of an output that was not written.
void giveBack(const OutputName& name);

// The name with ".jpeg" added unless its last field is "jpeg" or "jpg" (any case).
QString withJpegExtension(const QString& name);

// The first "jpg.jfif" (any case) replaced by ".jpg"; other names unchanged.
QString jfifRenamed(const QString& name);

// The name a photo chosen under this name is written as: the ".jpeg" rule,
// then the "jpg.jfif" rename.
QString writtenName(const QString& name);

// The name to offer for a photo made from a file of this name: kept when it
// ends in "jpg" or "jpeg" (any case), else its last field becomes "jpg"
// (a name without "." gets ".jpg"), so the offer is what will be written.
QString suggestedJpegName(const QString& name);

// A camera-raw file, told by its last extension (my.photo.nef is raw).
using settings::isCameraRawName;

// One of the extensions the folder batch takes as a photo without looking
// inside the file ("jpeg", "jpg", ..., "png", "heic", "webp", "jp2"), any case;
// a photo of a kind no reader here decodes is then named, not passed over.
bool isListedImageExtension(const QString& extension);

} // namespace engine
