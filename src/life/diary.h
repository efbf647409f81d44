// The diary's rules: the life log read as days, a search that finds a word whatever its case
// or accents, in any script, and the whole life as a Markdown file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogBook.h"

namespace life {

// `text` for matching: letters lower-cased and stripped of their accents (Latin, Greek,
// Cyrillic; "Ä", "ä" and "a" all read "a", "ß" reads "ss"), combining marks dropped; every
// other character (Chinese, Arabic, ...) as it is.
std::string fold(std::string_view text);

// The day number of a log entry that begins a day ("Day: 12"), or -1.
int dayOfHeading(std::string_view entry);

struct found {
    int day = 0;
    size_t entry = 0;  // the log entry holding the first match of the day
    std::string line;  // that line, without its tags
};
// The days whose entries hold `word` (folded both sides), each once, with its first matching
// line, oldest first; at most `limit` of them. `total`, when given, counts them all.
std::vector<found> search(const platform::LogBook& log, std::string_view word,
                          size_t limit = SIZE_MAX, size_t* total = nullptr);

// The life as Markdown: a title with the name, then a section a day ("## Day 12") with that
// day's sentences as paragraphs (a line break inside a sentence reads as a space); bold turns
// into **emphasis**, colours and sizes are dropped, and only what Markdown would read as
// markup is escaped (an emphasis mark, a tag, an entity, a list's or a heading's mark at a
// paragraph's start), so a name shows exactly as typed and "lower-middle-class." stays so.
std::string toMarkdown(const std::string& name, const platform::LogBook& log);
// Markdown text for a plain text within a line: the characters read as markup wherever they
// stand escaped.
std::string escapeMarkdown(std::string_view plain);

// Writes `text` to `file` whole, through a file made new beside it under a random name (never
// through a link) and then given the file's name. A file already there is replaced only with
// `replace`, and only a plain file (never a link, a device or a folder); each refusal says why.
bool writeFile(const std::filesystem::path& file, std::string_view text, std::string& error,
               bool replace = false);

}  // namespace life
