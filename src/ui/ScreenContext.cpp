/*
 * Finds objects and their parts by name for the screen builders. Wiring and both claims go through
 * one template, so a missing object and a missing part end alike: an exception under strict
 * wiring, otherwise a warning and null. Callers of the claims must be ready for that null; wiring
 * then leaves everything as it was.
 */
#include "ui/ScreenContext.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/DebugLog.h"
#include "platform/Widgets.h"

namespace ui {

#ifdef NDEBUG
bool strictWiring = false;
#else
bool strictWiring = true;
#endif

namespace {
template <class Part>
Part* claimed(platform::GameObject& root, std::string_view name, const char* what,
              const char* purpose) {
    platform::GameObject* o = root.FindIncludingInactive(name);
    Part* part = nullptr;
    // The object itself is what a GameObject claim wants, so GetComponent is compiled just for
    // real parts.
    if constexpr (std::is_same_v<Part, platform::GameObject>)
        part = o;
    else
        part = o ? o->GetComponent<Part>() : nullptr;
    if (part) return part;
    const std::string why =
        std::string("no ") + what + " named \"" + std::string(name) + "\" " + purpose;
    if (strictWiring) throw std::logic_error(why);
    platform::DebugLog::LogWarning(why);
    return nullptr;
}
}  // namespace

void wire(platform::GameObject& root, std::string_view name, std::function<void()> onClick) {
    auto* b = claimed<platform::Button>(root, name, "button", "to wire");
    if (!b) return;
    b->RemoveAllListeners();
    b->AddListener(std::move(onClick));
}

platform::GameObject* claim(platform::GameObject& root, std::string_view name) {
    return claimed<platform::GameObject>(root, name, "object", "to claim");
}

platform::Text* claimText(platform::GameObject& root, std::string_view name) {
    return claimed<platform::Text>(root, name, "label", "to fill");
}

}  // namespace ui
