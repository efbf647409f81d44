// Decimal digits of a floating-point number, rounded once from its exact binary value. The
// standard's floating-point std::to_chars does it where the library has it; elsewhere (the
// browser build's library) the C library's printf does, which rounds the same way.
#pragma once

#include <string>

namespace platform {

// "-d.ddde+XX": `decimals` digits after the point, an exponent of at least two digits.
std::string scientificChars(double v, int decimals);
// "-ddd.dd": `decimals` digits after the point.
std::string fixedChars(double v, int decimals);

// The printf forms, built everywhere so that the desktop's tests hold them to std::to_chars.
std::string printfScientificChars(double v, int decimals);
std::string printfFixedChars(double v, int decimals);

}  // namespace platform
