/*
 * Compares two pictures pixel by pixel by their red, green and blue, leaving alpha out.
 */
#include "support/picture_difference.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testing_support {

Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference d;
    int64_t sum = 0, far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // b is read at a's coordinates, so it must be at least as large.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            // A largest channel difference of 48 does not count, 49 does.
            far += std::max({dr, dg, db}) > 48;
        }
    const double pixels = double(a.width()) * a.height();
    d.mean = double(sum) / (3 * pixels);
    d.farShare = double(far) / pixels;
    return d;
}

} // namespace testing_support
