#pragma once
// Whether a setup can be written as a setup file: nothing in the file is
// escaped, so a text holding its own element's closing tag would end that
// element early on the next read. Every writer of setups asks this before it
// writes or changes anything.
#include "settings/setup_value.h"

#include <QString>

namespace settings {

// What the user is told when the setup cannot be written, naming the first
// such field as the setup editor captions it ("Text 1 cannot be saved: it
// holds "</W1Text>"."); empty when it can be written.
QString setupRefusal(const Setup& setup);

// The same for the setup the model holds; a refusal is shown. True when the
// setup can be written.
bool modelSetupWritable();

// The whole setup file text of a setup (85 elements); empty when building it
// failed or the setup is refused.
QString setupFileText(const Setup& setup);

} // namespace settings
