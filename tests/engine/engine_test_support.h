#pragma once
// What the engine's tests share: a fresh model per test and small pictures.
#include "platform/graphics.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "settings/model.h"

#include <QColor>
#include <gtest/gtest.h>

namespace engine_test {

// Each test starts from the program-start model and collects the messages.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { settings::resetModel(); }
    ~EngineTest() override { settings::resetModel(); }
    platform::MsgCapture messages;
};

// A white picture whose top row is red, so every quarter turn shows.
inline platform::PicturePtr redTopRow(int width, int height)
{
    auto p = platform::Picture::create(width, height);
    p->Graphics().ForeColor = platform::RGB(255, 0, 0);
    p->Graphics().FillRect(0, 0, width, 1);
    return p;
}

inline platform::PicturePtr filled(int width, int height, QColor colour)
{
    auto p = platform::Picture::create(width, height);
    p->Graphics().ForeColor = colour;
    p->Graphics().FillRect(0, 0, width, height);
    return p;
}

inline QRgb pixel(const platform::PicturePtr& p, int x, int y)
{
    return p->image().pixel(x, y) & 0xFFFFFF;
}

inline bool samePixels(const platform::PicturePtr& a, const platform::PicturePtr& b)
{
    if (a->Width() != b->Width() || a->Height() != b->Height())
        return false;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x)
            if (pixel(a, x, y) != pixel(b, x, y))
                return false;
    return true;
}

} // namespace engine_test
