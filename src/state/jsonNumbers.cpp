/*
 * Narrows a JSON number to int or float when it is in range and gives nullopt otherwise, leaving
 * the message to the caller.
 */
#include "state/jsonNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace jsonNumbers {

std::optional<int> whole(const nlohmann::json& v) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer is true for it too: 18446744073709551615 read
    // as int64_t would become -1 and pass.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 5.0 gives 5, 5.5 nothing; casting an out-of-range double would be undefined.
        if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<float> real(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace jsonNumbers
