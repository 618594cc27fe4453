#pragma once
// The watermark jobs the engine's benchmarks measure, set into the model:
// the renderer bench's everyday job and the draw-pass bench's heavy one.
#include "photo_like.h"
#include "settings/app_core.h"
#include "settings/model.h"

#include <cstdint>

namespace bench {

// Two texts, the first turned 30 degrees, and a picture mark.
inline void everydayJob(int32_t wrotation = 0)
{
    settings::resetModel();
    WaterVars::W1Text = "© Stampwell 2024";
    WaterVars::W1Size = 48;
    WaterVars::W1Position = 4;
    WaterVars::W1ScalePop = 3;
    WaterVars::W1Scale = true;
    WaterVars::W1Rotation = 30;
    WaterVars::W1Transparency = 200;
    WaterVars::W2Text = "all rights reserved";
    WaterVars::W2Size = 24;
    WaterVars::W2Position = 4;
    WaterVars::W2Transparency = 255;
    WaterVars::WIpicture = photoLike(400, 200);
    WaterVars::wiInvert = true;
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;
    WaterVars::WIposition = 8;
    WaterVars::WRotation = wrotation;
}

// A logo-like mark: a dark disc on white.
inline platform::PicturePtr logo()
{
    auto mark = platform::Picture::create(300, 150);
    QImage& image = mark->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x - 75) * (x - 75) + (y - 75) * (y - 75) < 60 * 60)
                image.setPixel(x, y, qRgb(40, 60, 90));
    return mark;
}

// Factory defaults plus both texts tiled, bevel on text 1, emboss on text 2,
// the picture mark tiled, four edge bands and a rectangle frame.
inline void heavyJob(bool transparencyMode, int32_t textSize)
{
    settings::resetModel();
    settings::appCore().XAvailable = true;
    settings::appCore().CreateLoadSettingXMLonOpen();
    using namespace WaterVars;
    W1Type = transparencyMode;
    W1Text = "© Stampwell 2024";
    W1Size = textSize;
    w1tile = true;
    W1Bevel = true;
    w1BevelColor = settings::Color::RGB(30, 30, 160);
    W2Text = "all rights reserved";
    W2Size = textSize;
    w2tile = true;
    w2emboss = true;
    WIpicture = logo();
    witile = true;
    BorderTop = BorderRight = BorderLeft = BorderBottom = true;
    ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = 40;
    FrameVars::Matte_width = 20;
    FrameVars::Frame_transparency = 100;
    FrameVars::Frame_border_color = settings::Color::RGB(60, 40, 20);
    FrameVars::Matte_color = settings::Color::RGB(240, 235, 220);
}

} // namespace bench
