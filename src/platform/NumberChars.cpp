/*
 * Turns a double into decimal text through one of two helpers, std::to_chars or snprintf, the
 * compiler's feature macro choosing for scientificChars() and fixedChars() while the printf pair
 * is built either way.
 */
#include "platform/NumberChars.h"

#include <charconv>
#include <cstdio>

namespace platform {

namespace {
// Enough for every finite double in either form (the largest is 309 digits long).
constexpr size_t kLongest = 400;

std::string printed(double v, const char* format, int decimals) {
    char buf[kLongest];
    // The `*` in the format takes its precision from `decimals`, so that int has to come before
    // the double: 1234.5 with "%.*e" and 2 gives 1.23e+03.
    int n = std::snprintf(buf, sizeof buf, format, decimals, v);
    return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

#if defined(__cpp_lib_to_chars)
std::string converted(double v, std::chars_format form, int decimals) {
    char buf[kLongest];
    auto res = std::to_chars(buf, buf + sizeof buf, v, form, decimals);
    // std::to_chars writes no terminating zero, so the text's end is known only from res.ptr.
    return std::string(buf, res.ptr);
}
#endif
}  // namespace

std::string printfScientificChars(double v, int decimals) {
    return printed(v, "%.*e", decimals);
}

std::string printfFixedChars(double v, int decimals) {
    return printed(v, "%.*f", decimals);
}

std::string scientificChars(double v, int decimals) {
#if defined(__cpp_lib_to_chars)
    return converted(v, std::chars_format::scientific, decimals);
#else
    return printfScientificChars(v, decimals);
#endif
}

std::string fixedChars(double v, int decimals) {
#if defined(__cpp_lib_to_chars)
    return converted(v, std::chars_format::fixed, decimals);
#else
    return printfFixedChars(v, decimals);
#endif
}

}  // namespace platform
