// Where the game's assets are, for every mode of the program: headless, window, installed.
#pragma once

#include <string>

namespace runner {

// --assets when given. Else, from the program's own location: "assets" beside it, "../assets"
// (a build folder inside the source tree), then the install's data folder
// (bin/../share/coffeeshop), wherever the install was moved; last, for a program run from the
// build tree it was built in, the source tree it was built from. The first of these holding an
// images/ folder; empty when none does.
std::string findAssetFolder(const std::string& option);
// The folder of the pictures at 2x and 4x (images@2x/, images@4x/) when `assets` lacks them:
// "scaled-images" beside the program (a build folder), else, for a program run from its build
// tree, the folder of scaled pictures that build uses. Empty when `assets` has them itself (an
// install) or none is found (the game then draws its 1x pictures).
std::string findScaledImageFolder(const std::string& assets);
// Whether the running program lies inside the build tree it was built in. Only such a program
// uses the folders compiled into it; an installed copy uses its installed files only.
bool runsFromItsBuildTree();
// The folder holding the running program ("." when it cannot be known).
std::string executableDir();

}  // namespace runner
