#pragma once
// What one metadata copy asks of exiftool, shaped by the kind of picture the
// source is.
#include <QLatin1StringView>
#include <QSize>
#include <QString>
#include <QStringList>

namespace engine {

// How a source's metadata reaches the output.
enum class CopyForm {
    // EXIF, XMP and IPTC each as one block, exactly as the source stores
    // them; the output's own edits follow in a command of their own.
    Blocks,
    // Tag by tag into the group each came from, with its stored value (no
    // print conversion): for sources exiftool holds no such blocks for.
    TagByTag,
    // The same, once the EXIF, XMP and IPTC a Blocks copy left in the output
    // are cleared: for blocks exiftool could copy but not then edit.
    TagByTagAfterBlocks,
};

// The form for a source, by the kind of picture its first bytes make it.
CopyForm copyFormFor(const QString& sourcePath);

// Between two exiftool commands of one copy, which run in turn.
inline constexpr QLatin1StringView kNextCommand("-execute");

// The arguments of one copy (the program not included): one exiftool
// command, or several separated by kNextCommand. Each tag lands in the group
// it came from, with its stored value. A fact the source holds only in a
// group a JPEG cannot hold (an old Canon's CIFF record, an APP12 picture
// info) is written into EXIF by exiftool's mapping by name, never over a
// value the source's EXIF has. The source's embedded thumbnail and preview
// pictures are left behind, so the unwatermarked picture never travels into
// the output; so are its resolution tags unless the output keeps the
// source's resolution (the output's own density then stands in EXIF). With a
// valid output size, every picture size the copy writes (EXIF's, and XMP's
// where the source's XMP has them) is that size. upright: the output is
// stored as it is shown, so its copied Orientation becomes 1.
QStringList metadataCopyArguments(CopyForm form, const QString& sourcePath, const QString& destinationPath,
                                  bool keepResolution, const QSize& outputSize = QSize(), bool upright = false);

} // namespace engine
