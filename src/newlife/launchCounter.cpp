#include "newlife/launchCounter.h"

#include "platform/DebugLog.h"

void launchCounter::Awake() {
    launchCount = prefs ? prefs->getInt("TimesLaunched", 0) : 0;
}

void launchCounter::Start() {
    // The counter only follows the saves; a missing or garbled one must never hide a life
    // that is there, so the button is usable exactly when a readable life is stored.
    if (savedLifeReadable) return;
    if (continueGameButton) continueGameButton->interactable = false;
}

void launchCounter::updateCounter() {
    launchCount = launchCount + 2;
    std::string error;
    if (prefs && !prefs->setInt("TimesLaunched", launchCount, error))
        platform::DebugLog::LogWarning("The launch counter could not be written: " + error);
}
