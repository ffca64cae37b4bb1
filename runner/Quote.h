// Outside input echoed in a message: quoted, escaped and cut short, so that a huge word, a
// terminal escape sequence or a NUL byte cannot flood, drive or cut the message.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// At most this many characters of the input are shown.
constexpr size_t kQuotedCharacters = 60;

// 'text' with backslash, quote, control characters (C0, DEL, C1), direction overrides and bytes
// that are not UTF-8 written as escapes (\n, \t, \\, \', \xNN, \u{NNNN}); longer input ends in
// "..." and its length: 'aaaa...' (10000000 bytes).
std::string quotedExcerpt(std::string_view text);

}  // namespace runner
