#include "engine/folder_photos.h"

#include "engine/output_names.h"
#include "kit/kit.h"
#include "kit/picture_signature.h"

#include <QImageReader>

namespace engine {

bool isPhoto(const platform::FolderItem& item)
{
    if (item.Directory())
        return false;
    // Claimed by name without a look inside: a FIFO named so is said and skipped.
    if (isListedImageExtension(lastField(item.Name())) || isCameraRawName(item.Name()))
        return true;
    // A FIFO would keep the reader waiting for a writer.
    if (!kit::IsRegularFile(item.path()))
        return false;
    if (kit::StartsAsPicture(item.path()))
        return true;
    QImageReader reader(item.path());
    return reader.canRead() && reader.size().isValid();
}

} // namespace engine
