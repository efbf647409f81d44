#include "newlife/launchCounter.h"

#include "platform/DebugLog.h"

void launchCounter::Awake() {
    launchCount = prefs ? prefs->getInt("TimesLaunched", 0) : 0;
}

void launchCounter::Start() {
    // Past the threshold the button keeps its authored state.
    if (launchCount > 1 && savedLifeReadable) return;
    if (continueGameButton) continueGameButton->interactable = false;
}

void launchCounter::updateCounter() {
    launchCount = launchCount + 2;
    std::string error;
    if (prefs && !prefs->setInt("TimesLaunched", launchCount, error))
        platform::DebugLog::LogWarning("The launch counter could not be written: " + error);
}
