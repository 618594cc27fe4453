#pragma once
// The picture mark of a render: prepared (inverted, scaled, brightness
// changed) and placed at WaterVars::PicX3, PicY3.
#include "engine/render_context.h"
#include "engine/text_placement.h"
#include "platform/picture.h"

#include <QSize>
#include <QSizeF>
#include <cstdint>

namespace WaterVars {

// Scales WIpicture to the picture when asked and sets PicX3, PicY3 (its
// top-left corner) for a working picture of width x height; a custom corner
// is scaled by positions. Shows "Error in watermarkImgSubImg" on any failure
// and returns normally.
void WaterMarkImgSubImg(int32_t height, int32_t width, const engine::PositionScale& positions = {});

} // namespace WaterVars

namespace engine {

// What WaterMarkImgSubImg does, on a given mark and positions: mark is
// replaced by its scaled copy (nil when scaling failed), placed.PicX3/PicY3
// set. The corner margins are drawn times lengths (engine/lengths.h), and so
// is a mark scaled to the picture: it takes its size from the written photo,
// photoWidth wide (0: width). Shows "Error in watermarkImgSubImg" on any failure.
void placePictureMark(const settings::WaterSetup& setup, int32_t height, int32_t width, const PositionScale& scale,
                      platform::PicturePtr& mark, MarkPositions& placed, double lengths, int32_t photoWidth = 0);

// The size a mark of that size has on a written photo photoWidth wide: its
// own, or scaled to the picture when the setup asks.
QSizeF markSizeOnPicture(const settings::WaterSetup& setup, QSize mark, int32_t photoWidth);

// The mark drawn at its size on a picture scaled by scale: each side to the
// nearest whole pixel, never below one. Nil for no mark.
platform::PicturePtr previewMark(const platform::PicturePtr& mark, double scale);

// The picture-mark step of the renderer: ctx.mark becomes the prepared copy
// (inverted, scaled, brightness changed) of the setup's WIpicture, never the
// loaded picture itself; nil when the setup has no picture mark. A mark not
// scaled to the picture has its size on the written photo, so it is drawn
// times ctx.lengths; ctx.markSize is its size before it was cut to whole
// pixels. Places it in ctx.positions. Throws when the preparation leaves no
// picture.
void preparePictureMark(RenderContext& ctx, const PositionScale& scale);

// The same on the shared model: WIpicture becomes the prepared copy.
void preparePictureMark(int32_t W, int32_t H, const PositionScale& positions = {});

} // namespace engine
