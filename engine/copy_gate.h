#pragma once
// The metadata copies of one folder batch, for the batch to end them when it
// stops: once the gate is closed no copy starts, and the exiftool sessions
// answering one are ended, so the photos in flight end at once instead of
// waiting for their copies (a minute each when exiftool hangs). Two copies in
// a row that get no answer within the time limit close it too: exiftool has
// stopped answering, and the copies after them count as unanswered.
#include <mutex>
#include <vector>

namespace platform {
class ProcessSession;
}

namespace engine {

class CopyGate {
public:
    // A copy is about to run in the session: false when the gate is closed.
    // Until leave, closing the gate interrupts the session.
    bool enter(platform::ProcessSession& session);
    void leave(platform::ProcessSession& session);

    // A copy in a session ended: answered, or not within the time limit.
    void noteAnswer(bool answered);
    // True once two copies in a row were not answered.
    bool isSilent() const;

    void close();
    bool isClosed() const;

private:
    void closeLocked();

    mutable std::mutex mutex_;
    bool closed_ = false;
    bool silent_ = false;
    int unansweredInRow_ = 0;
    std::vector<platform::ProcessSession*> inHand_;
};

// Enters the gate for one copy and leaves it however the copy ends.
class CopyPass {
public:
    CopyPass(CopyGate* gate, platform::ProcessSession& session);
    ~CopyPass();
    CopyPass(const CopyPass&) = delete;
    CopyPass& operator=(const CopyPass&) = delete;
    explicit operator bool() const { return open_; }

private:
    CopyGate* gate_;
    platform::ProcessSession& session_;
    bool open_;
};

} // namespace engine
