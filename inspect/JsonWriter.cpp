/*
 * Builds the JSON by appending to one string. Each value, key and opening bracket first goes
 * through separate(), which decides on the comma from the innermost open container. Callers pair
 * each begin with its end and give a key before each value in an object.
 */
#include "inspect/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/Utf8.h"

namespace runner {

// In {"a":1,"b":2} the key a marks the object as filled, 1 only clears afterKey_, and the key b
// adds the comma.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasValue_.empty()) {
        if (hasValue_.back()) out_ += ',';
        hasValue_.back() = true;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    hasValue_.push_back(false);
}

void JsonWriter::endObject() {
    hasValue_.pop_back();
    out_ += '}';
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    hasValue_.push_back(false);
}

void JsonWriter::endArray() {
    hasValue_.pop_back();
    out_ += ']';
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Writing the key as a value gives it the comma and the escaping. afterKey_ is set afterwards,
    // because separate() would clear it.
    value(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonWriter::value(std::string_view raw) {
    separate();
    out_ += '"';
    // Captions, pages and keys come from files: bytes that are not UTF-8 become U+FFFD, so that
    // the snapshot always parses.
    const std::string text = eng::utf8::repaired(raw);
    for (char ch : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += ch;  // UTF-8 passes through
                }
        }
    }
    out_ += '"';
}

// Without this overload a string literal would convert to bool and be written as true.
void JsonWriter::value(const char* text) {
    if (text)
        value(std::string_view(text));
    else
        null();
}

void JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonWriter::value(int n) {
    value(long(n));
}

void JsonWriter::value(unsigned n) {
    separate();
    out_ += std::to_string(n);
}

void JsonWriter::value(long n) {
    separate();
    out_ += std::to_string(n);
}

void JsonWriter::value(float f) {
    // Tested before separate(), since null() calls it too and a second call would add a stray
    // comma.
    if (!std::isfinite(f)) return null();
    separate();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    out_ += buf;
}

void JsonWriter::value(double d) {
    if (!std::isfinite(d)) return null();
    separate();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    out_ += buf;
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

}  // namespace runner
