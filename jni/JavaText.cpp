/*
 * Converts between UTF-8 and UTF-16 one code point at a time and carries the result over JNI. Both
 * converters are strict: one malformed sequence refuses the whole text, with no replacement
 * character. newJavaString and utf8FromJava run them on the library's side of the call, so the VM
 * is handed checked UTF-16 and gives back raw units that are checked here.
 */
#include "jni/JavaText.h"

#include "jni/HostCall.h"

namespace host {

std::optional<std::u16string> utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t code;
        size_t length;
        // Leads that match no branch are refused: 0x80 to 0xBF are continuation bytes, 0xC0 and
        // 0xC1 could only begin overlong forms, and 0xF5 upwards lies beyond U+10FFFF.
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07;
            length = 4;
        } else {
            return std::nullopt;
        }
        if (i + length > utf8.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test, since their leads start at 0xC2.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::optional<std::string> utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF)
                return std::nullopt;
            // The increment consumes the low surrogate, so the loop does not meet it as an
            // unpaired one.
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::optional<std::u16string> utf16 = utf16FromUtf8(utf8);
    // jsize is a signed 32-bit number, so a longer text could not state its length.
    if (!utf16 || utf16->size() > size_t(0x7FFFFFFF)) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(utf16->data()), jsize(utf16->size()));
    if (bridge::clearPendingException(env)) {
        if (text) env->DeleteLocalRef(text);
        return nullptr;
    }
    return text;
}

std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(size_t(length), u'\0');
    // Copies into our own buffer, so there is nothing to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (bridge::clearPendingException(env)) return std::nullopt;
    return utf8FromUtf16(utf16);
}

}  // namespace host
