// UTF-8 as the game meets it in files and scripts: decoding that never fails (a malformed
// sequence reads as U+FFFD and decoding goes on at the next byte), and repair of text that must
// be valid, such as a JSON snapshot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at `at`, and `at` moved past it. Overlong forms, surrogates,
// values past U+10FFFF and cut-off sequences read as kReplacement, one byte consumed.
char32_t next(std::string_view text, size_t& at);
// Whether the sequence at `at` is well-formed; its length in `length` (1 for a bad byte).
bool wellFormedAt(std::string_view text, size_t at, size_t& length);
// `text` with every malformed byte replaced by U+FFFD.
std::string repaired(std::string_view text);
// Appends `c` encoded.
void append(std::string& out, char32_t c);

}  // namespace eng::utf8
