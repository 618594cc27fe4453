#pragma once
// Keeps the model fields a render changes for its own use and puts them back
// however the render ends, so no expanded text or prepared picture mark
// leaks into the caller's setup or the next render.
#include "platform/picture.h"
#include "settings/water_vars.h"

#include <QString>

namespace engine {

class RenderModelGuard {
public:
    RenderModelGuard()
        : w1Text_(WaterVars::W1Text), w2Text_(WaterVars::W2Text), wIpicture_(WaterVars::WIpicture)
    {
    }
    ~RenderModelGuard()
    {
        WaterVars::W1Text = w1Text_;
        WaterVars::W2Text = w2Text_;
        WaterVars::WIpicture = wIpicture_;
    }
    RenderModelGuard(const RenderModelGuard&) = delete;
    RenderModelGuard& operator=(const RenderModelGuard&) = delete;

private:
    QString w1Text_;
    QString w2Text_;
    platform::PicturePtr wIpicture_;
};

} // namespace engine
