/*
 * Checks the dictionary's key rules on two entries: a key matches in any case, writing it again
 * replaces the value but neither its spelling nor its place, and an absent key yields the default
 * passed in.
 */
#include "platform/dictionary.h"

#include <gtest/gtest.h>

TEST(Dictionary, KeysIgnoreCaseAndKeepTheirFirstPlace)
{
    platform::Dictionary d;
    d.setValue(QStringLiteral("Make"), QStringLiteral("A"));
    d.setValue(QStringLiteral("Model"), QStringLiteral("B"));
    d.setValue(QStringLiteral("MAKE"), QStringLiteral("C"));
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Keys(), (QStringList{QStringLiteral("Make"), QStringLiteral("Model")}));
    EXPECT_EQ(d.Value(QStringLiteral("make")).toString(), QStringLiteral("C"));
    EXPECT_TRUE(d.HasKey(QStringLiteral("mOdEl")));
    EXPECT_FALSE(d.HasKey(QStringLiteral("Lens")));
    EXPECT_EQ(d.Value(QStringLiteral("Lens"), 5).toInt(), 5);
    // Model moves from second place to first here and must still be found by its key.
    d.Remove(QStringLiteral("MAKE"));
    EXPECT_EQ(d.Keys(), (QStringList{QStringLiteral("Model")}));
    EXPECT_EQ(d.Value(QStringLiteral("model")).toString(), QStringLiteral("B"));
}
