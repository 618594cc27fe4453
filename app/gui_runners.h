#pragma once
// The program's real message box, question box, file and folder dialogs,
// modal windows and bringing the program to the front.
namespace app {

void installGuiRunners();

} // namespace app
