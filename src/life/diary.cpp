#include "life/diary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/RichText.h"

namespace life {
namespace {

// Decodes one character at `i` (advancing it); a broken byte reads as itself.
char32_t next(std::string_view s, size_t& i) {
    // The caller must make sure that `i` is inside `s`. At least one byte is consumed whatever it
    // holds, so a loop over the text always ends.
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A continuation
    // byte met first counts as one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below stays
    // within `s`.
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Only the first byte is given up; the one that broke the sequence may begin a character
        // of its own and is read on the next call.
        if ((b & 0xC0) != 0x80) {
            len = 1;
            cp = c;
            break;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

// The reverse of next(): U+00E9 becomes 0xC3 (0xC0 with the top bits, 3) and 0xA9 (0x80 with the
// low six bits, 0x29).
void put(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The base letters of U+00C0 to U+00FF and U+0100 to U+017F, lower case; '*' where a
// character stands for more than one letter or is no letter.
constexpr std::string_view kLatin1 =
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy**aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";
constexpr std::string_view kLatinA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"
    "lllnnnnnnn**oooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// The tables are indexed by code point less the start of their block, so É (U+00C9) reads entry 9,
// an "e". A dropped or doubled letter would shift those after it, and this stops the build
// instead.
static_assert(kLatin1.size() == 0x40 && kLatinA.size() == 0x80);

// The order of the tests matters: a '*' in a table lets the character fall through to the tests
// for letter pairs, such as æ, and failing those to the last branch, which keeps it. × ends up
// there.
void foldOne(std::string& out, char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') {
        out += static_cast<char>(cp - 'A' + 'a');
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp >= 0x300 && cp <= 0x36F) {
        // A combining accent: the letter before it stands alone.
    } else if (cp >= 0xC0 && cp <= 0xFF && kLatin1[cp - 0xC0] != '*') {
        out += kLatin1[cp - 0xC0];
    } else if (cp == 0xC6 || cp == 0xE6) {
        out += "ae";
    } else if (cp == 0xDF) {
        out += "ss";
    } else if (cp == 0xDE || cp == 0xFE) {
        out += "th";
    } else if (cp >= 0x100 && cp <= 0x17F && kLatinA[cp - 0x100] != '*') {
        out += kLatinA[cp - 0x100];
    } else if (cp == 0x152 || cp == 0x153) {
        out += "oe";
    } else if (cp == 0x132 || cp == 0x133) {
        out += "ij";
    } else if (cp >= 0x391 && cp <= 0x3A9) {
        // Has to be tested before the wider Greek range below, which contains these capitals. Σ
        // (U+03A3) becomes U+03C3, the same letter the final sigma is turned into.
        put(out, cp + 0x20);  // Greek capitals
    } else if (cp >= 0x386 && cp <= 0x3CE) {
        // Greek letters with a tonos, and the final sigma.
        switch (cp) {
            case 0x386:
            case 0x3AC:
                put(out, 0x3B1);
                break;
            case 0x388:
            case 0x3AD:
                put(out, 0x3B5);
                break;
            case 0x389:
            case 0x3AE:
                put(out, 0x3B7);
                break;
            case 0x38A:
            case 0x3AF:
            case 0x3CA:
            case 0x390:
                put(out, 0x3B9);
                break;
            case 0x38C:
            case 0x3CC:
                put(out, 0x3BF);
                break;
            case 0x38E:
            case 0x3CD:
            case 0x3CB:
            case 0x3B0:
                put(out, 0x3C5);
                break;
            case 0x38F:
            case 0x3CE:
                put(out, 0x3C9);
                break;
            case 0x3C2:
                put(out, 0x3C3);
                break;
            default:
                // Letters that already are plain and lower case, such as U+03B1, come through here
                // unchanged.
                put(out, cp);
        }
    } else if (cp >= 0x410 && cp <= 0x42F) {
        put(out, cp + 0x20);  // Cyrillic capitals
    } else if (cp >= 0x400 && cp <= 0x40F) {
        // The rest of this row has its small letters 0x50 further on: U+0402 becomes U+0452.
        put(out, cp == 0x401 ? 0x435 : cp + 0x50);  // Ё reads е
    } else if (cp == 0x451) {
        put(out, 0x435);
    } else if (cp >= 0xFF21 && cp <= 0xFF3A) {
        out += static_cast<char>(cp - 0xFF21 + 'a');  // full-width Latin
    } else if (cp >= 0xFF41 && cp <= 0xFF5A) {
        out += static_cast<char>(cp - 0xFF41 + 'a');
    } else {
        put(out, cp);
    }
}

// The log's plain lines (tags removed), as the player reads them.
template <class F>
void eachLine(std::string_view plain, F&& f) {
    // Going on while `start` equals the size covers a last line without a newline; after it
    // `start` is one past the size and the loop ends. Lines left empty by the trimming are not
    // passed on. Each line is a view into `plain`, and `f` has no way to stop the walk early.
    size_t start = 0;
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string_view::npos) end = plain.size();
        std::string_view line = plain.substr(start, end - start);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (!line.empty()) f(line);
        start = end + 1;
    }
}

}  // namespace

// The result may differ in length from the text, so a position found in it does not point to the
// same place in the original. Ä written as one character and as A with a combining accent both
// give "a".
std::string fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t cp = next(text, i);
        // A broken byte stays itself rather than reading as the letter its value names.
        if (i == at + 1 && static_cast<unsigned char>(text[at]) >= 0x80)
            out += text[at];
        else
            foldOne(out, cp);
    }
    return out;
}

