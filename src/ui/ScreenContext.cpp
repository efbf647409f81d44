/*
 * Gives a named button of the scene a new click action, and throws or logs a warning when there is
 * none, as `strictWiring` says.
 */
#include "ui/ScreenContext.h"

#include <stdexcept>
#include <string>

#include "platform/DebugLog.h"
#include "platform/Widgets.h"

namespace ui {

#ifdef NDEBUG
bool strictWiring = false;
#else
bool strictWiring = true;
#endif

void ScreenContext::wire(std::string_view name, std::function<void()> onClick) const {
    platform::GameObject* o = root.FindIncludingInactive(name);
    // An object of that name without a Button counts as not found.
    auto* b = o ? o->GetComponent<platform::Button>() : nullptr;
    if (!b) {
        const std::string what = "no button named \"" + std::string(name) + "\" to wire";
        if (strictWiring) throw std::logic_error(what);
        platform::DebugLog::LogWarning(what);
        return;
    }
    b->RemoveAllListeners();
    b->AddListener(std::move(onClick));
}

}  // namespace ui
