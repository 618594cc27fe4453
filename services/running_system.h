#pragma once
// What the program tells its web service about the system it runs on.
#include <QString>

namespace services {

// "Linux; " and the distribution's name and version as its os-release file
// gives them ("Linux; Debian GNU/Linux 12 (bookworm)"); "Linux" alone where
// the distribution does not say.
QString runningSystem();

} // namespace services
