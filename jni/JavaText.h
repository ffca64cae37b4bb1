// Text between this library (UTF-8) and Java (UTF-16), converted here rather than through JNI's
// modified UTF-8, which differs from UTF-8 for NUL and for characters beyond the BMP and which the
// VM does not check: bytes that are no UTF-8 never reach the VM.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The UTF-16 form of well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF), or nullopt.
std::optional<std::u16string> utf16FromUtf8(std::string_view utf8);
// The UTF-8 form of UTF-16 text, or nullopt for an unpaired surrogate.
std::optional<std::string> utf8FromUtf16(std::u16string_view utf16);

// A new local Java string, or nullptr when the text is no UTF-8 or the VM cannot make it (the
// exception is cleared).
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// The UTF-8 form of a Java string, or nullopt for null or an unpaired surrogate.
std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text);

}  // namespace host
