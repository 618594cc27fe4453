#include "settings/picture_files.h"

#include "kit/kit.h"

namespace settings {

platform::PicturePtr openPictureAnyKind(const platform::FolderItem& file)
{
    if (!file.Exists() || file.Directory())
        return nullptr;
    const QString& path = file.path();
    if (auto picture = kit::OpenAsPicture(path))
        return picture;
    if (auto picture = kit::OpenAsJPEG(path, true))
        return picture;
    if (auto picture = kit::OpenAsTiff(path))
        return picture;
    return kit::OpenAsPNG(path);
}

} // namespace settings
