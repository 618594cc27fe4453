#pragma once
// Counts the program's starts in the file "010" of the data folder and, at
// the twentieth, asks for a rating. Behind the build switch
// RatePromptEnabled, off as delivered: then Start does nothing at all.
#include <QString>

namespace services::RateMyAppModule {

// Called once per run, as the main window's open step ends.
void Start();

// The counter file; "99" silences the prompt for good.
QString counterFile();
// Writes the counter's text; a file that cannot be written is left as it is.
void writeCounter(const QString& value);

} // namespace services::RateMyAppModule
