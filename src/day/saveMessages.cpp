/*
 * Turns the outcome of one save into what the screen shows, taking the look-only case first, then
 * success, then failure. It keeps no state of its own: failedBefore, filled in by events, tells a
 * change from a repeat, while the marker and the quit question hold their last setting between
 * calls. A widget left null is skipped.
 */
#include "day/saveMessages.h"

#include "mainscreen/infoPopUP.h"
#include "platform/StorageSync.h"

namespace {
constexpr const char* kDiskAdvice =
    "Free some disk space or let the game write to its save folder. Each new day tries again; "
    "until one succeeds, quitting loses the days since the last save.";
constexpr const char* kBrowserAdvice =
    "Let this browser keep the site's data: free some space, or play outside a private window. "
    "Each new day tries again; until one succeeds, closing the page loses the days since the "
    "last save.";
}  // namespace

void saveMessages::operator()(const events::saveOutcome& outcome) const {
    if (outcome.lookOnly) {
        // Nothing failed: the player chose to look at a life another game plays. Said once.
        if (quitQuestion) quitQuestion->setText(events::quitLookOnlyText());
        // For a look-only outcome failedBefore means reportLookOnly has told this before, not that
        // a save failed.
        if (!outcome.failedBefore && infoPopUp) {
            infoPopUp->notice({.header = "Read-only",
                               .body = std::string(events::lookOnlyText()) + ".",
                               .additional = platform::kInBrowser
                                                 ? "Play on in the other tab to keep your days."
                                                 : "Play on in the other game to keep your days."});
        }
        // saved is false here too, so going on would raise the failure marker.
        return;
    }
    if (outcome.saved) {
        // Only a success that follows a failure has something to undo.
        if (outcome.failedBefore) {
            if (saveMarker) saveMarker->SetActive(false);
            if (quitQuestion) quitQuestion->setText(events::kQuitQuestion);
        }
        if (!outcome.notice.empty() && infoPopUp) {
            infoPopUp->notice(
                {.header = "Save file replaced", .body = outcome.notice, .additional = {}});
        }
        return;
    }
    // Three failures in a row set the marker and question three times but pop up once.
    if (saveMarker) saveMarker->SetActive(true);
    if (quitQuestion)
        quitQuestion->setText(std::string(events::kQuitUnsaved) +
                              "\nYour latest days are not saved.");
    // Said once, when saving starts to fail; the marker stays while it goes on failing.
    if (!outcome.failedBefore && infoPopUp) {
        infoPopUp->notice({.header = "Not saved",
                           .body = "Your life could not be saved:\n" + outcome.error,
                           .additional = platform::kInBrowser ? kBrowserAdvice : kDiskAdvice});
    }
}
