// What an activity's screen builder gets from the main scene: where to put its screens, the
// records and tables of the run, and the main screen's own behaviours. Each builder makes its
// own panels and behaviours (on `manager`, the "UI Manager" object), registers its steps with
// the day cycle (`day`) and its forwarders with the controller, and claims its menu button
// with `wire`.
#pragma once

#include <functional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Random.h"

struct Content;
struct player;
class events;
class UIController;
class infoPopUP;
class personality;

namespace ui {

// A `wire` that finds no button is a mistake in a builder: with this set (debug builds, and
// the tests) it throws, naming the button; otherwise it is logged as a warning.
extern bool strictWiring;

struct ScreenContext {
    platform::GameObject& root;     // the scene: screens go here, drawn over the main screen
    platform::GameObject& manager;  // "UI Manager": behaviours go here
    ::player& player;
    Content& content;
    platform::Random& random;

    ::events& day;
    UIController& controller;
    infoPopUP& popUp;
    ::personality& personality;

    // Points the button named `name` (anywhere in the scene, shown or not) at `onClick`,
    // replacing what it did before.
    void wire(std::string_view name, std::function<void()> onClick) const;
};

}  // namespace ui
