// The memory budget of one picture, and a huge picture's memory going back to
// the system once it is freed.
#include "platform/picture.h"
#include "platform/picture_memory.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace {

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

TEST(PictureMemory, TheBudgetIsAQuarterOfMemoryAtMost)
{
    const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_GT(platform::pictureMemoryBudget(), 0);
    EXPECT_LE(platform::pictureMemoryBudget(), physical / 4);
    // Two full copies at 4 bytes a pixel, and what the decoder holds besides.
    EXPECT_EQ(platform::pictureWorkingSet(6000, 4000), 192000000);
    EXPECT_EQ(platform::pictureWorkingSet(6000, 4000, 1000), 192001000);
}

// Sizes any header may claim: the count stays at the top of its range
// instead of wrapping round to a small or negative one.
TEST(PictureMemory, AWorkingSetPastTheRangeStaysAtItsTop)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const struct {
        qint64 width, height, decoder;
    } cases[] = {
        {3137339456, 2462056658, 0},
        {qint64(1) << 30, (qint64(1) << 30) + 1, 0},
        {qint64(1) << 31, qint64(1) << 31, 0},
        {most, most, most},
        {1, 1, most},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::pictureWorkingSet(c.width, c.height, c.decoder), most) << c.width << " x " << c.height;
    EXPECT_EQ(platform::pictureWorkingSet(-5, 100, -1), 0);
}

TEST(PictureMemory, AHugePictureGoesBackToTheSystem)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    const qint64 before = residentKb();
    {
        QImage huge = platform::allocatePixels(12000, 10000); // 480 MB
        ASSERT_FALSE(huge.isNull());
        huge.fill(Qt::white);
        EXPECT_GT(residentKb() - before, 400 * 1024);
    }
    EXPECT_LT(residentKb() - before, 64 * 1024);
}
