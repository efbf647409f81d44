// UTF-8 in the few places the game looks inside text: typing into a field, breaking a
// word too long for its line, removing the last character, cutting a label short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

inline bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the well-formed character starting at s[i], or 0 when none starts there.
// Well-formed as the save file's writer demands: no overlong form (C0 80 for a NUL), no
// surrogate half (ED A0 80), nothing past U+10FFFF; anything else would make every save fail.
inline size_t sequenceAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t len = 0;
    // The range the byte after the lead must be in (the rest are plain continuations).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    if (len == 0 || i + len > s.size()) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (!isContinuation(s[i + k])) return 0;
    return len;
}

inline bool isValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t len = sequenceAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// The text with every byte that starts no well-formed character replaced by U+FFFD.
inline std::string mended(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t len = sequenceAt(s, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

// The text in double quotes for a message of one line: quotes and backslashes escaped, line
// breaks, tabs and other control characters (NUL too) written as \n, \t, \x00, and bytes
// that are no character mended; a name can neither end the message early nor break it.
inline std::string quoted(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : mended(s)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

inline size_t codepoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// Removes the last character, lead byte and continuation bytes together.
inline void popBack(std::string& s) {
    while (!s.empty() && isContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The longest prefix of at most `maxBytes` bytes that does not end inside a character.
inline size_t cutPoint(std::string_view s, size_t maxBytes) {
    if (maxBytes >= s.size()) return s.size();
    size_t cut = maxBytes;
    while (cut > 0 && isContinuation(s[cut])) --cut;
    return cut;
}

}  // namespace platform::utf8
