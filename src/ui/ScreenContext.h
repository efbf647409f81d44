// What an activity's screen builder gets from the main scene: where to put its screens, the
// records and tables of the run, and the behaviours of the main screen it works with. Each
// builder makes its own panels and behaviours (on `manager`, the "UI Manager" object), points
// the controller and the day cycle at them, and wires its activity button with `wire`.
#pragma once

#include <functional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"

struct Content;
struct player;
struct storeGameInfo;
class events;
class UIController;
class infoPopUP;
class personality;
class collegeLife;
class relationships;
class self;
class drivingLicense;

namespace ui {

struct ScreenContext {
    platform::GameObject& root;     // the scene: screens go here, drawn over the main screen
    platform::GameObject& manager;  // "UI Manager": behaviours go here
    ::player& player;
    ::storeGameInfo& storeGameInfo;
    Content& content;
    platform::Random& random;
    platform::SaveStore* saves;

    ::events& day;
    UIController& controller;
    infoPopUP& popUp;
    ::personality& personality;
    ::collegeLife& college;
    ::relationships& relationships;
    ::self& self;
    ::drivingLicense& drivingLicense;

    // Points the button named `name` (anywhere in the scene, shown or not) at `onClick`,
    // replacing what it did before. Returns false when the scene has no such button.
    bool wire(std::string_view name, std::function<void()> onClick) const;
};

}  // namespace ui
