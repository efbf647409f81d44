#include "ui/ScreenContext.h"

#include "platform/Widgets.h"

namespace ui {

bool ScreenContext::wire(std::string_view name, std::function<void()> onClick) const {
    platform::GameObject* o = root.FindIncludingInactive(name);
    auto* b = o ? o->GetComponent<platform::Button>() : nullptr;
    if (!b) return false;
    b->RemoveAllListeners();
    b->AddListener(std::move(onClick));
    return true;
}

}  // namespace ui
