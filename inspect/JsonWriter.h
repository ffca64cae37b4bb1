// A small JSON writer for the runner's snapshots: one line, keys in the order written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text);  // nullptr writes null
    void value(bool b);
    void value(int n);
    void value(long n);
    void value(unsigned n);
    // Floats with enough digits to read back exactly (%.9g), doubles with %.17g; NaN and the
    // infinities, which JSON cannot hold, are written as null.
    void value(float f);
    void value(double d);
    void null();

    const std::string& str() const { return out_; }

  private:
    void separate();
    std::string out_;
    // One entry per open object or array: true once it holds a value.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
};

}  // namespace runner
