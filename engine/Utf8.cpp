/*
 * Checks, decodes, repairs and encodes UTF-8. wellFormedAt() holds all the checks; next() and
 * repaired() call it first, then step over the whole sequence or over one bad byte, so they always
 * move forward. wellFormedAt() and next() need `at` below text.size(), since the first byte is
 * read without a bounds check.
 */
#include "engine/Utf8.h"

namespace eng::utf8 {

bool wellFormedAt(std::string_view text, size_t at, size_t& length) {
    length = 1;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return true;
    size_t extra;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        least = 0x10000;
    } else {
        return false;  // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF
    }
    if (at + extra >= text.size()) return false;  // cut off
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(at + k);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below its least of 0x800;
    // ED A0 80 is the surrogate D800; F4 90 80 80 is 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    length = extra + 1;
    return true;
}

char32_t next(std::string_view text, size_t& at) {
    size_t length = 1;
    if (!wellFormedAt(text, at, length)) {
        ++at;
        return kReplacement;
    }
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    char32_t c = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (text[at + k] & 0x3F);
    at += length;
    return c;
}

// The size of `c` only picks the byte count, so the caller must pass a valid code point. 0xE9
// becomes C3 A9.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        if (wellFormedAt(text, at, length))
            out.append(text.substr(at, length));
        else
            append(out, kReplacement);
        at += length;
    }
    return out;
}

}  // namespace eng::utf8
