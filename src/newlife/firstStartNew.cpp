#include "newlife/firstStartNew.h"

#include "newlife/firstStartUIController.h"
#include "platform/Engine.h"

namespace {
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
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
