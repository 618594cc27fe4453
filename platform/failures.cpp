/*
 * Tracks the running handlers of each thread and decides where an exception from one goes.
 * HandlerCall pushes its name and sets the current CodeChange aside; failed() stores the exception
 * in that change, where finish() rethrows it, or gives a description to the hook that all threads
 * share.
 */
#include "platform/failures.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform {

namespace {

thread_local CodeChange* tlChange = nullptr;
thread_local std::vector<QString> tlHandlers;
thread_local HandlerWatch tlWatch;

UnhandledHook& hook()
{
    static UnhandledHook h = [](const UnhandledFailure& f) { MsgBox(f.text()); };
    return h;
}

// Must run inside a catch block.
UnhandledFailure describeCurrent()
{
    UnhandledFailure f;
    const std::type_info* type = abi::__cxa_current_exception_type();
    f.className = type ? typeName(*type) : QStringLiteral("unknown");
    // Rethrows the current exception to reach its what(); for types outside std::exception the
    // field keeps its initial value.
    try {
        throw;
    } catch (const std::exception& e) {
        f.what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    f.stack = runningHandlers();
    return f;
}

} // namespace

QString typeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : type.name());
}

QString UnhandledFailure::text() const
{
    return className + QStringLiteral("\n\n") + stack.join(QLatin1Char('\n'));
}

UnhandledHook setUnhandledExceptionHook(UnhandledHook h)
{
    UnhandledHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

QStringList runningHandlers()
{
    QStringList names;
    // Innermost handler first.
    for (auto it = tlHandlers.rbegin(); it != tlHandlers.rend(); ++it)
        names.append(*it);
    return names;
}

HandlerWatch watchHandlers(HandlerWatch watch) { return std::exchange(tlWatch, std::move(watch)); }

CodeChange::CodeChange() : previous_(tlChange) { tlChange = this; }

CodeChange::~CodeChange()
{
    if (open_)
        tlChange = previous_;
}

void CodeChange::finish()
{
    if (!open_)
        return;
    // State is cleared before the rethrow, so the change is already closed when the exception
    // reaches the caller, and the destructor then leaves tlChange alone.
    open_ = false;
    tlChange = previous_;
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

HandlerCall::HandlerCall(const QString& name) : change_(tlChange)
{
    // The handler's own body is no longer part of the change that set it off.
    tlChange = nullptr;
    tlHandlers.push_back(name);
    if (tlWatch)
        tlWatch(name);
}

HandlerCall::~HandlerCall()
{
    tlHandlers.pop_back();
    tlChange = change_;
}

// Call it from a catch block while this object lives, so that the handler's name is still on the
// stack. A change keeps only its first failure; a later one goes to the hook.
void HandlerCall::failed() noexcept
{
    if (change_ && !change_->failure_) {
        change_->failure_ = std::current_exception();
        return;
    }
    try {
        const UnhandledFailure f = describeCurrent();
        if (hook())
            hook()(f);
    } catch (...) {
        // The hook itself failed: nothing is left to tell.
    }
}

} // namespace platform
