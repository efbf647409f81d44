// What the player is told about saving, as a listener of events::onSaveResult: the pop-up
// when saving starts to fail, the "Not saved" marker on the status while it goes on failing,
// the quit question that then asks to quit without saving, and the notice of a save file
// written anew; and, in a game that only looks at a life another game holds, that it is
// read-only (no failure: no marker). The main scene adds it with the widgets it shows these on.
#pragma once

#include "day/events.h"
#include "platform/Widgets.h"

class infoPopUP;

struct saveMessages {
    infoPopUP* infoPopUp = nullptr;
    // Shown on the status area while saves fail.
    platform::GameObject* saveMarker = nullptr;
    // The quit question's text, which asks to quit without saving while saves fail.
    platform::Text* quitQuestion = nullptr;

    void operator()(const events::saveOutcome& outcome) const;
};
