/*
 * Reads, changes and writes the window's volume and mute. load() starts from the defaults and
 * overrides them line by line, turning problems into warnings instead of failing; save() writes
 * what text() produces, in the form load() accepts. The fields are public, so the volume methods
 * clamp before they calculate.
 */
#include "runner/window/DesktopSettings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace window {
namespace {

constexpr std::size_t kLongestFile = 64 * 1024;

// Carriage returns are stripped too, so files with Windows line ends read the same.
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// A volume of 50 gives 0.5 * 0.5 = 0.25. The mute is not considered here; callers have to check
// `muted` themselves.
float DesktopSettings::gain() const {
    float f = std::clamp(volume, 0, 100) / 100.0f;
    return f * f;
}

// Goes to the next multiple of kStep: 80 and 85 both become 90, and 100 stays.
void DesktopSettings::louder() {
    volume = std::min(100, (std::clamp(volume, 0, 100) / kStep + 1) * kStep);
}

// A volume between steps drops to the multiple just below, so 85 becomes 80; one already on a step
// drops a full step, 80 to 70. At 0 the result of -10 is raised back to 0.
void DesktopSettings::quieter() {
    int v = std::clamp(volume, 0, 100);
    volume = std::max(0, (v % kStep ? v / kStep : v / kStep - 1) * kStep);
}

DesktopSettings DesktopSettings::load(const std::string& path, std::string& warnings) {
    DesktopSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return settings;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, hence the separate test for a regular
    // file.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        warnings += path + ": cannot be read as a file; using defaults\n";
        return settings;
    }
    // One byte more than the limit is requested: getting it proves the file too long without
    // reading the rest, while exactly 64 KiB still passes.
    std::string text(kLongestFile + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kLongestFile) {
        warnings += path + ": longer than 64 KiB, not a settings file; using defaults\n";
        return settings;
    }
    if (text.rfind("\xef\xbb\xbf", 0) == 0) text.erase(0, 3);  // a UTF-8 mark from an editor
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string where = path + ":" + std::to_string(number) + ": ";
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warnings += where + "expected 'name = value'; line ignored\n";
            continue;
        }
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "volume") {
            char* end = nullptr;
            // strtol reports overflow only through errno and never clears it. The test of `*end`
            // rejects trailing characters, as in "80%". A rejected value leaves the volume as it
            // was, and of several good lines the last one wins.
            errno = 0;
            long v = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || v < 0 || v > 100) {
                warnings += where + "volume needs a whole number from 0 to 100, got '" +
                            value.substr(0, 40) + "'; using " + std::to_string(settings.volume) +
                            "\n";
                continue;
            }
            settings.volume = int(v);
        } else if (key == "muted") {
            if (value == "true" || value == "false") {
                settings.muted = value == "true";
            } else {
                warnings += where + "muted needs true or false, got '" + value.substr(0, 40) +
                            "'; sound stays on\n";
            }
        }
        // Other names (a later version's settings) are ignored.
    }
    return settings;
}

std::string DesktopSettings::text() const {
    return "# coffeeshop window settings (the game's own are in settings.txt)\nvolume = " +
           std::to_string(volume) + "\nmuted = " + (muted ? "true" : "false") + "\n";
}

bool DesktopSettings::save(const std::string& path, std::string& error) const {
    std::string temp = path + ".tmp";
    std::string body = text();
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(body.data(), 1, body.size(), f) == body.size();
    // The order matters: fflush hands the data to the system, fsync puts it on disk, and only then
    // may the rename replace the old file.
    if (f) ok = (std::fflush(f) == 0) && ok && fsync(fileno(f)) == 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // Taken before std::remove, which may change errno.
        error = std::strerror(errno);
        std::remove(temp.c_str());
    }
    return ok;
}

}  // namespace window
