// The desktop window's own settings, kept between runs in desktop.txt in the data folder beside
// the game's settings.txt (which the window never touches): the volume and the mute.
//
//   # coffeeshop window settings
//   volume = 80
//   muted = false
//
// A missing file gives the defaults. A line that cannot be read is reported on standard error
// and that setting keeps its default; the file is rewritten whole (through a temporary file and
// a rename) when the player changes something, so a crash never leaves half of it.
#pragma once

#include <string>

namespace window {

class DesktopSettings {
  public:
    static constexpr int kStep = 10;  // percent per key press
    static constexpr const char* kFileName = "desktop.txt";

    int volume = 100;  // percent, 0 to 100
    bool muted = false;

    // The gain the volume stands for: the square of the fraction, so that steps sound even.
    float gain() const;
    void louder();
    void quieter();

    // Reads `path`; every problem goes to `warnings`, one line each.
    static DesktopSettings load(const std::string& path, std::string& warnings);
    // Writes `path`; false with the reason in `error`.
    bool save(const std::string& path, std::string& error) const;
    // The file's text.
    std::string text() const;
};

}  // namespace window
