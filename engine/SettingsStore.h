// The settings store: integers, floats and booleans under string keys.
//
// Reads take a default, returned when the key is missing or holds another type. Writes change the
// values in memory at once and reach the file only at flush(). flush() replaces the file
// atomically: it writes a temporary file beside it, syncs it, renames it over the old one and syncs
// the folder, so a crash or a power cut at any moment leaves either the old or the new contents.
// The temporary file gets a name of its own (process id and a count), created exclusively and never
// through a link.
//
// A missing file reads as empty. An unreadable or corrupt file, anything that is not a regular
// file (a FIFO, a device, a folder) and a file larger than kMaxFileBytes is moved aside (renamed
// with a ".corrupt-N" suffix, one message on standard error), never overwritten; the lines of a
// damaged file that parse are kept and written back at once, so the next launch reads them.
//
// The store holds an advisory lock on the data folder while it is open. A second copy of the game
// on the same folder says so once on standard error, reads the values, and never writes the file.
//
// A failed flush is reported once on standard error, and once more when a later flush succeeds;
// failedFlushCount() and lastFlushFailed() tell the rest.
//
// File format (UTF-8 text, one entry per line, sorted by key):
//   # coffeeshop settings v1
//   int levelSave 2
//   float spawnSave 2.79999995
//   bool difficultySave false
// Keys are non-empty and contain no white space; floats are written with 9 significant digits so
// that they read back exactly. A UTF-8 byte-order mark at the start, as editors add, is skipped.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
  public:
    // A settings file holds a few hundred bytes; anything much larger is not one.
    static constexpr long kMaxFileBytes = 1 << 20;

    static SettingsStore& get();

    // Sets the file and loads it (replacing what is in memory). An empty path keeps the store in
    // memory only (flush does nothing).
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInteger(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    void setInteger(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    // Writes the values to the file. Returns false when the file could not be written (the old file
    // is then left as it was, and the values stay in memory for the next flush).
    bool flush();
    // Flushes that did not reach the file since open(), and whether the latest one failed.
    int failedFlushCount() const { return failures_; }
    bool lastFlushFailed() const { return lastFailed_; }

    using Value = std::variant<int, float, bool>;
    const std::map<std::string, Value>& values() const { return values_; }
    // Number of flushes so far (for tests and snapshots).
    int flushCount() const { return flushes_; }
    // The text of the file for the given values (exposed for the parser's tests and fuzzing).
    static std::string serialize(const std::map<std::string, Value>& values);
    // Parses file text; returns false if any line is malformed (the good lines are still kept).
    static bool parse(const std::string& text, std::map<std::string, Value>& out);

  private:
    void load();
    void moveAside(const char* reason);
    bool lockFolder();
    void unlockFolder();
    // Writes values_ to the file; on failure says why in `why`.
    bool writeFile(std::string& why);
    void noteFlush(bool saved, const std::string& why);

    std::string path_;
    std::map<std::string, Value> values_;
    int flushes_ = 0;
    int failures_ = 0;
    bool lastFailed_ = false;
    bool failureReported_ = false;
    int lockFd_ = -1;
    bool readOnly_ = false;  // another copy holds the folder
};

}  // namespace eng
