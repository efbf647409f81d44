// The dating app: one profile card at a time of a stranger of the other gender, to pass on,
// to date (the stranger becomes the steady partner) or to hook up with (one night, then an
// ex). No hours and no statistics change here.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class events;
class infoPopUP;
class personality;
class UIController;
class relationships;

// The profile card.
class dateProfile : public platform::Behaviour {
public:
    platform::Text* dateNameText = nullptr;
    platform::Text* appearanceText = nullptr;
    platform::Text* profileDescriptionText = nullptr;
    std::string dateName;
    std::string profileDescription;
    float dateAppearance = 0;

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void setAppearance(float appearance);

    // The card template.
    static std::unique_ptr<platform::GameObject> make();
};

class love : public platform::Behaviour {
public:
    platform::GameObject* datingAppPopUp = nullptr;
    ::names* names = nullptr;
    ::lastnames* lastnames = nullptr;
    ::player* player = nullptr;
    ::relationships* relationships = nullptr;
    platform::GameObject* profileToBeDeleted = nullptr;
    ::personality* personality = nullptr;
    UIController* uIController = nullptr;
    ::events* eventsScript = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    // Wiring beyond the rules' fields: the draws and the card's container (tagged "date").
    platform::Random* random = nullptr;
    platform::GameObject* cardHolder = nullptr;

    std::string dateName;
    std::string dateLastName;
    int dateAge = 0;
    float appearance = 0;
    std::string profileDescription;
    float relationshipMeter = 0;
    std::string dateGender;

    void onDatingAppButtonClick();
    void tryDatingApp();
    void onNoClick();
    void onDateButtonClick();
    void onHookupButtonClick();
    void pickDateGender();
    void generateProfile();
    // Leaving the app without a choice: the card goes with the meeting.
    void leave();

private:
    void removeCard();
};
