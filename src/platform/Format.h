// The number forms the game writes into its texts, kept in one place so every sentence, label
// and pop-up reads its numbers the same way: ints in plain decimal, floats in the general form,
// money in "#,#", and the one rounding the rules want with ties to the even neighbour.
#pragma once

#include <string>

namespace platform::fmt {

// Plain decimal, no grouping: -1234567 -> "-1234567".
std::string Int(long long v);

// The general float form: at most 7 significant digits (rounded from the float's exact
// value), no trailing zeros, no grouping, no exponent for the magnitudes a life meets.
// The form "d.ddddddE+XX" is kept for values whose rounded decimal exponent is 15 or more
// (1e15 -> "1E+15") or -6 or less (below 1e-5: 9e-6 -> "9E-06"; 1e-5 itself -> "0.00001").
// Negative zero prints "0": a stat change of "-0" would only puzzle the player.
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string General(float v);

// The "#,#" form: rounded to a whole number with halves away from zero, thousands grouped
// with commas; a value that rounds to 0 writes "0" (never "-0", never an empty amount that
// would read "$." in a sentence). 999.5 -> "1,000", 0.4 -> "0".
// NaN and infinities write "NaN", "Infinity", "-Infinity".
std::string Grouped(double v);

// Nearest whole number, an exact half going to the even neighbour: 45.5 -> 46, 46.5 -> 46.
// Independent of the floating-point rounding mode. NaN and infinities come back unchanged.
double RoundHalfEven(double v);

}  // namespace platform::fmt
