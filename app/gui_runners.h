#pragma once
// The program's real message box, question box, file and folder dialogs,
// modal windows and bringing the program to the front.
namespace app {

// Installs them, and the window places below.
void installGuiRunners();
// Where the user leaves a window is kept in the data folder for its next opening.
void installWindowPlaces();

} // namespace app
