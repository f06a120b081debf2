/*
 * Formats text in printf style and quotes outside text for messages. quoteForMessage walks the
 * bytes, lets utf8Length decide whether a character starts at each position, and uses format to
 * escape what may not appear as is.
 */
#include "Format.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace stage {

std::string vformat(const char* fmt, va_list args) {
    if (!fmt) return {};
    // The first pass consumes the va_list it is given, so it gets a copy and args stays usable for
    // the second.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    // n excludes the terminator: 255 fits the buffer, 256 needs the second pass.
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(size_t(n));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

namespace {
// Length of the valid UTF-8 sequence at s[i], 0 when there is none.
size_t utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // C0 and C1 are not accepted as lead bytes, since they could only start overlong forms.
    size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}
} // namespace

std::string quoteForMessage(std::string_view text, size_t maxBytes) {
    std::string out = "'";
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = utf8Length(text, i);
        const size_t take = n ? n : 1;
        // Counts source bytes, not escaped output: with a limit of 40, a two-byte character at i =
        // 39 is left out whole.
        if (i + take > maxBytes) break;
        if (n == 0 || c < 0x20 || c == 0x7F)
            out += format("\\x%02X", c);
        else if (c == '\\')
            out += "\\\\";
        else
            out.append(text.substr(i, n));
        i += take;
    }
    out += '\'';
    if (i < text.size()) out += format("... (%zu bytes)", text.size());
    return out;
}

} // namespace stage