int dayOfHeading(std::string_view entry) {
    const size_t at = entry.find("<b>Day: ");
    // The mark must begin within the first 33 bytes, which leaves room for tags before it while
    // the same words further into a long entry make no heading.
    if (at == std::string_view::npos || at > 32) return -1;
    int day = 0;
    size_t i = at + 8;
    if (i >= entry.size() || entry[i] < '0' || entry[i] > '9') return -1;
    // The heading shows the day with thousands separators ("Day: 10,000").
    for (; i < entry.size() && ((entry[i] >= '0' && entry[i] <= '9') || entry[i] == ','); ++i)
        if (entry[i] != ',' && day < 100'000'000) day = day * 10 + (entry[i] - '0');
    // The digits must run straight into the closing tag, or the entry is no heading. The limit of
    // 100,000,000 in the loop keeps `day` at 999,999,999 or less, so it can't overflow; digits
    // beyond that are passed over.
    return entry.compare(i, 4, "</b>") == 0 ? day : -1;
}

std::vector<found> search(const platform::LogBook& log, std::string_view word, size_t limit,
                          size_t* total) {
    std::vector<found> out;
    size_t count = 0;
    const std::string needle = fold(word);
    int day = 0, lastFound = -1;
    if (!needle.empty()) {
        for (size_t e = 0; e < log.size(); ++e) {
            if (int d = dayOfHeading(log[e]); d >= 0) {
                day = d;
                continue;
            }
            if (day == lastFound) continue;
            const std::string plain = platform::StripRichText(log[e]);
            eachLine(plain, [&](std::string_view line) {
                if (day == lastFound || fold(line).find(needle) == std::string::npos) return;
                lastFound = day;
                ++count;
                if (out.size() < limit) out.push_back({day, e, std::string(line)});
            });
        }
    }
    if (total) *total = count;
    return out;
}

std::string escapeMarkdown(std::string_view plain) {
    std::string out;
    out.reserve(plain.size() + plain.size() / 16);
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        bool escape = false;
        switch (c) {
            // Emphasis, code, links, strike-through, a tag, and the escape itself: read as
            // markup wherever they stand.
            case '\\':
            case '`':
            case '*':
            case '_':
            case '[':
            case ']':
            case '<':
            case '~':
                escape = true;
                break;
            // Only an entity ("&amp;", "&#38;") is read as one.
            case '&': {
                size_t j = i + 1;
                if (j < plain.size() && plain[j] == '#') ++j;
                const size_t name = j;
                while (j < plain.size() && j - name < 32 &&
                       std::isalnum(static_cast<unsigned char>(plain[j])))
                    ++j;
                escape = j > name && j < plain.size() && plain[j] == ';';
                break;
            }
            default:
                break;
        }
        if (escape) out += '\\';
        out += c;
    }
    return out;
}

namespace {

// A paragraph's first characters that Markdown would read as a block of its own (a heading,
// a quote, a list item, a rule) are escaped; anywhere else they are plain text ("lower-middle
// class", "Day 12.").
void escapeBlockStart(std::string& paragraph) {
    if (paragraph.empty()) return;
    const char first = paragraph[0];
    if (first == '#' || first == '>' || first == '-' || first == '+' || first == '=') {
        paragraph.insert(0, 1, '\\');
        return;
    }
    size_t digits = 0;
    while (digits < paragraph.size() && digits < 10 &&
           std::isdigit(static_cast<unsigned char>(paragraph[digits])))
        ++digits;
    // "1. " and "1) " begin a numbered list (at most nine digits do).
    if (digits > 0 && digits <= 9 && digits < paragraph.size() &&
        (paragraph[digits] == '.' || paragraph[digits] == ')') &&
        (digits + 1 == paragraph.size() || paragraph[digits + 1] == ' '))
        paragraph.insert(digits, 1, '\\');
}

// Whether a line of an entry ends its sentence: a line break after anything else (the log
// wraps a long line where it fits: "I was enrolled in Drama at \nLakeshore Academy.") is
// within the sentence.
bool endsASentence(std::string_view paragraph) {
    size_t end = paragraph.find_last_not_of(' ');
    if (end == std::string_view::npos) return true;
    // Emphasis and quotes close after the sentence's mark.
    while (end > 0 && (paragraph[end] == '*' || paragraph[end] == '"' || paragraph[end] == '\'' ||
                       paragraph[end] == ')'))
        --end;
    const char c = paragraph[end];
    return c == '.' || c == '!' || c == '?' || c == ':' || c == ';';
}

}  // namespace

