// Where a line of text may break and where a letter as it is read (a grapheme: a base and its
// marks, an emoji sequence, a flag) ends, by Unicode's rules, with ICU's break iterators. The
// layout breaks lines only where these allow, a word too long for its line is cut between
// graphemes, and a name too long for its field or its place loses whole graphemes: no
// front end ever splits a letter made of several code points.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::breaks {

// Splits a run of text (no line break in it) into the pieces a line may not break inside:
// each ends at a break opportunity and keeps its trailing blanks. `out` is reused.
void pieces(std::string_view s, std::vector<std::string_view>& out);
// The same, always asking the library (pieces() answers plain words itself, the same way).
void piecesByRules(std::string_view s, std::vector<std::string_view>& out);

// Whether ICU's rules are there (else lines break after blanks and cuts fall between code
// points): the browser build reads them from the files it carries.
bool haveRules();

// The byte just past the grapheme that starts at byte `i` (s.size() at the end).
size_t graphemeEnd(std::string_view s, size_t i);
// The longest start of `s` of at most `maxBytes` bytes that ends between graphemes.
size_t graphemeCut(std::string_view s, size_t maxBytes);
// How many graphemes `s` holds: its letters as a reader counts them.
size_t graphemeCount(std::string_view s);
// The start of the last grapheme of `s` (0 for an empty one).
size_t lastGraphemeStart(std::string_view s);

}  // namespace platform::breaks
