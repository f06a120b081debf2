#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

namespace stage {

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// Outside text quoted for a one-line message: 'text' in single quotes, at most `maxBytes` of it (cut
// where a character ends, then "..." and the whole length), control bytes and bytes that are not UTF-8
// written as \xNN, so that no word can flood or break the line it is quoted in.
std::string quoteForMessage(std::string_view text, size_t maxBytes = 40);

} // namespace stage
