#include "newlife/firstStartNew.h"

#include <string_view>

#include "newlife/firstStartUIController.h"
#include "platform/Engine.h"

namespace {
// What a name may not start or end with: blanks, and the characters that draw nothing
// (zero-width spaces and joiners, the byte-order mark, word joiner, invisible operators) or
// only steer the writing direction (marks, embeddings, overrides, isolates). A name of
// nothing else is as blank as one of spaces.
constexpr std::string_view kInvisible[] = {
    " ",      "\t",     "\r",     "\n",     "\v",     "\f",
    "\u200B", "\u200C", "\u200D", "\u200E", "\u200F",            // zero width, LRM, RLM
    "\u202A", "\u202B", "\u202C", "\u202D", "\u202E",            // embeddings, overrides
    "\u2060", "\u2061", "\u2062", "\u2063", "\u2064",            // joiner, invisible ops
    "\u2066", "\u2067", "\u2068", "\u2069", "\u061C", "\uFEFF",  // isolates, ALM, BOM
};

std::string trimmed(std::string_view s) {
    auto strip = [&](bool front) {
        for (std::string_view c : kInvisible) {
            if (front ? s.starts_with(c) : s.ends_with(c)) {
                front ? s.remove_prefix(c.size()) : s.remove_suffix(c.size());
                return true;
            }
        }
        return false;
    };
    while (strip(true)) {
    }
    while (strip(false)) {
    }
    return std::string(s);
}
}  // namespace

void firstStartNew::Awake() {
    if (versionText)
        versionText->setText("<b>Campus Days</b>\n<size=20>version " CAMPUS_VERSION "</size>");
    // The form opens with the field's starting gender shown as chosen.
    updateGender(gender == "Female" ? 1 : 0);
    if (startButton) startButton->interactable = false;
}

void firstStartNew::Update() {
    if (!nameInputField || !lastNameInputField || !startButton) return;
    if (!nameInputField->text().empty()) {
        if (!lastNameInputField->text().empty()) startButton->interactable = true;
    } else {
        startButton->interactable = false;
    }
}

void firstStartNew::updateGender(int genderInt) {
    if (genderInt == 0) {
        gender = "Male";
        if (femaleButton) femaleButton->interactable = true;
        if (maleButton) maleButton->interactable = false;
    } else if (genderInt == 1) {
        gender = "Female";
        if (femaleButton) femaleButton->interactable = false;
        if (maleButton) maleButton->interactable = true;
    }
}

void firstStartNew::PickRandomly() {
    if (nameInputField) nameInputField->setText(names->PickRandomly().Name);
    if (lastNameInputField) lastNameInputField->setText(lastNames->PickRandomly().Name);
    const std::string& g = names->ChooseName().GetGender();
    if (g == "Male")
        updateGender(0);
    else if (g == "Female")
        updateGender(1);
}

void firstStartNew::startGame() {
    storeGameInfo->firstStart = true;
    player->gender = gender;
    firstName = trimmed(nameInputField ? nameInputField->text() : "");
    lastName = trimmed(lastNameInputField ? lastNameInputField->text() : "");
    player->name = firstName;
    player->secondName = lastName;
    if (firstStartUIController) firstStartUIController->cancelNamePopUP();
    StartCoroutine(loadMainSoon());
}

platform::Routine firstStartNew::loadMainSoon() {
    co_await platform::WaitForSeconds{0.15f};
    engine().LoadScene("Wendlor 1");
}

void firstStartNew::continueGame() {
    storeGameInfo->firstStart = false;
    engine().LoadScene("Wendlor 1");
}
