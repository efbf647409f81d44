// The one way the social actions read the interaction tables: copy the rows meant for a
// kind of person into a candidate list of one's own, then draw a position of that list,
// drawing again until the row suits the person's gender.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace candidates {

// Empties `out`, then copies, in table order, every row `keep` accepts, made by `make`.
template <class Row, class Candidate, class Keep, class Make>
void rebuild(std::vector<Candidate>& out, const std::vector<Row>& rows, Keep keep, Make make) {
    out.clear();
    for (const Row& row : rows)
        if (keep(row)) out.push_back(make(row));
}

// Whether a row with these gender columns may be used with a person of `gender`. Only
// "Male" and "Female" are known; any other text fits no row.
inline bool fitsGender(const std::string& gender, int male, int female) {
    if (gender == "Male") return male == 1;
    if (gender == "Female") return female == 1;
    return false;
}

// Draws a position of `list` into `position` (0 to size - 1), again and again until `fits`
// accepts the candidate there. Returns false, drawing nothing, when no candidate fits: the
// caller says so instead of waiting for a draw that can never come.
template <class Candidate, class Fits>
bool drawFitting(const std::vector<Candidate>& list, platform::Random& random, int& position,
                 Fits fits) {
    if (std::none_of(list.begin(), list.end(), fits)) return false;
    const int n = static_cast<int>(list.size());
    do {
        position = random.Range(0, n);
    } while (!fits(list[static_cast<size_t>(position)]));
    return true;
}

}  // namespace candidates
