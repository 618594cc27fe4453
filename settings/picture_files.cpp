/*
 * Tells camera-raw files by extension and decodes a picture by trying readers in turn until one
 * succeeds. The readers share one report, and a refusal in it ends the chain.
 */
#include "settings/picture_files.h"

#include "kit/kit.h"

#include <QStringList>

namespace settings {

bool isCameraRawName(const QString& name)
{
    static const QStringList raw{"NEF", "3FR", "DCR", "K25", "KDC", "IIQ", "CR2", "ERF",
                                 "MEF", "MOS", "ORF", "PEF", "RW2", "ARW", "SRF", "SR2"};
    // Without a dot the name is not raw, even if it is just "NEF".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && raw.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

platform::PicturePtr openPictureAnyKind(const platform::FolderItem& file, kit::DecodeReport* report)
{
    // This early return leaves the caller's report untouched; past it, the report is filled on
    // success and failure alike.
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
