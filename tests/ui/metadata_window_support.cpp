#include "metadata_window_support.h"

#include "metadata/iptc_picture.h"
#include "metadata/ui/edit_text_win.h"
#include "metadata/ui/exif_overview_win.h"

FakeInteractiveWindow::FakeInteractiveWindow() : previous_(metadata::ui::interactiveWindowSeam())
{
    metadata::ui::interactiveWindowSeam() = {
        [this] {
            ++reads;
            open = true;
            return file;
        },
        [this] {
            ++closes;
            open = false;
        },
    };
}

FakeInteractiveWindow::~FakeInteractiveWindow() { metadata::ui::interactiveWindowSeam() = previous_; }

namespace {

platform::DialogRunners scriptRunners(ModalScript* script, std::deque<ModalScript::Step>* steps)
{
    platform::DialogRunners runners;
    runners.runModal = [script, steps](std::function<void()> show) {
        ++script->runs;
        show();
        settle();
        if (steps->empty())
            return;
        // The step leaves the queue before it runs: it may open another modal window, which enters
        // this runner again and must find the following step at the front.
        const ModalScript::Step step = std::move(steps->front());
        steps->pop_front();
        step();
        settle();
    };
    return runners;
}

} // namespace

ModalScript::ModalScript(std::deque<Step> steps) : steps_(std::move(steps)), dialogs_(scriptRunners(this, &steps_)) {}

void MetadataWindowTest::TearDown()
{
    delete EditTextWin::current();
    delete EXIFOverviewWin::current();
    ShellWindowTest::TearDown();
}

QString MetadataWindowTest::samplePhoto() { return testing_support::fixture(QStringLiteral("exif_iptc_icc.jpg")); }

QStringList MetadataWindowTest::readerNames(const QString& path)
{
    IPTCpicture reader;
    reader.ProcessHeader(platform::FolderItem(path));
    return reader.imgEXIF ? reader.imgEXIF->Keys() : QStringList();
}
