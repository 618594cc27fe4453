/*
 * Checks where an exception ends up when code run by guard or runHandler throws. guard shows its
 * own message and returns false. runHandler stops the exception and reports it to the
 * unhandled-exception hook, which shows a message box by default. While a CodeChange is open
 * around a handler, the failure is held back instead, until finish() throws it to the code that
 * made the change.
 */
#include "platform/failures.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {
struct HookCapture {
    HookCapture()
    {
        // The hook holds this, so a capture must not be copied or moved, and the destructor has to
        // put the previous hook back before the object is gone.
        previous = setUnhandledExceptionHook([this](const UnhandledFailure& f) { failures.push_back(f); });
    }
    ~HookCapture() { setUnhandledExceptionHook(std::move(previous)); }
    std::vector<UnhandledFailure> failures;
    UnhandledHook previous;
};
} // namespace

TEST(Failures, GuardShowsItsMessageAndReturns)
{
    MsgCapture messages;
    EXPECT_FALSE(guard(QStringLiteral("Error in MarkImg"), [] { throw std::runtime_error("disk"); }));
    EXPECT_TRUE(guard(QStringLiteral("unused"), [] {}));
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in MarkImg")});
}

TEST(Failures, UnguardedHandlerFailureReachesTheHookWithClassAndStack)
{
    HookCapture hook;
    bool after = false;
    runHandler(QStringLiteral("MainWindow.Event_Open"), [&] {
        // The failure ends at the inner handler, so the outer one carries on. Both names are on
        // the stack, innermost first, because the outer handler is still running.
        runHandler(QStringLiteral("MainWindow.InteractiveBox_Action"), [] { throw std::out_of_range("x"); });
        after = true; // the outer handler goes on
    });
    EXPECT_TRUE(after);
    ASSERT_EQ(hook.failures.size(), 1u);
    const UnhandledFailure& f = hook.failures[0];
    EXPECT_EQ(f.className, QStringLiteral("std::out_of_range"));
    EXPECT_EQ(f.stack, (QStringList{QStringLiteral("MainWindow.InteractiveBox_Action"),
                                    QStringLiteral("MainWindow.Event_Open")}));
    EXPECT_EQ(f.text(), QStringLiteral("std::out_of_range\n\nMainWindow.InteractiveBox_Action\nMainWindow.Event_Open"));

    runHandler(QStringLiteral("W.Odd_Action"), [] { throw 42; });
    ASSERT_EQ(hook.failures.size(), 2u);
    EXPECT_EQ(hook.failures[1].className, QStringLiteral("int"));
    // The names of running handlers must be taken off when a handler throws too, or later failures
    // would report stale ones.
    EXPECT_TRUE(runningHandlers().isEmpty());
}

TEST(Failures, DefaultHookShowsTheTextThroughMsgBox)
{
    MsgCapture messages;
    runHandler(QStringLiteral("W.B_Action"), [] { throw std::logic_error("x"); });
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("std::logic_error\n\nW.B_Action")});
}

TEST(Failures, HandlerSetOffByCodeHandsItsFailureToThatCode)
{
    HookCapture hook;
    MsgCapture messages;
    // The code that changed a value guards itself: its message is the one shown.
    guard(QStringLiteral("Error in LoadControls"), [] {
        CodeChange change;
        runHandler(QStringLiteral("W.Box_Action"), [] { throw std::runtime_error("x"); });
        change.finish();
        ADD_FAILURE() << "finish() must throw the handler's failure on";
    });
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in LoadControls")});
    EXPECT_TRUE(hook.failures.empty());

    // A handler's own nested events are outside the change that set it off.
    {
        // Only Outer_Action is set off directly by the change. Inner_Action runs one level deeper,
        // so its failure goes to the hook and finish() has nothing to throw.
        CodeChange change;
        runHandler(QStringLiteral("W.Outer_Action"), [] {
            runHandler(QStringLiteral("W.Inner_Action"), [] { throw std::runtime_error("x"); });
        });
        EXPECT_NO_THROW(change.finish());
    }
    ASSERT_EQ(hook.failures.size(), 1u);
    EXPECT_EQ(hook.failures[0].stack.first(), QStringLiteral("W.Inner_Action"));
}
