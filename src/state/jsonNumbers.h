// Reading numbers out of JSON the same way everywhere in state/: the saved player and the
// content tables. A whole-number field takes any integer that fits, and also a float that
// is whole (5.0), because hand-edited and tool-written files say 5.0 as often as 5.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace jsonNumbers {

// The value as an int when it is a number with no fraction that fits in 32 bits.
std::optional<int> whole(const nlohmann::json& v);
// The value as a float when it is a number within float range (booleans are not numbers).
std::optional<float> real(const nlohmann::json& v);

}  // namespace jsonNumbers
