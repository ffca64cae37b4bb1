// What both modes of the runner (headless and window) report the same way: the exit statuses,
// the check of the assets folder, writes to standard output, and a last save that failed.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;      // an expectation failed, or output could not be written
constexpr int kExitBadInput = 2;    // a bad script or command line; nothing was run
constexpr int kExitSaveFailed = 3;  // the run went well, but its last save did not reach the disk

// Whether `dir` is a folder of assets (one holding images/); if not, says so on standard error.
// `given` is the
// --assets value (empty when the folder was looked for).
bool assetsFolderUsable(const std::string& dir, const std::string& given);
// Writes `text` to standard output and flushes it; false (with a message) when it did not get
// through, as on a full disk or a closed pipe.
bool writeStandardOutput(std::string_view text);
// The exit status of a run that ended with `status`: a run that went well but whose last flush
// of the settings failed ends with kExitSaveFailed.
int withSaveOutcome(int status);

}  // namespace runner
