#pragma once
// How far apart two pictures of one size are: JPEG noise and resampling
// change every pixel a little, a mark out of place changes blocks of pixels a lot.
#include <QImage>

namespace testing_support {

struct Difference {
    double mean = 0;     // per channel, over the whole picture
    double farShare = 0; // share of pixels with a channel more than 48 apart
};

Difference differenceOf(const QImage& a, const QImage& b);

} // namespace testing_support
