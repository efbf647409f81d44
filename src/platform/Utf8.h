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
inline size_t sequenceAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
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
