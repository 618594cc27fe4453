/*
 * Turns the messages raised on a thread while a record lives into steps that show them later, each
 * under the subject it was raised for.
 */
#include "engine/user_side.h"

#include "platform/msgbox.h"

#include <optional>
#include <utility>

namespace engine {

struct UserSideRecord::Kept {
    UserSteps steps;
    // Declared after steps, so it is destroyed first and the sink is gone before the vector its
    // lambda points into.
    std::optional<platform::ThreadMsgSink> messages;
};

UserSideRecord::UserSideRecord() : kept_(std::make_unique<Kept>())
{
    kept_->messages.emplace([steps = &kept_->steps](const QString& text) {
        // Said later, still about the file it was about.
        steps->push_back([text, about = platform::messageSubject()] {
            const platform::MessageSubject subject(about);
            platform::MsgBox(text);
        });
    });
}

UserSideRecord::~UserSideRecord() = default;

UserSteps UserSideRecord::take() { return std::exchange(kept_->steps, {}); }

void replay(const UserSteps& steps)
{
    for (const auto& step : steps)
        if (step)
            step();
}

} // namespace engine
