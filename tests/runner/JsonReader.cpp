/*
 * Turns JSON text into a tree of Json values by recursive descent, in one pass from left to right.
 * The parser keeps a reference to the text and a single offset that its methods move forward;
 * value() calls itself for nested arrays and objects, and string() reads both keys and string
 * values. A syntax error is thrown from wherever it is found and becomes an empty result with a
 * message at parseJson. Lookups in the finished tree answer a missing key with a null value
 * instead of failing.
 */
#include "tests/runner/JsonReader.h"

#include <cstdlib>
#include <stdexcept>

namespace runner_test {
namespace {

// JSON text is UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool wellFormedUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Counts the continuation bytes the lead byte calls for; 9 marks a byte that cannot lead.
        // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF.
        size_t n = b < 0x80                 ? 0
                   : b >= 0xC2 && b <= 0xDF ? 1
                   : b >= 0xE0 && b <= 0xEF ? 2
                   : b >= 0xF0 && b <= 0xF4 ? 3
                                            : 9;
        if (n == 9 || (n > 0 && i + n >= s.size())) return false;  // not a lead, or cut off
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. For E2 82 AC, n is 2 and c goes from 0x2 to 0x82 to 0x20AC.
        unsigned long c = n == 0 ? b : b & (0x3F >> n);
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        // The smallest code point that needs each length, indexed by n. E0 80 80 decodes to 0,
        // below 0x800, and is refused as overlong.
        const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

class Parser {
  public:
    explicit Parser(const std::string& text) : s_(text) {}

    Json document() {
        Json v = value();
        skipSpace();
        if (i_ != s_.size()) fail("text after the value");
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + " at offset " + std::to_string(i_));
    }
    void skipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips whitespace even when the character does not match, so it must not be used inside a
    // string.
    bool take(char c) {
        skipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    // Moves on only after a full match. It does not look at what follows: in "truex" the x is left
    // for the caller, where document() reports text after the value.
    bool word(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (s_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }

    Json value() {
        skipSpace();
        if (i_ >= s_.size()) fail("unexpected end");
        // Starts as null with boolean false, so the null branch below has nothing to set and the
        // false branch sets only the kind.
        Json v;
        char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = Json::Kind::Object;
            // Empty containers are handled before the loop, because the loop demands an element
            // after each comma. That is also what refuses a trailing comma, as in [1,].
            if (take('}')) return v;
            do {
                skipSpace();
                std::string key = string();
                expect(':');
                // A repeated key overwrites the earlier value, so the last one wins.
                v.members[key] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++i_;
            v.kind = Json::Kind::Array;
            if (take(']')) return v;
            do v.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = Json::Kind::String;
            v.text = string();
        } else if (word("true")) {
            v.kind = Json::Kind::Bool;
            v.boolean = true;
        } else if (word("false")) {
            v.kind = Json::Kind::Bool;
        } else if (word("null")) {
        } else {
            const char* start = s_.c_str() + i_;
            char* end = nullptr;
            // strtod reports where it stopped, and that distance moves the offset: "-12.5,"
            // advances by five characters and leaves the comma. No progress means that no number
            // starts here.
            v.number = std::strtod(start, &end);
            if (end == start) fail("bad value");
            v.kind = Json::Kind::Number;
            i_ += size_t(end - start);
        }
        return v;
    }

    // Expects the offset on the opening quote and leaves it just past the closing one. Callers
    // skip whitespace first.
    std::string string() {
        if (i_ >= s_.size() || s_[i_] != '"') fail("expected a string");
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= s_.size()) fail("unterminated string");
            char c = s_[i_++];
            if (c == '"') {
                // The check runs once, on the decoded string, so it covers keys and values alike.
                if (!wellFormedUtf8(out)) fail("a string that is not UTF-8");
                return out;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("unterminated escape");
            char e = s_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (i_ + 4 > s_.size()) fail("short \\u escape");
                    unsigned cp = unsigned(std::stoul(s_.substr(i_, 4), nullptr, 16));
                    i_ += 4;
                    // The snapshots escape only control characters, so one byte is enough here.
                    if (cp >= 0x80) fail("\\u escape beyond ASCII");
                    out += char(cp);
                    break;
                }
                default:
                    fail("bad escape");
            }
        }
    }

    // A reference, so the text must outlive the parser; in parseJson the parser is a temporary
    // that ends first.
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
    // One shared null value serves all misses. Its own members are empty, so chained lookups
    // through a missing key keep giving null.
    static const Json missing;
    auto it = members.find(key);
    return it == members.end() ? missing : it->second;
}

std::optional<Json> parseJson(const std::string& text, std::string* error) {
    try {
        return Parser(text).document();
    } catch (const std::exception& e) {
        // Written only on failure; the caller may pass null to ignore the message.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace runner_test
