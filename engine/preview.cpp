#include "engine/preview.h"

#include "engine/frame.h"
#include "engine/renderer.h"
#include "metadata/placeholders.h"
#include "platform/numbers.h"

#include <cmath>

namespace engine {

int32_t previewCoordinate(const QString& fullImageText, double scale)
{
    return platform::toInt32(platform::Val(fullImageText) * scale);
}

QString fullImageText(int32_t preview, double scale, const QString& readFrom)
{
    if (previewCoordinate(readFrom, scale) == preview)
        return readFrom;
    double full = scale > 0 ? preview / scale : double(preview);
    QString text = platform::Str(full);
    // Read back, the text must give the same preview pixel, or a mark handed
    // to the editor and back would creep by one (67 / 0.46875 * 0.46875 is 66.99...).
    for (int tries = 0; previewCoordinate(text, scale) != preview && tries < 64; ++tries) {
        full = std::nextafter(full, preview >= 0 ? HUGE_VAL : -HUGE_VAL);
        text = QString::number(full, 'g', 17);
    }
    return text;
}

int32_t fittedPreviewLength(const settings::Setup& setup, int32_t side, int32_t room)
{
    if (side < 1 || room < 1)
        return 0;
    // The preview's scale is its length over the side's, as the window takes it.
    const auto rendered = [&](int64_t length) {
        return length + (setup.water.ShowFrame ? 2 * frameReach(setup.frame, double(length) / side) : 0);
    };
    // The written photo reduced to the room, then the pixel or two the
    // frame's rounded widths give or take.
    int64_t length = std::min<int64_t>(side, int64_t(double(room) * side / double(rendered(side))));
    while (length > 0 && rendered(length) > room)
        --length;
    while (length < side && rendered(length + 1) <= room)
        ++length;
    return int32_t(length);
}

QString scaleReadout(double scale) { return QString::number(qRound64(scale * 100)) + QLatin1Char('%'); }

QString PlaceholderCache::expand(const QString& text)
{
    auto it = filled_.constFind(text);
    if (it == filled_.constEnd())
        it = filled_.insert(text, Prefs::CreateNewDesc(file_, text));
    return *it;
}

settings::Setup previewSetup(const settings::Setup& setup, const PreviewState& state, PlaceholderCache& texts)
{
    settings::Setup copy = setup;
    settings::WaterSetup& w = copy.water;
    const auto apply = [](const PreviewPlace& p, int32_t& code, QString& x, QString& y, bool& custom) {
        code = p.code;
        x = QString::number(p.x);
        y = QString::number(p.y);
        custom = p.custom;
    };
    apply(state.places[Text1], w.W1Position, w.W1PicX, w.W1PicY, w.W1Custom);
    apply(state.places[Text2], w.W2Position, w.W2PicX, w.W2PicY, w.W2Custom);
    apply(state.places[Mark], w.WIposition, w.WIPicX, w.WIPicY, w.WICustom);
    // A mark the renderer does not move starts from the window's point, in the same unit.
    w.PicX = state.places[Text1].x;
    w.PicY = state.places[Text1].y;
    w.PicX2 = state.places[Text2].x;
    w.PicY2 = state.places[Text2].y;
    w.PicX3 = state.places[Mark].x;
    w.PicY3 = state.places[Mark].y;
    if (state.size1 && state.row1) {
        w.W1Size = *state.size1;
        w.W1SizeList = *state.row1;
    }
    if (state.size2 && state.row2) {
        w.W2Size = *state.size2;
        w.W2SizeList = *state.row2;
    }
    // The base is upright already.
    w.WRotation = 0;
    w.W1Text = texts.expand(w.W1Text);
    w.W2Text = texts.expand(w.W2Text);
    return copy;
}

QString customReadout(const std::array<PreviewPlace, 3>& places)
{
    static const char* const names[] = {"Text 1", "Text 2", "Image 1"};
    QString text;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].custom)
            text += QStringLiteral("%1 Custom (%2,%3) ").arg(QLatin1String(names[i])).arg(places[i].x).arg(places[i].y);
    return text;
}

Preview renderPreview(const platform::PicturePtr& base, const settings::Setup& setup, const PreviewState& state,
                      PlaceholderCache& texts)
{
    Preview preview;
    preview.readout = customReadout(state.places);
    // The written photo reduced: every pixel length drawn at the preview's scale.
    const Rendered rendered = renderSetup(base, previewSetup(setup, state, texts), {}, state.scale, state.photo);
    preview.picture = rendered.picture;
    preview.places = state.places;
    const MarkPositions& p = rendered.positions;
    preview.places[Text1].x = p.PicX;
    preview.places[Text1].y = p.PicY;
    preview.places[Text2].x = p.PicX2;
    preview.places[Text2].y = p.PicY2;
    preview.places[Mark].x = p.PicX3;
    preview.places[Mark].y = p.PicY3;
    return preview;
}

} // namespace engine
