/*
 * Runs the tests under a QGuiApplication, isolating the environment before Qt starts.
 */
#include "support/test_support.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing_support::isolateEnvironment();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
