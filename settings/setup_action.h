#pragma once
// What a load or save of a setup did, so the window that asked for it needs
// no guessing from the current setup file.
#include "platform/folder_item.h"

namespace settings {

struct SetupAction {
    enum class Kind { Nothing, Loaded, Saved };
    Kind kind = Kind::Nothing;
    platform::FolderItem file; // the file loaded or saved; nil for Nothing

    static SetupAction loaded(const platform::FolderItem& f) { return {Kind::Loaded, f}; }
    static SetupAction saved(const platform::FolderItem& f) { return {Kind::Saved, f}; }
    bool happened() const { return kind != Kind::Nothing; }
};

} // namespace settings
