/*
 * One mutex guards the closed flag, the sessions in hand and the run of unanswered copies, so a
 * session either registers before the gate closes and is interrupted, or is refused.
 */
#include "engine/copy_gate.h"

#include "platform/process_session.h"

#include <algorithm>

namespace engine {

bool CopyGate::enter(platform::ProcessSession& session)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (closed_)
        return false;
    inHand_.push_back(&session);
    return true;
}

void CopyGate::leave(platform::ProcessSession& session)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    inHand_.erase(std::remove(inHand_.begin(), inHand_.end(), &session), inHand_.end());
}

void CopyGate::noteAnswer(bool answered)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    unansweredInRow_ = answered ? 0 : unansweredInRow_ + 1;
    if (unansweredInRow_ >= 2 && !closed_) {
        silent_ = true;
        closeLocked();
    }
}

bool CopyGate::isSilent() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return silent_;
}

void CopyGate::close()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
}

// Runs with mutex_ already held, which is why it takes no lock: locking a std::mutex twice in one
// thread is undefined. A repeated close interrupts again the sessions still listed.
void CopyGate::closeLocked()
{
    closed_ = true;
    for (platform::ProcessSession* session : inHand_)
        session->interrupt();
}

bool CopyGate::isClosed() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

// Without a gate the pass counts as open and registers nowhere.
CopyPass::CopyPass(CopyGate* gate, platform::ProcessSession& session)
    : gate_(gate), session_(session), open_(!gate || gate->enter(session))
{
}

CopyPass::~CopyPass()
{
    if (gate_ && open_)
        gate_->leave(session_);
}

} // namespace engine
