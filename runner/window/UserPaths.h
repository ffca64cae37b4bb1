// Where the window finds its assets and keeps the player's settings.
#pragma once

#include <string>

namespace window {

class UserPaths {
  public:
    // --data-dir when given; else $XDG_DATA_HOME/coffeeshop, else ~/.local/share/coffeeshop.
    // The directory is created when missing. Empty if no directory can be made.
    static std::string dataDir(const std::string& option);
    // runner::findAssetFolder(), or "assets" beside the executable when no folder is found (the
    // game then warns about each missing file).
    static std::string assetsDir(const std::string& option);
    // The folder holding the running executable.
    static std::string executableDir();
};

}  // namespace window
