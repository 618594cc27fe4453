#include "engine/user_side.h"

#include "platform/msgbox.h"

#include <optional>
#include <utility>

namespace engine {

namespace {
thread_local UserSteps* recording = nullptr;
} // namespace

struct UserSideRecord::Kept {
    UserSteps steps;
    UserSteps* previous = nullptr;
    std::optional<platform::ThreadMsgSink> messages;
};

UserSideRecord::UserSideRecord() : kept_(std::make_unique<Kept>())
{
    kept_->previous = recording;
    recording = &kept_->steps;
    kept_->messages.emplace([steps = &kept_->steps](const QString& text) {
        steps->push_back([text] { platform::MsgBox(text); });
    });
}

UserSideRecord::~UserSideRecord()
{
    kept_->messages.reset();
    recording = kept_->previous;
}

UserSteps UserSideRecord::take() { return std::exchange(kept_->steps, {}); }

void onUserSide(std::function<void()> step)
{
    if (recording)
        recording->push_back(std::move(step));
    else if (step)
        step();
}

void replay(const UserSteps& steps)
{
    for (const auto& step : steps)
        if (step)
            step();
}

} // namespace engine
