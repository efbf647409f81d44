#include "mainscreen/infoPopUP.h"

#include "platform/Engine.h"
#include "platform/text/UiQuery.h"

namespace {
void setShown(platform::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void infoPopUP::popUp(std::string name) {
    interruptNotice();
    if (infoPopUp) infoPopUp->SetActive(true);
    TextToDisplay = std::move(name);
    if (popUpText) popUpText->setText(TextToDisplay);
}

void infoPopUP::headerTextpopUp(std::string name) {
    interruptNotice();
    if (headerObject) headerObject->SetActive(true);
    headerTextDisplay = std::move(name);
    if (headerText) headerText->setText(headerTextDisplay);
}

void infoPopUP::additionalTextPopUp(std::string name) {
    interruptNotice();
    if (additionalTextObject) additionalTextObject->SetActive(true);
    additionalTextToDisplay = std::move(name);
    if (additionalText) additionalText->setText(additionalTextToDisplay);
}

void infoPopUP::closePopUp() {
    setShown(infoPopUp, false);
    setShown(headerObject, false);
    setShown(additionalTextObject, false);
    noticeShown_.reset();
    if (std::optional<popUpMessage> next = queue_.next()) showNotice(std::move(*next));
}

// Only the main panel counts: a header or additional text opened alone does not make this true.
bool infoPopUP::isShown() const {
    return infoPopUp && infoPopUp->activeInHierarchy();
}

// ---- our notices ---------------------------------------------------------------------------

void infoPopUP::notice(popUpMessage message) {
    if (isShown())
        queue_.wait(std::move(message));
    else
        showNotice(std::move(message));
}

void infoPopUP::showNotice(popUpMessage message) {
    // Only its own parts: no header or stat changes of what was shown before.
    setShown(headerObject, false);
    setShown(additionalTextObject, false);
    if (message.header) headerTextpopUp(*message.header);
    if (message.additional) additionalTextPopUp(*message.additional);
    popUp(message.body.value_or(""));
    noticeShown_ = std::move(message);
}

void infoPopUP::interruptNotice() {
    if (!noticeShown_) return;
    // The game's message takes the pop-up as it always does; the notice comes back after it,
    // and leaves none of its parts under it.
    queue_.comeBackFirst(std::move(*noticeShown_));
    noticeShown_.reset();
    setShown(headerObject, false);
    setShown(additionalTextObject, false);
}

// ---- the toast -----------------------------------------------------------------------------

void infoPopUP::toast(std::string text) {
    queue_.toast(std::move(text), kToastSeconds);
}

void infoPopUP::dropToasts() {
    queue_.dropToasts();
    setShown(toastObject, false);
}

void infoPopUP::Update() {
    if (!toastObject) return;
    // A toast waits under the pop-up or a screen (one reached on the work screen shows on the
    // way back), and its seconds count only while it is seen.
    const bool seen =
        !isShown() && (!seenWhenUncovered || !platform::coveredBy(engine(), *seenWhenUncovered));
    if (seen) queue_.toastSeen(engine().clock().deltaTime());
    const std::string* shown = seen ? queue_.toastShown() : nullptr;
    if (shown && toastText && toastText->text() != *shown) toastText->setText(*shown);
    setShown(toastObject, shown != nullptr);
    // The window sleeps when nothing is due: the toast's passing is due.
    if (shown) engine().wakeBy(engine().clock().now() + queue_.toastSecondsLeft());
}
