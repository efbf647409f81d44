// The two gender texts the game knows, "Male" and "Female", and what a pair of them comes to
// when one asks the other out. Classmates and buddies answer alike; each keeps its own
// answers for what comes first (a partner already, the meter, a past).
#pragma once

#include <optional>
#include <string>

namespace genders {

// The other of the two known texts; nothing for any other text.
inline std::optional<std::string> other(const std::string& gender) {
    if (gender == "Male") return "Female";
    if (gender == "Female") return "Male";
    return std::nullopt;
}

// What someone of gender `them` says to being asked out by the character of `me`, once
// nothing else stands in the way: yes to the other gender, "straight" to one's own, nothing
// when either text is neither. `answer` is the asker's own answers, each with `yes`,
// `straightShe` (both female), `straightHe` (both male) and `none`.
template <class answer>
answer askedOutBy(const std::string& them, const std::string& me) {
    if (other(me) == them) return answer::yes;
    if (them == "Female" && me == "Female") return answer::straightShe;
    if (them == "Male" && me == "Male") return answer::straightHe;
    return answer::none;
}

}  // namespace genders
