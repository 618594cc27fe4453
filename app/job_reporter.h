#pragma once
// While a command-line job runs nobody is there to answer: every message,
// question and dialog becomes a line on standard error (and counts against
// the job's exit status; one raised while a photo is worked on ends in
// ": " and the photo's path), nothing is opened in a viewer and no window of
// the setup editor is shown. The previous sinks come back when it goes.
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"

#include <functional>

namespace app {

class JobReporter {
public:
    using LineSink = std::function<void(const QString& line)>;
    explicit JobReporter(LineSink writeLine);
    ~JobReporter();
    JobReporter(const JobReporter&) = delete;
    JobReporter& operator=(const JobReporter&) = delete;

    // Messages, questions and dialogs raised so far.
    int raised() const { return raised_; }
    // A line that is no message: progress, or why a job cannot run. Control
    // characters and bytes that are not UTF-8 (file names may hold them)
    // are written escaped, as every line of the job is.
    void line(const QString& text) const;

private:
    void raise(const QString& text);

    LineSink writeLine_;
    int raised_ = 0;
    platform::MsgSink previousMessages_;
    platform::DialogRunners previousDialogs_;
    platform::OpenSink previousOpen_;
    std::function<void()> previousSetupEditor_;
};

} // namespace app
