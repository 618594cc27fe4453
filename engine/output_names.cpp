/*
 * Works out what an output is called and which file in the output folder that is. A numbering job
 * first asks refuseUsedUpNumbering, then takes a name with takeOutputName for each output, and
 * returns the number through giveBack when the output is not written. The renaming switches and
 * texts are read from Prefs at each call, so a change there affects the next name. outputFileIn is
 * the gate between a name and a path; the extension rules below it work on plain text and touch no
 * file.
 */
#include "engine/output_names.h"

#include "platform/file_names.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "settings/app_core.h"
#include "settings/prefs.h"

#include <QStringList>
#include <limits>

namespace engine {

QString lastField(const QString& name)
{
    // "a.tar.gz" gives "gz", and a name ending in "." gives an empty field.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

namespace {

// A prefix or suffix as part of one file name. A NUL is kept for
// outputFileIn to refuse.
QString namePart(const QString& text) { return platform::oneFileName(text).value_or(text); }

// The renaming rule with the number given (numbering on).
QString renamedWith(const QString& name, std::optional<int32_t> number)
{
    const QString extension = lastField(name);
    const QString before = namePart(Prefs::renameImageBefore);
    const QString after = namePart(Prefs::renameimageafter);
    // The number takes the place of the source's base name: prefix "trip", number 7 and suffix
    // "_s" turn "IMG.png" into "trip-0007_s.png".
    if (number)
        return before + QLatin1Char('-') + platform::FormatZeros(*number, 4) + after + QLatin1Char('.') + extension;
    // The base ends at the first place the extension occurs, in any case: "a.JPG.jpg" has the base
    // "a".
    const qsizetype at = name.indexOf(QLatin1Char('.') + extension, 0, Qt::CaseInsensitive);
    const QString base = at < 0 ? name : name.left(at);
    return before + base + after + QLatin1Char('.') + extension;
}

} // namespace

QString renamedName(const QString& name)
{
    if (!Prefs::renameimagenumbering)
        return renamedWith(name, std::nullopt);
    // The name gets the number as it stood before the step: with 12 stored, this output is 0012
    // and 13 waits for the next call.
    const int32_t number = Prefs::renameimagenumber;
    // Saturates rather than wrapping round to numbers already used.
    if (number < std::numeric_limits<int32_t>::max())
        Prefs::renameimagenumber = number + 1;
    return renamedWith(name, number);
}

std::optional<OutputName> takeOutputName(const QString& sourceName)
{
    if (!Prefs::renameimage)
        return OutputName{sourceName, std::nullopt};
    // Neither this exit nor the one above takes a number, so giveBack has nothing to return for
    // such names.
    if (!Prefs::renameimagenumbering)
        return OutputName{renamedWith(sourceName, std::nullopt), std::nullopt};
    const std::optional<int32_t> number = settings::appCore().TakeRunningNumber();
    // No name at all rather than an unnumbered one, which could fall on a file that is already
    // there.
    if (!number)
        return std::nullopt;
    return OutputName{renamedWith(sourceName, number), number};
}

// Numbering counts only together with renaming, in the same way takeOutputName tests the two.
bool numbersOutputs() { return Prefs::renameimage && Prefs::renameimagenumbering; }

QString numberingUsedUpReason()
{
    // The last number named is one below the largest int32_t: 2147483646.
    return QStringLiteral("the running number is used up (every number up to %1 has been given to a photo). Choose a "
                          "new starting number in the options (\"Rename replace name with auto numbering starting "
                          "with\") or turn the numbering off.")
        .arg(std::numeric_limits<int32_t>::max() - 1);
}

bool refuseUsedUpNumbering()
{
    if (!numbersOutputs() || !settings::appCore().RunningNumberUsedUp())
        return false;
    // The reason is worded for the middle of a sentence; here it stands alone and needs a capital.
    QString message = numberingUsedUpReason();
    message[0] = message[0].toUpper();
    platform::MsgBox(message);
    return true;
}

void giveBack(const OutputName& name)
{
    if (name.number)
        settings::appCore().GiveBackRunningNumber(*name.number);
}

platform::FolderItem outputFileIn(const platform::FolderItem& folder, const QString& name)
{
    // Tested before the path is built: "." and ".." would mean the folder itself or its parent,
    // and a "/" would lead into another folder.
    if (folder.isNull() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QChar(0)) || name.contains(QLatin1Char('/')))
        return {};
    // And the cleaned path checked: the file's folder is the folder given.
    const platform::FolderItem file = folder.Child(name);
    if (file.Parent() != folder || file.Name() != name)
        return {};
    return file;
}

QString invalidOutputNameMessage(const QString& sourcePath)
{
    return QStringLiteral("the output name is not a valid file name: ") + sourcePath;
}

QString withJpegExtension(const QString& name)
{
    // The ending is added, never swapped: "photo.png" becomes "photo.png.jpeg". A name that is
    // just "jpg" counts as having it, since lastField returns the whole name.
    const QString extension = lastField(name);
    if (extension.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QLatin1String(".jpeg");
}

QString jfifRenamed(const QString& name)
{
    const QLatin1String jfif("jpg.jfif");
    const qsizetype at = name.indexOf(jfif, 0, Qt::CaseInsensitive);
    if (at < 0)
        return name;
    QString renamed = name;
    return renamed.replace(at, jfif.size(), QLatin1String(".jpg"));
}

// The order matters: "photojpg.jfif" first gains ".jpeg" and ends as "photo.jpg.jpeg"; renamed
// first, it would stay "photo.jpg".
QString writtenName(const QString& name) { return jfifRenamed(withJpegExtension(name)); }

QString suggestedJpegName(const QString& name)
{
    if (withJpegExtension(name) == name)
        return jfifRenamed(name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last field is replaced, so "a.b.tif" is offered as "a.b.jpg". A dot in first place
    // starts a hidden name, not an extension: ".scan" becomes ".scan.jpg".
    return jfifRenamed((dot <= 0 ? name : name.left(dot)) + QLatin1String(".jpg"));
}

bool isListedImageExtension(const QString& extension)
{
    static const QStringList listed{"jpeg", "jpg", "jfif", "jpe",  "gif",  "tiff", "tif",  "jfx", "pict",
                                    "bmp",  "psd", "png",  "heic", "heif", "webp", "avif", "jp2"};
    // Expects the extension without its dot, as lastField gives it; an empty one is not listed.
    return listed.contains(extension, Qt::CaseInsensitive);
}

} // namespace engine
