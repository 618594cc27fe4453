#pragma once
// One preview of the interactive window, as a value: the setup copied, the
// window's placement applied to the copy, rendered onto the preview-sized
// picture. The shared model is never written, so a failed render leaves
// nothing to put back.
#include "engine/text_placement.h"
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// The custom positions of a setup are pixels of the full-size upright photo;
// the window keeps preview pixels. These two are the one way across.
int32_t previewCoordinate(const QString& fullImageText, double scale);
// The setup's text for a preview coordinate. While the coordinate is still
// the one read from readFrom, readFrom comes back unchanged, so a mark the
// user did not move keeps its text exactly.
QString fullImageText(int32_t preview, double scale, const QString& readFrom);

// The longest preview of one side of an upright photo, never longer than the
// side itself, whose rendered preview (the setup's frame and matte drawn
// around it at the preview's scale) is no longer than room along that side.
// 0 when not even one pixel fits.
int32_t fittedPreviewLength(const settings::Setup& setup, int32_t side, int32_t room);

// The scale read-out: the nearest whole percentage and "%" (0.46875 gives "47%").
QString scaleReadout(double scale);

// Fills each distinct text's placeholders once for one file: the file does
// not change while its window is open, and a failure is reported once per text.
class PlaceholderCache {
public:
    explicit PlaceholderCache(platform::FolderItem file = {}) : file_(std::move(file)) {}
    QString expand(const QString& text);
    const platform::FolderItem& file() const { return file_; }

private:
    platform::FolderItem file_;
    QHash<QString, QString> filled_;
};

// Where one mark stands in the window: its preset code (9 when no preset is
// lit), its point in preview pixels and whether it stands at that point.
struct PreviewPlace {
    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool custom = false;
    bool operator==(const PreviewPlace&) const = default;
};

enum PreviewMark { Text1 = 0, Text2 = 1, Mark = 2 };

struct PreviewState {
    std::array<PreviewPlace, 3> places; // text 1, text 2, picture mark
    // The font sizes the size lists show, with their rows; none leaves the setup's.
    std::optional<int32_t> size1, row1, size2, row2;
    double scale = 1; // preview over the full picture
    // The written photo's upright size, which marks scaled to the picture
    // take their size from; empty: the base's over the scale.
    QSize photo;
};

struct Preview {
    platform::PicturePtr picture; // nil after the renderer's message
    std::array<PreviewPlace, 3> places; // the state's, with the points the render used
    QString readout; // the custom-position read-out
};

// The setup as the preview draws it: the placement in preview pixels, the
// list sizes, no turn and the texts filled for the file.
settings::Setup previewSetup(const settings::Setup& setup, const PreviewState& state, PlaceholderCache& texts);

// "Text 1 Custom (x,y) " and the like, for each custom mark in order.
QString customReadout(const std::array<PreviewPlace, 3>& places);

// Renders the preview of base (already upright and fitted to state.scale of
// the full picture): the written photo reduced, each pixel length of the
// setup drawn at that scale.
Preview renderPreview(const platform::PicturePtr& base, const settings::Setup& setup, const PreviewState& state,
                      PlaceholderCache& texts);

} // namespace engine
