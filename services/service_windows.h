#pragma once
// The help, update, feedback and about windows and the rate prompt, as the
// shell reaches them: start-up installs them into its service hooks.
namespace services {

void installServiceWindows();

} // namespace services
