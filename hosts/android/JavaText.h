#pragma once
// JavaText: the game's UTF-8 strings as Java strings and back. Java strings are
// UTF-16; converting here (instead of the JVM's "modified UTF-8" calls) keeps
// characters outside the basic plane, such as emoji, and embedded NULs intact.
// Malformed input becomes U+FFFD.
#include <jni.h>

#include <string>
#include <string_view>

namespace hosts {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

/// A new local reference to a Java string holding `text`, or nullptr with an
/// exception pending (out of memory).
jstring NewJavaString(JNIEnv* env, std::string_view text);
/// The text of `string` (null reads as ""). Creates no reference.
std::string TextOfJavaString(JNIEnv* env, jstring string);

}  // namespace hosts
