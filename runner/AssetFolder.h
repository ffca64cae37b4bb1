// Where the game's assets are, for every mode of the program: headless, window, installed.
#pragma once

#include <string>

namespace runner {

// --assets when given. Else, from the program's own location: "assets" beside it, "../assets"
// (a build folder inside the source tree), then the install's data folder
// (bin/../share/coffeeshop), wherever the install was moved; last the source tree the program was
// built from. The first of these holding an images/ folder; empty when none does.
std::string findAssetFolder(const std::string& option);
// The folder holding the running program ("." when it cannot be known).
std::string executableDir();

}  // namespace runner
