#pragma once
// What a file says (its messages) is said at once, except on a worker of a
// folder batch: there it is kept, in order, and said on the event thread at
// the file's place in the batch, so a batch of many files in flight says what
// a batch of one file at a time says, in the same order.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using UserSteps = std::vector<std::function<void()>>;

// While one lives, this thread's messages are kept in it.
class UserSideRecord {
public:
    UserSideRecord();
    ~UserSideRecord();
    UserSideRecord(const UserSideRecord&) = delete;
    UserSideRecord& operator=(const UserSideRecord&) = delete;

    // What was kept so far, in order; the record starts empty again.
    UserSteps take();

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// Does the kept steps in order.
void replay(const UserSteps& steps);

} // namespace engine
