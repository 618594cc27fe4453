#pragma once
// The picture mark of a render: prepared (inverted, scaled, brightness
// changed) and placed at WaterVars::PicX3, PicY3.
#include "engine/text_placement.h"

#include <cstdint>

namespace WaterVars {

// Scales WIpicture to the picture when asked and sets PicX3, PicY3 (its
// top-left corner) for a working picture of width x height; a custom corner
// is scaled by positions. Shows "Error in watermarkImgSubImg" on any failure
// and returns normally.
void WaterMarkImgSubImg(int32_t height, int32_t width, const engine::PositionScale& positions = {});

} // namespace WaterVars

namespace engine {

// The picture-mark step of the renderer: when WIpicture is set, replaces it
// by its prepared copy (the caller keeps the picture as loaded and puts it
// back). Throws when the preparation leaves no picture.
void preparePictureMark(int32_t W, int32_t H, const PositionScale& positions = {});

} // namespace engine
