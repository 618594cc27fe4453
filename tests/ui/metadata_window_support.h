#pragma once
// What the text editor and metadata overview tests share: a fresh model, a
// fake interactive window behind the seam, modal windows run by a script of
// user steps, and the names the reader finds in a photo.
#include "shell_window_support.h"

#include "metadata/ui/interactive_window_seam.h"
#include "platform/dialogs.h"
#include "platform/folder_item.h"

#include <deque>
#include <functional>

// Stands in for the interactive window: reading its file "opens" it with the
// file it was given, as the real accessor loads Prefs::interactiveItem1.
class FakeInteractiveWindow {
public:
    FakeInteractiveWindow();
    ~FakeInteractiveWindow();
    FakeInteractiveWindow(const FakeInteractiveWindow&) = delete;
    FakeInteractiveWindow& operator=(const FakeInteractiveWindow&) = delete;

    platform::FolderItem file; // what FilePath gives; nil: no image loaded
    int reads = 0;
    int closes = 0;
    bool open = false;

private:
    metadata::ui::InteractiveWindowSeam previous_;
};

// Each modal window the program shows runs the next step once it is shown
// (the step clicks and types as the user would); without a step it is only
// shown. A step may itself open the next modal window.
class ModalScript {
public:
    using Step = std::function<void()>;
    explicit ModalScript(std::deque<Step> steps = {});
    void add(Step step) { steps_.push_back(std::move(step)); }
    int runs = 0;

private:
    std::deque<Step> steps_;
    platform::ScopedDialogs dialogs_;
};

class MetadataWindowTest : public ShellWindowTest {
protected:
    void TearDown() override;
    // The photo with EXIF and IPTC data.
    static QString samplePhoto();
    // The tag names the reader finds in a file, in its order.
    static QStringList readerNames(const QString& path);
};
