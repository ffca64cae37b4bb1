/*
 * Turns what can go wrong around a run into a message on standard error and a bool, or into an
 * exit status. The functions share no state, but withSaveOutcome reads how the latest settings
 * flush went, so it has to be called after the last one.
 */
#include "runner/Outcome.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/SettingsStore.h"
#include "runner/Quote.h"

namespace runner {

bool assetsFolderUsable(const std::string& dir, const std::string& given) {
    std::error_code ec;
    // With the error_code a path that cannot be examined counts as no folder instead of throwing.
    const bool folder = !dir.empty() && std::filesystem::is_directory(dir, ec);
    // A folder without the game's pictures would play a black, silent game.
    if (folder && std::filesystem::is_directory(std::filesystem::path(dir) / "images", ec))
        return true;
    if (given.empty())
        std::fprintf(stderr, "coffeeshop: cannot find the assets; pass --assets DIR\n");
    else if (!folder)
        std::fprintf(stderr, "coffeeshop: the assets directory %s does not exist\n",
                     quotedExcerpt(given).c_str());
    else
        std::fprintf(stderr,
                     "coffeeshop: the assets directory %s holds no images/ folder: it is not the "
                     "game's assets\n",
                     quotedExcerpt(given).c_str());
    return false;
}

bool writeStandardOutput(std::string_view text) {
    // Cleared so that the message cannot give a reason left over from an earlier call.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush runs even after a short write, and brings out errors that buffering has held back.
    if (std::fflush(stdout) == 0 && written) return true;
    std::fprintf(stderr, "coffeeshop: cannot write to standard output: %s\n",
                 errno ? std::strerror(errno) : "write error");
    return false;
}

// An earlier failure wins: 1 stays 1 even if the save failed too, and only 0 can become 3.
int withSaveOutcome(int status) {
    // The store has said on standard error what failed; the status tells a calling program.
    if (status == kExitDone && eng::SettingsStore::get().lastFlushFailed()) return kExitSaveFailed;
    return status;
}

}  // namespace runner
