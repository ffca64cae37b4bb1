// Text as it comes from files: UTF-8 decoding and repair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace {

TEST(Utf8Test, MalformedBytesReadAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in, repaired;
        std::vector<char32_t> decoded;
    };
    // Rejected bytes cost one U+FFFD each, not one per sequence: the surrogate ED A0 80 gives
    // three, the cut-off E2 80 two. The NUL case passes its length of 3 because a plain literal
    // would end at the zero byte.
    const Case cases[] = {
        {"ascii", "abc", "abc", {'a', 'b', 'c'}},
        {"every length",
         "\xC2\xA0\xE2\x80\x99\xF0\x9F\x8D\xB0",
         "\xC2\xA0\xE2\x80\x99\xF0\x9F\x8D\xB0",
         {0xA0, 0x2019, 0x1F370}},
        {"lone continuation", "a\x80z", "a" + r + "z", {'a', 0xFFFD, 'z'}},
        {"overlong slash", "\xC0\xAF", r + r, {0xFFFD, 0xFFFD}},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r, {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", r + r + r, {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"cut off at the end", "ok\xE2\x80", "ok" + r + r, {'o', 'k', 0xFFFD, 0xFFFD}},
        {"bytes never used", "\xFE\xFF", r + r, {0xFFFD, 0xFFFD}},
        {"NUL stays", std::string("a\0b", 3), std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eng::utf8::repaired(c.in), c.repaired);
        std::vector<char32_t> decoded;
        // next() moves at forward itself, so the loop ends only if it consumes something even on a
        // bad byte.
        for (size_t at = 0; at < c.in.size();) decoded.push_back(eng::utf8::next(c.in, at));
        EXPECT_EQ(decoded, c.decoded);
        std::string encoded;
        // Encoding the decoded characters must give the same text as repaired(), so decoding and
        // repair can't differ in their number of replacements.
        for (char32_t ch : decoded) eng::utf8::append(encoded, ch);
        EXPECT_EQ(encoded, c.repaired);
    }
}

}  // namespace
