// The settings store: integers, floats and booleans under string keys.
//
// Reads take a default, returned when the key is missing or holds another type. Writes change the
// values in memory at once and reach the file only at flush(). flush() replaces the file
// atomically: it writes a temporary file beside it, syncs it, and renames it over the old one, so a
// crash at any moment leaves either the old or the new contents. A missing file reads as empty.
// An unreadable or corrupt file is moved aside (renamed with a ".corrupt-N" suffix), never
// overwritten, and reads as empty; lines that parse are kept.
//
// File format (UTF-8 text, one entry per line, sorted by key):
//   # coffeeshop settings v1
//   int levelSave 2
//   float spawnSave 2.79999995
//   bool difficultySave false
// Keys are non-empty and contain no white space; floats are written with 9 significant digits so
// that they read back exactly.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
  public:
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
    // is then left as it was).
    bool flush();

    using Value = std::variant<int, float, bool>;
    const std::map<std::string, Value>& values() const { return values_; }
    // Number of flushes so far (for tests and snapshots).
    int flushCount() const { return flushes_; }
    // The text of the file for the given values (exposed for the parser's tests and fuzzing).
    static std::string serialize(const std::map<std::string, Value>& values);
    // Parses file text; returns false if any line is malformed (the good lines are still kept).
    static bool parse(const std::string& text, std::map<std::string, Value>& out);

  private:
    std::string path_;
    std::map<std::string, Value> values_;
    int flushes_ = 0;
};

}  // namespace eng
