// The launch counter behind the continue button. The counter grows by two whenever a life
// is first saved. The continue button is usable exactly when a readable life is stored,
// whatever the counter says: a lost or hand-edited preference never hides a saved life.
#pragma once

#include "platform/Behaviour.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"

class launchCounter : public platform::Behaviour {
public:
    platform::Button* continueGameButton = nullptr;
    int launchCount = 0;

    platform::PreferenceStore* prefs = nullptr;
    // Whether a readable saved life exists; decided by the title screen when it is built.
    bool savedLifeReadable = false;

    void Awake() override;
    void Start() override;
    void updateCounter();
};
