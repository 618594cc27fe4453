#include "settings/picture_files.h"

#include "kit/kit.h"

namespace settings {

platform::PicturePtr openPictureAnyKind(const platform::FolderItem& file, kit::DecodeReport* report)
{
    if (!file.Exists() || file.Directory())
        return nullptr;
    const QString& path = file.path();
    kit::DecodeReport found;
    using Reader = platform::PicturePtr (*)(const QString&, kit::DecodeReport*);
    const Reader readers[] = {
        kit::OpenAsPicture,
        [](const QString& p, kit::DecodeReport* r) { return kit::OpenAsJPEG(p, true, r); },
        kit::OpenAsTiff,
        kit::OpenAsPNG,
    };
    platform::PicturePtr picture;
    // A refusal holds for every reader: none is asked again.
    for (Reader read : readers)
        if (!picture && !found.refused())
            picture = read(path, &found);
    if (report)
        *report = found;
    return picture;
}

} // namespace settings
