// Whether the texts of a drawn screen fit the boxes they are given, measured with the fonts in
// use (the window's real ones once a frame has been drawn).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/text/UiQuery.h"

// Checks that every shown text fits its box; returns how many it met.
inline int everyShownTextFits(platform::GameObject& root) {
    int checked = 0;
    std::vector<platform::GameObject*> stack{&root};
    while (!stack.empty()) {
        platform::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        for (auto& c : o->children()) stack.push_back(c.get());
        auto* t = o->GetComponent<platform::Text>();
        if (!t || platform::plainText(t->text()).empty()) continue;
        if (o->rect.world.w <= 0.5f || o->rect.world.h <= 0.5f) continue;  // scaled away
        const platform::TextBlock& b = t->layout(o->rect.local.w);
        EXPECT_LE(b.width, o->rect.local.w + 0.5f) << o->name << ": \"" << t->text() << "\"";
        EXPECT_LE(b.height, o->rect.local.h + 0.5f) << o->name << ": \"" << t->text() << "\"";
        ++checked;
    }
    return checked;
}
