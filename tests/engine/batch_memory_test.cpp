// The batch's memory plan: what a file's header says it will take, and how
// many files start side by side within the budget.
#include "engine/batch_memory.h"
#include "platform/picture.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace testing_support;

// A header past the pixel limit is refused unread: it takes nothing, so
// whatever it claims keeps no other file from starting beside it.
TEST(BatchMemory, AHeaderPastThePixelLimitTakesNothing)
{
    const QString dir = freshFolder();
    const struct {
        const char* name;
        QByteArray data;
        qint64 bytes;
    } cases[] = {
        {"2^30.png", pngClaiming(1u << 30, (1u << 30) + 1), 0},
        {"3137339456.png", pngClaiming(3137339456u, 2462056658u), 0},
        {"wide.png", pngClaiming(8388608, 1), 0},
        {"too many pixels.png", pngClaiming(30000, 30000), 0},
        {"panorama.png", pngClaiming(8388607, 40), platform::pictureWorkingSet(8388607, 40)},
        {"photo.png", pngClaiming(6000, 4000), 192000000},
        {"no picture.png", "not a picture", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        writeAll(path, c.data);
        EXPECT_EQ(engine::plannedWorkingSet(path), c.bytes);
    }
}

TEST(BatchMemory, FilesStartSideBySideOnlyWithinTheBudget)
{
    engine::InFlightMemory memory(1000);
    EXPECT_TRUE(memory.take(0)); // a file refused unread
    EXPECT_TRUE(memory.take(600));
    EXPECT_FALSE(memory.take(600));
    EXPECT_TRUE(memory.take(400));
    EXPECT_EQ(memory.inFlight(), 1000);
    EXPECT_FALSE(memory.take(1));
    memory.giveBack(0);
    memory.giveBack(600);
    EXPECT_TRUE(memory.take(600));

    // A first file larger than the budget runs alone; nothing joins it, and
    // a count at the top of its range never wraps round.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    engine::InFlightMemory alone(1000);
    EXPECT_TRUE(alone.take(most));
    EXPECT_FALSE(alone.take(0));
    EXPECT_FALSE(alone.take(most));
    alone.giveBack(most);
    EXPECT_TRUE(alone.take(1000));
    EXPECT_FALSE(alone.take(1));
}
