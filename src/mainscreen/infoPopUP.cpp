#include "mainscreen/infoPopUP.h"

#include "platform/Engine.h"
#include "platform/text/UiQuery.h"

namespace {
void setShown(platform::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void infoPopUP::popUp(std::string name) {
    compose(popUpQueue::part::body, std::move(name));
}

void infoPopUP::headerTextpopUp(std::string name) {
    compose(popUpQueue::part::header, std::move(name));
}

void infoPopUP::additionalTextPopUp(std::string name) {
    compose(popUpQueue::part::additional, std::move(name));
}

void infoPopUP::compose(popUpQueue::part which, std::string text) {
    // Outside a scene (a behaviour tested on its own) every call is of one turn.
    const uint64_t turn = gameObject().engine() ? engine().turn() : 0;
    queue_.compose(turn, which, std::move(text));
    // A part of the message on screen shows at once; a message behind it waits.
    if (queue_.size() == 1) showFront();
}

void infoPopUP::closePopUp() {
    queue_.close();
    showFront();
}

bool infoPopUP::isShown() const {
    return infoPopUp && infoPopUp->activeInHierarchy();
}

void infoPopUP::showFront() {
    const popUpMessage* m = queue_.shown();
    setShown(infoPopUp, m != nullptr);
    setShown(headerObject, m && m->header);
    setShown(additionalTextObject, m && m->additional);
    if (!m) return;
    TextToDisplay = m->body.value_or("");
    headerTextDisplay = m->header.value_or("");
    additionalTextToDisplay = m->additional.value_or("");
    if (popUpText) popUpText->setText(TextToDisplay);
    if (headerText && m->header) headerText->setText(headerTextDisplay);
    if (additionalText && m->additional) additionalText->setText(additionalTextToDisplay);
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
    // A toast waits under a pop-up or a screen (one reached on the work screen shows on the
    // way back), and its seconds count only while it is seen.
    const bool seen = !seenWhenUncovered || !platform::coveredBy(engine(), *seenWhenUncovered);
    if (seen) queue_.toastSeen(engine().clock().deltaTime());
    const std::string* shown = seen ? queue_.toastShown() : nullptr;
    if (shown && toastText && toastText->text() != *shown) toastText->setText(*shown);
    setShown(toastObject, shown != nullptr);
}
