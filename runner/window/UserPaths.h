// Where the window finds its assets and keeps the player's settings.
#pragma once

#include <string>

namespace window {

class UserPaths {
  public:
    // --data-dir when given; else $XDG_DATA_HOME/coffeeshop, else ~/.local/share/coffeeshop.
    // The directory is created when missing. Empty if no directory can be made.
    static std::string dataDir(const std::string& option);
    // --assets when given; else "assets" beside the executable, then "../assets" beside it, then
    // the source tree's assets the program was built from.
    static std::string assetsDir(const std::string& option);
    // The folder holding the running executable.
    static std::string executableDir();
};

}  // namespace window
