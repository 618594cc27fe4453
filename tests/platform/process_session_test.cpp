// A session's program, interrupted from another thread: the exchange under
// way gives up at once, and so does every later one.
#include "platform/process_session.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

TEST(ProcessSession, AnInterruptEndsTheExchangeUnderWayFromAnotherThread)
{
    // Echoes what it is given and never the line asked for.
    std::unique_ptr<platform::ProcessSession> session = platform::startSession(QStringLiteral("cat"), {});
    ASSERT_TRUE(session);
    ASSERT_EQ(session->exchange("one\nready\n", "ready", std::chrono::seconds(30)), QByteArray("one\n"));

    std::optional<QByteArray> answer = QByteArray("unset");
    std::thread waiting([&] { answer = session->exchange("two\n", "never", std::chrono::hours(1)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // well into its wait, or not: the same end
    session->interrupt();
    waiting.join();

    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(session->exchange("three\nready\n", "ready", std::chrono::seconds(30)).has_value());
}

} // namespace
