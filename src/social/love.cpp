/*
 * Runs the dating app: it draws a stranger, shows them on a card and acts on the player's choice.
 * onDatingAppButtonClick asks openingTheApp whether a card is due, then pickDateGender draws the
 * details and generateProfile builds the card. The stranger lives in the date fields, not in the
 * card, so the date and hook-up handlers can still use them after removeCard. A date goes to the
 * controller as a partner, a hook-up to relationships as an ex.
 */
#include "social/love.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/Format.h"
#include "social/datingAppRules.h"
#include "social/partnerRules.h"
#include "social/relationships.h"
#include "ui/Ui.h"

// ---- the card ---------------------------------------------------------------------------------

void dateProfile::SetName(const std::string& name) {
    dateName = name;
    if (dateNameText) dateNameText->setText(name);
}

void dateProfile::SetDescription(const std::string& description) {
    profileDescription = description;
    if (profileDescriptionText) profileDescriptionText->setText(description);
}

void dateProfile::setAppearance(float value) {
    dateAppearance = value;
    if (appearanceText) appearanceText->setText(platform::fmt::General(value));
}

// Builds the card with empty texts and returns it to the caller, who owns it. The dateProfile
// component borrows pointers to labels on the card, so they last only as long as the card does.
std::unique_ptr<platform::GameObject> dateProfile::make() {
    using platform::HAlign;
    auto card = std::make_unique<platform::GameObject>("dateProfile");
    auto& p = card->AddComponent<platform::Panel>(ui::palette::paper, false);
    p.cornerRadius = 16;
    p.borderColor = ui::palette::line;
    card->stretch();
    auto& name =
        ui::label(*card, "dateNameText", "", ui::type::title, ui::palette::ink, HAlign::Center);
    name.bold = true;
    ui::placeTopLeft(name.gameObject(), 16, 24, 420, 60);
    auto& caption = ui::label(*card, "appearanceCaption", "Appearance", ui::type::small,
                              ui::palette::muted, HAlign::Center);
    ui::placeTopLeft(caption.gameObject(), 16, 100, 420, 24);
    auto& looks = ui::label(*card, "appearanceText", "", ui::type::heading, ui::palette::accent,
                            HAlign::Center);
    looks.bold = true;
    ui::placeTopLeft(looks.gameObject(), 16, 126, 420, 40);
    auto& about = ui::label(*card, "profileDescriptionText", "", ui::type::body, ui::palette::ink,
                            HAlign::Center, platform::VAlign::Top);
    ui::placeTopLeft(about.gameObject(), 16, 188, 420, 100);
    auto& d = card->AddComponent<dateProfile>();
    d.dateNameText = &name;
    d.appearanceText = &looks;
    d.profileDescriptionText = &about;
    return card;
}

// ---- the app ----------------------------------------------------------------------------------

void love::onDatingAppButtonClick() {
    const social::appOpening opening =
        social::openingTheApp(player->taken, player->gender, names->all_names);
    switch (opening.answer) {
        case social::appAnswer::doubleDate:
            eventsScript->LogStringWithReturn("I tried to double date.");
            infoPopUP->popUp("You cannot double date.");
            break;
        case social::appAnswer::nobody:
            infoPopUP->popUp("Nobody on the app today.");
            break;
        case social::appAnswer::card:
            // Draws until the gender fits. This ends because the answer card is given only when
            // the name table holds someone of the wanted gender. pickDateGender then takes the
            // first name through ChooseName without a PickRandomly of its own, so it must follow
            // directly.
            do {
                dateGender = names->PickRandomly().Gender;
            } while (dateGender != opening.wanted);
            pickDateGender();
            break;
        case social::appAnswer::noCard:
            break;
    }
    eventsScript->DisplayLoggedText();
}

void love::pickDateGender() {
    dateName = names->ChooseName().Name;
    dateLastName = lastnames->PickRandomly().Name;
    // Upper bounds are excluded: the age is 18 to 21 and the appearance 5 to 99.
    dateAge = random->Range(18, 22);
    appearance = static_cast<float>(random->Range(5, 100));
    if (datingAppPopUp) datingAppPopUp->SetActive(true);
    generateProfile();
}

void love::generateProfile() {
    // One card at a time, however the last meeting ended.
    removeCard();
    auto card = dateProfile::make();
    auto* d = card->GetComponent<dateProfile>();
    d->SetName(dateName + ", " + platform::fmt::Int(dateAge));
    d->setAppearance(appearance);
    d->SetDescription("impressive description here");
    // With no holder the new card is freed on return, and profileToBeDeleted stays null from
    // removeCard.
    if (!cardHolder) return;
    // The holder takes ownership; the pointer kept here is only for removing the card later.
    profileToBeDeleted = &cardHolder->Adopt(std::move(card));
    profileToBeDeleted->stretch();
}

void love::removeCard() {
    if (profileToBeDeleted) profileToBeDeleted->Destroy();
    // Cleared so that a second call, as when leave follows an answered card, does nothing.
    profileToBeDeleted = nullptr;
}

// Goes through the whole opening again, so the partner check is repeated before another stranger
// is drawn.
void love::onNoClick() {
    removeCard();
    onDatingAppButtonClick();
}

void love::onDateButtonClick() {
    const std::string sentence = "I started dating " + dateName + " " + dateLastName + ".";
    eventsScript->LogStringWithReturn(sentence);
    eventsScript->DisplayLoggedText();
    infoPopUP->popUp(sentence);
    removeCard();
    if (datingAppPopUp) datingAppPopUp->SetActive(false);
    // Starts the relationship at 40 to 79. The values below are matched by position: name, gender,
    // age, meter.
    relationshipMeter = static_cast<float>(random->Range(40, 80));
    // The gender and the age the card showed.
    uIController->startDating(
        {dateName + " " + dateLastName, dateGender, dateAge, relationshipMeter});
}

// The sentence uses the first name alone, while the ex is recorded under the full name with a
// meter of 10 to 89.
void love::onHookupButtonClick() {
    const std::string sentence = "I had a one night stand with " + dateName + ".";
    eventsScript->LogStringWithReturn(sentence);
    eventsScript->DisplayLoggedText();
    infoPopUP->popUp(sentence);
    removeCard();
    if (datingAppPopUp) datingAppPopUp->SetActive(false);
    // One night, then an ex: the character stays single.
    relationships->recordEx(dateName + " " + dateLastName, dateGender,
                            static_cast<float>(random->Range(10, 90)), dateAge, social::kHookUp);
}

void love::tryDatingApp() {
    eventsScript->LogStringWithReturn("I tried a dating app.");
    eventsScript->DisplayLoggedText();
}

// Closes the app without an answer: no partner, no ex and no log entry.
void love::leave() {
    removeCard();
    if (datingAppPopUp) datingAppPopUp->SetActive(false);
}
