#pragma once
// A synthetic photograph for the benchmarks: smooth shapes, fine texture and
// sensor-like noise, so the encoder has about as much to do as with a real
// one (some 6 MB at quality 85 for 24 megapixels).
#include "platform/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

inline platform::PicturePtr photoLike(int width, int height)
{
    auto picture = platform::Picture::create(width, height);
    QImage& image = picture->image();
    uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 27) - 16;
    };
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double base = 128 + 60 * std::sin(x * 0.013) * std::cos(y * 0.021) + 30 * std::sin((x + 2 * y) * 0.11);
            row[x] = qRgb(std::clamp(int(base) + noise(), 0, 255), std::clamp(int(base * 0.8 + 20) + noise(), 0, 255),
                          std::clamp(int(255 - base) + noise(), 0, 255));
        }
    }
    return picture;
}

} // namespace bench
