#include "platform/Breaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/Utf8.h"

namespace platform::breaks {

namespace {

// ICU's own rules for a kind of break: from the library's data where it has them built in,
// else from the rule table it ships (a build that carries only those, as the browser's does).
// The table must outlive the iterator, so it is kept for the process.
UBreakIterator* openRules(UBreakIteratorType type, [[maybe_unused]] const char* table) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) return it;
#ifdef CAMPUS_BREAK_RULES_DIR
    static std::string tables[2];
    std::string& rules = tables[type == UBRK_LINE ? 1 : 0];
    if (rules.empty()) {
        std::ifstream in(std::string(CAMPUS_BREAK_RULES_DIR) + "/" + table, std::ios::binary);
        rules.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file is ICU's data item: its header (its own length first, then the bytes DA 27)
    // before the rules themselves.
    if (rules.size() < 4 || static_cast<unsigned char>(rules[2]) != 0xDA ||
        static_cast<unsigned char>(rules[3]) != 0x27)
        return nullptr;
    const size_t header = static_cast<unsigned char>(rules[0]) |
                          static_cast<size_t>(static_cast<unsigned char>(rules[1])) << 8;
    if (header >= rules.size()) return nullptr;
    status = U_ZERO_ERROR;
    it = ubrk_openBinaryRules(reinterpret_cast<const uint8_t*>(rules.data() + header),
                              static_cast<int32_t>(rules.size() - header), nullptr, 0, &status);
    if (U_SUCCESS(status)) return it;
#endif
    return nullptr;
}

// One line and one character iterator a thread, opened on first use. Without ICU's rules both
// stay null and text breaks only after blanks and between code points.
struct Iterators {
    UBreakIterator* line = openRules(UBRK_LINE, "line.brk");
    UBreakIterator* chars = openRules(UBRK_CHARACTER, "char.brk");
    Iterators() = default;
    ~Iterators() {
        if (line) ubrk_close(line);
        if (chars) ubrk_close(chars);
    }
    Iterators(const Iterators&) = delete;
    Iterators& operator=(const Iterators&) = delete;
};

Iterators& iterators() {
    thread_local Iterators its;
    return its;
}

// Points `it` at `s` for as long as the returned text lives.
struct Pointed {
    UText text = UTEXT_INITIALIZER;
    bool ok = false;
    Pointed(UBreakIterator* it, std::string_view s) {
        if (!it) return;
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&text, s.data(), static_cast<int64_t>(s.size()), &status);
        if (U_FAILURE(status)) return;
        ubrk_setUText(it, &text, &status);
        ok = U_SUCCESS(status);
    }
    ~Pointed() { utext_close(&text); }
    Pointed(const Pointed&) = delete;
    Pointed& operator=(const Pointed&) = delete;
};

bool isPlainLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the rules break `s` only after its blanks. Letters and digits never break among
// themselves, nor before or after . , : ; (unless a blank stands before those, where the
// rules forbid the break after the blank), nor around a $ that follows a letter, a blank or
// nothing; ! and ? keep to what follows only when a blank or the end does.
bool breaksOnlyAfterBlanks(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ' || isPlainLetter(c)) continue;
        const bool afterBlank = i > 0 && s[i - 1] == ' ';
        if (c == '.' || c == ',' || c == ':' || c == ';') {
            if (afterBlank || i == 0) return false;
            continue;
        }
        if (c == '$') {
            if (i > 0 && s[i - 1] != ' ' && !isPlainLetter(s[i - 1])) return false;
            continue;
        }
        if (c == '!' || c == '?') {
            if (afterBlank || i == 0) return false;
            if (i + 1 < s.size() && s[i + 1] != ' ') return false;
            continue;
        }
        return false;
    }
    return true;
}

void afterBlanks(std::string_view s, std::vector<std::string_view>& out) {
    size_t start = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            while (i < s.size() && s[i] == ' ') ++i;
            out.push_back(s.substr(start, i - start));
            start = i;
        } else {
            ++i;
        }
    }
    if (start < s.size()) out.push_back(s.substr(start));
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

bool haveRules() {
    const Iterators& its = iterators();
    return its.line && its.chars;
}

void piecesByRules(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    if (s.empty()) return;
    Iterators& its = iterators();
    Pointed line(its.line, s);
    if (!line.ok) {
        afterBlanks(s, out);
        return;
    }
    // A break the line rules allow is kept only between graphemes.
    Pointed chars(isAscii(s) ? nullptr : its.chars, s);
    size_t start = 0;
    for (int32_t at = ubrk_following(its.line, 0); at != UBRK_DONE; at = ubrk_next(its.line)) {
        const auto end = static_cast<size_t>(at);
        if (end >= s.size()) break;
        if (chars.ok && !ubrk_isBoundary(its.chars, at)) continue;
        out.push_back(s.substr(start, end - start));
        start = end;
    }
    if (start < s.size()) out.push_back(s.substr(start));
}

void pieces(std::string_view s, std::vector<std::string_view>& out) {
    if (breaksOnlyAfterBlanks(s)) {
        out.clear();
        afterBlanks(s, out);
        return;
    }
    piecesByRules(s, out);
}

size_t graphemeEnd(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    const auto c = static_cast<unsigned char>(s[i]);
    const bool plainNext = i + 1 >= s.size() || static_cast<unsigned char>(s[i + 1]) < 0x80;
    // A plain character followed by another is a grapheme of its own (but CR LF is one).
    if (c < 0x80 && plainNext && !(c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) return i + 1;
    Iterators& its = iterators();
    Pointed chars(its.chars, s);
    if (chars.ok) {
        const int32_t next = ubrk_following(its.chars, static_cast<int32_t>(i));
        if (next != UBRK_DONE && static_cast<size_t>(next) > i) return static_cast<size_t>(next);
    }
    size_t j = i + 1;
    while (j < s.size() && utf8::isContinuation(s[j])) ++j;
    return j;
}

size_t graphemeCut(std::string_view s, size_t maxBytes) {
    if (maxBytes >= s.size()) return s.size();
    size_t cut = utf8::cutPoint(s, maxBytes);
    if (isAscii(s.substr(0, cut + 1)) && !(cut > 0 && s[cut - 1] == '\r' && s[cut] == '\n'))
        return cut;
    Iterators& its = iterators();
    Pointed chars(its.chars, s);
    if (!chars.ok) return cut;
    if (ubrk_isBoundary(its.chars, static_cast<int32_t>(cut))) return cut;
    const int32_t before = ubrk_preceding(its.chars, static_cast<int32_t>(cut));
    return before == UBRK_DONE ? 0 : static_cast<size_t>(before);
}

size_t graphemeCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = graphemeEnd(s, i)) ++n;
    return n;
}

size_t lastGraphemeStart(std::string_view s) {
    if (s.empty()) return 0;
    return graphemeCut(s, s.size() - 1);
}

}  // namespace platform::breaks
