#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/NumberChars.h"

namespace platform::fmt {

namespace {

constexpr int kSignificantDigits = 7;
// Rounded decimal exponents outside [kLowestPlain, kHighestPlain] take the "E+XX" form.
constexpr int kHighestPlain = 14;
constexpr int kLowestPlain = -5;

// NaN and the infinities read as the words a player would recognise, not "nan" or "inf".
bool NonFinite(double v, std::string& out) {
    if (std::isnan(v)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out = v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace

std::string Int(long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string General(float v) {
    std::string out;
    if (NonFinite(v, out)) return out;
    if (v == 0) return "0";

    // The exact binary value rounded once to 7 significant digits: "-d.dddddde+XX".
    const std::string chars = scientificChars(v, kSignificantDigits - 1);
    std::string_view sci(chars);
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (negative) out += '-';
    if (exponent > kHighestPlain || exponent < kLowestPlain) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string Grouped(double v) {
    std::string out;
    if (NonFinite(v, out)) return out;
    const double whole = std::round(v);  // halves away from zero, as "#,#" does
    if (whole == 0) return "0";

    // Exact digits even past the range of long long: a double tops out near 1.8e308.
    const std::string digits = fixedChars(std::fabs(whole), 0);

    if (whole < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double below = std::floor(v);
    // Exact: a double with a fraction has fewer than 53 integer bits, so nothing is lost.
    const double fraction = v - below;
    double r;
    if (fraction < 0.5)
        r = below;
    else if (fraction > 0.5)
        r = below + 1;
    else
        r = std::fmod(below, 2) == 0 ? below : below + 1;
    return r == 0 ? std::copysign(0.0, v) : r;
}

}  // namespace platform::fmt
