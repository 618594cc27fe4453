/*
 * Turns an accessor name into a picture through one table. Each public function passes its own
 * name as text to get(), which finds the row, returns what the slot of the same index holds, or
 * else reads the file, applies the row's transparency and mask, and fills the slot. Mask pictures
 * are ordinary rows loaded by the same get(), and since no mask row names a mask itself, the
 * recursion goes one level deep.
 */
#include "app/picture_resources.h"

#include "platform/special_folders.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cstring>
#include <iterator>

namespace PictureResources {

namespace {

// The accessor is matched as text, while the file name is free to differ: BARfolder2 reads
// "folder1". Transparency and mask are independent, and BARadvanced uses both.
struct Member {
    const char* accessor;
    const char* file;
    bool whiteTransparent;
    const char* mask; // accessor of the mask picture, or null
};

// Rows are found by name, so their order is free, and kCount and the slots grow with the table. A
// new picture needs a row here, a macro line below and a declaration in the header.
const Member kMembers[] = {
    {"TRPict", "TRPict.pct", true, nullptr},
    {"MRPict", "MRPict.pct", true, nullptr},
    {"TLPict", "TLPict.pct", true, nullptr},
    {"newrightPict", "newrightPict.pct", false, nullptr},
    {"MLPict", "MLPict.pct", true, nullptr},
    {"newdownPict", "newdownPict.pct", false, nullptr},
    {"BLPict", "BLPict.pct", true, nullptr},
    {"BRPict", "BRPict.pct", true, nullptr},
    {"BMPict", "BMPict.pct", true, nullptr},
    {"SWLLogo", "SWLLogo.pct", true, nullptr},
    {"SWLMainButton", "SWL_MainButton.pct", false, nullptr},
    {"BARadvanced", "advanced.pct", true, "BARadvanced1"},
    {"BARfolder1", "folder.pct", false, "BARfolder2"},
    {"BARhelp", "help.pct", false, "BARhelp1"},
    {"BARadvanced1", "advanced1", false, nullptr},
    {"BARpictures1", "pictures1", false, nullptr},
    {"BARpage1", "page1", false, nullptr},
    {"BARpictures", "pictures.pct", false, "BARpictures1"},
    {"BARpage", "page.pct", false, "BARpage1"},
    {"BARsave", "save.pct", false, "BARsave1"},
    {"BARsave1", "save1", false, nullptr},
    {"BARfolder2", "folder1", false, nullptr},
    {"BARhelp1", "Barhelp1.pict", false, nullptr},
    {"SWLimageonimage", "SWLimageonimage.jpg", false, nullptr},
    {"newupPict", "newupPict.pct", false, nullptr},
    {"MMPict", "MMPict.pct", true, nullptr},
    {"newleftPict", "newleftPict.pct", false, nullptr},
    {"TMPict", "TMPict.pct", true, nullptr},
};
constexpr size_t kCount = std::size(kMembers);

PicturePtr& slot(size_t index)
{
    static PicturePtr kept[kCount];
    return kept[index];
}

// Compares with case and returns the first match, or kCount for an unknown name. isLoaded() tests
// for that value; get() indexes with the result directly, so every accessor and mask name passed
// to it must have a row.
size_t indexOf(const char* accessor)
{
    for (size_t i = 0; i < kCount; ++i)
        if (std::strcmp(kMembers[i].accessor, accessor) == 0)
            return i;
    return kCount;
}

PicturePtr get(const char* accessor)
{
    const size_t index = indexOf(accessor);
    const Member& m = kMembers[index];
    // A reference, so assigning to it further down fills the slot. It stays valid through the
    // nested get() because the slots are a fixed array.
    PicturePtr& kept = slot(index);
    if (kept)
        return kept;
    const QString folder = platform::resourceFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return nullptr;
    // The names carry no usable extension: the reader goes by the content.
    QImageReader reader(folder + QLatin1Char('/') + QLatin1String(m.file));
    reader.setDecideFormatFromContent(true);
    // Pixels stay as stored, even if the file carries an orientation tag.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    // The slot is filled only after a successful read, so the early returns above leave it empty
    // for another attempt.
    kept = platform::Picture::fromImage(image);
    if (m.whiteTransparent)
        kept->Transparent = 1;
    if (m.mask) {
        const PicturePtr mask = kept->Mask();
        // Missing mask art is not a failure: the picture is still kept and returned, with nothing
        // drawn into its mask. The art is drawn unscaled from the top left corner, so anything
        // beyond the mask's edges is cut off.
        if (const PicturePtr art = get(m.mask)) {
            QPainter painter(&mask->image());
            painter.drawImage(0, 0, art->image());
        }
    }
    return kept;
}

} // namespace

// The # operator turns the name into text, so TRPict() becomes get("TRPict"). The spelling must
// match the table exactly, which the compiler does not check.
#define STAMPWELL_PICTURE(name) \
    PicturePtr name() { return get(#name); }
STAMPWELL_PICTURE(TRPict)
STAMPWELL_PICTURE(MRPict)
STAMPWELL_PICTURE(TLPict)
STAMPWELL_PICTURE(newrightPict)
STAMPWELL_PICTURE(MLPict)
STAMPWELL_PICTURE(newdownPict)
STAMPWELL_PICTURE(BLPict)
STAMPWELL_PICTURE(BRPict)
STAMPWELL_PICTURE(BMPict)
STAMPWELL_PICTURE(SWLLogo)
STAMPWELL_PICTURE(SWLMainButton)
STAMPWELL_PICTURE(BARadvanced)
STAMPWELL_PICTURE(BARfolder1)
STAMPWELL_PICTURE(BARhelp)
STAMPWELL_PICTURE(BARadvanced1)
STAMPWELL_PICTURE(BARpictures1)
STAMPWELL_PICTURE(BARpage1)
STAMPWELL_PICTURE(BARpictures)
STAMPWELL_PICTURE(BARpage)
STAMPWELL_PICTURE(BARsave)
STAMPWELL_PICTURE(BARsave1)
STAMPWELL_PICTURE(BARfolder2)
STAMPWELL_PICTURE(BARhelp1)
STAMPWELL_PICTURE(SWLimageonimage)
STAMPWELL_PICTURE(newupPict)
STAMPWELL_PICTURE(MMPict)
STAMPWELL_PICTURE(newleftPict)
STAMPWELL_PICTURE(TMPict)
#undef STAMPWELL_PICTURE

bool isLoaded(const char* accessor)
{
    const size_t index = indexOf(accessor);
    // The range test has to come first, as slot() must not be given kCount. An unknown name gives
    // false, and asking never loads anything.
    return index < kCount && slot(index) != nullptr;
}

void forgetAll()
{
    for (size_t i = 0; i < kCount; ++i)
        slot(i).reset();
}

} // namespace PictureResources
