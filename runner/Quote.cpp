/*
 * Walks the input one character at a time, copying harmless ones and escaping the rest, until the
 * text ends or the limit is reached. An escape counts as one shown character, however long it is.
 */
#include "runner/Quote.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace runner {
namespace {

// Characters a terminal may act on, or that reorder the text around them.
bool unsafe(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F;
}

}  // namespace

std::string quotedExcerpt(std::string_view text) {
    std::string out = "'";
    size_t at = 0, shown = 0;
    char buffer[16];
    while (at < text.size() && shown < kQuotedCharacters) {
        size_t length = 1;
        const bool wellFormed = eng::utf8::wellFormedAt(text, at, length);
        const size_t start = at;
        const char32_t c = wellFormed ? eng::utf8::next(text, at) : 0;
        if (!wellFormed) {
            std::snprintf(buffer, sizeof buffer, "\\x%02x", unsigned(uint8_t(text[start])));
            out += buffer;
            // Only one byte is skipped, so decoding resumes at the very next byte and a valid
            // character after a broken one still shows.
            at = start + 1;
        } else if (c == '\\' || c == '\'') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x80 && unsafe(c)) {
            std::snprintf(buffer, sizeof buffer, "\\x%02x", unsigned(c));
            out += buffer;
        } else if (unsafe(c)) {
            std::snprintf(buffer, sizeof buffer, "\\u{%04x}", unsigned(c));
            out += buffer;
        } else {
            out.append(text.substr(start, at - start));
        }
        ++shown;
    }
    out += '\'';
    // Input remains only if the limit stopped the loop. The dots go inside the closing quote: 61
    // letters show as 60, then ...' (61 bytes).
    if (at < text.size()) {
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace runner