std::string toMarkdown(const std::string& name, const platform::LogBook& log) {
    std::string out = "# The life of " + escapeMarkdown(name) + "\n";
    out.reserve(log.size() * 64);
    std::string paragraph;
    bool bold = false;
    auto endParagraph = [&] {
        if (bold) paragraph += "**";
        bold = false;
        // Spaces at either end of a line mean nothing to the reader.
        size_t a = paragraph.find_first_not_of(' ');
        if (a != std::string::npos) {
            size_t b = paragraph.find_last_not_of(' ');
            std::string text = paragraph.substr(a, b - a + 1);
            escapeBlockStart(text);
            out += "\n";
            out += text;
            out += "\n";
        }
        paragraph.clear();
    };
    for (const auto& entry : log) {
        if (int d = dayOfHeading(entry); d >= 0) {
            endParagraph();
            out += "\n## Day " + std::to_string(d) + "\n";
            continue;
        }
        for (const auto& run : platform::ParseRichText(entry)) {
            if (run.lineBreak) {
                if (endsASentence(paragraph)) {
                    endParagraph();
                } else if (!paragraph.empty() && paragraph.back() != ' ') {
                    // One sentence across the break: the break reads as a space.
                    paragraph += ' ';
                }
                continue;
            }
            if (run.style.bold != bold) {
                // Emphasis hugs its words: the closing mark goes before the spaces after them.
                size_t at = paragraph.size();
                if (bold)
                    while (at > 0 && paragraph[at - 1] == ' ') --at;
                paragraph.insert(at, "**");
                bold = run.style.bold;
            }
            std::string_view text = run.text;
            // The spaces the break left at the line's end are the ones between the words.
            if (!paragraph.empty() && paragraph.back() == ' ')
                while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            paragraph += escapeMarkdown(text);
        }
        endParagraph();
    }
    endParagraph();
    return out;
}

namespace {

std::string why(int err) {
    return std::strerror(err);
}

// A name no other file in the folder has: the file's own, then random letters.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string tail = ".";
    for (int i = 0; i < 12; ++i) tail += letters[device() % (sizeof letters - 1)];
    std::filesystem::path part = file;
    part += tail + ".part";
    return part;
}

}  // namespace

bool writeFile(const std::filesystem::path& file, std::string_view text, std::string& error,
               bool replace) {
    const std::string shown = file.string();
    struct stat there {};
    if (::lstat(file.c_str(), &there) == 0) {
        if (S_ISLNK(there.st_mode)) {
            error = "cannot write " + shown + ": it is a link, and only a plain file is replaced";
            return false;
        }
        if (!S_ISREG(there.st_mode)) {
            error = "cannot write " + shown + ": it is not a plain file";
            return false;
        }
        if (!replace) {
            error = "cannot write " + shown +
                    ": the file is there already, and is replaced only "
                    "when asked to";
            return false;
        }
    } else if (errno != ENOENT) {
        error = "cannot write " + shown + ": " + why(errno);
        return false;
    }
    // The text goes to a file of its own, made new (never one that was there, never through a
    // link), then takes the file's name whole.
    std::filesystem::path part;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 16; ++tries) {
        part = temporaryBeside(file);
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + shown + ": " + why(errno);
        return false;
    }
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(part.c_str());
        error = "cannot write " + shown + ": " + why(err);
        return false;
    };
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail(errno);
    if (replace) {
        if (::rename(part.c_str(), file.c_str()) != 0) return fail(errno);
        return true;
    }
    // A new name only: a file that turned up meanwhile is left as it is.
    if (::link(part.c_str(), file.c_str()) == 0) {
        ::unlink(part.c_str());
        return true;
    }
    if (errno == EEXIST) {
        const int err = errno;
        ::unlink(part.c_str());
        error = "cannot write " + shown + ": " + why(err);
        return false;
    }
    // A file system without links: the name was free a moment ago.
    if (::lstat(file.c_str(), &there) == 0) return fail(EEXIST);
    if (::rename(part.c_str(), file.c_str()) != 0) return fail(errno);
    return true;
}

}  // namespace life
