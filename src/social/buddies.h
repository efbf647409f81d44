// The character's buddies: made once per life, their number growing with popularity, listed
// in the buddies panel, and the three things to do with the one whose entry is open: hang
// out, argue, ask out. A buddy who says yes leaves the list and becomes the steady partner.
// How many, what an action does and what a buddy answers is decided in buddyRules.h.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/candidates.h"
#include "state/player.h"
#include "state/tables.h"

class events;
class infoPopUP;
class personality;
class UIController;
class relationships;
namespace ui {
class ListPanel;
}

// The buddies' candidate records: one shape for every kind of person.
using buddyArgumentList = candidates::candidate;
using buddyHangOutList = candidates::candidate;

// The buddies' screens, made by the social builder and kept here: the list, the open
// buddy's detail panel (the controller's buddiesDetailedPanel and
// buddyNameDetailedButtonText are the same panel and label), the Love screen a yes leads
// back to, and the open buddy's entry.
struct buddyScreens {
    ui::ListPanel* list = nullptr;
    platform::GameObject* panel = nullptr;
    platform::Text* name = nullptr;
    platform::Text* line = nullptr;          // gender and age
    platform::ProgressBar* meter = nullptr;  // the controller's shared bar while it is open
    platform::GameObject* loveScreen = nullptr;
    // The list entry of the buddy whose detail panel is open. Buddies keep their own: the
    // job offers' entry to remove is another list's business. Cleared once it is destroyed.
    platform::GameObject* buddyButtonToBeDestroyed = nullptr;
};

class buddies : public platform::Behaviour {
public:
    ::names* names = nullptr;
    ::player* player = nullptr;
    ::lastnames* lastnames = nullptr;
    ::hangOut* hangOut = nullptr;
    UIController* uIController = nullptr;
    ::arguments* arguments = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUp = nullptr;
    // Wiring beyond the rules' fields: the partner's qualities, the draws, and the screens.
    ::personality* personality = nullptr;
    platform::Random* random = nullptr;
    // The entry template: a fresh entry object carrying its buddyNameButton, handed these
    // buddies and the controller.
    std::function<std::unique_ptr<platform::GameObject>()> buddyButton;
    buddyScreens screens;

    float playerLife = 0;
    int buddycount = 0;
    int hasBuddy = 0;
    int buddyAges = 0;
    int index = 0;
    int listGenerated = 0;
    int hangOutListGenerated = 0;
    int indexFromController = 0;
    int RandomIndex = 0;
    int buddyMale = 0;
    int buddyFemale = 0;
    int BuddyRandomDate = 0, hoursInADay = 0, hoursRemaining = 0;
    std::string buddyNames;
    std::string buddyGender;
    std::string argumentName;
    std::string outcome;
    std::string HangOutName;
    std::string HangOutcomeName;
    std::string textToDisplay;
    std::vector<::buddyArgumentList> buddyArgumentLists;
    std::vector<::buddyHangOutList> buddyHangOutLists;

    void getBuddy();
    void generateBuddyButtons();
    void BuddyArgument();
    void BuddyhangOut();
    void onBuddyDateButtonClick();

    const ::buddyArgumentList& pickArgumentRandomly();
    const ::buddyArgumentList& chosenArgument() const;
    const ::buddyHangOutList& pickHangOutRandomly();
    const ::buddyHangOutList& chosenHangOut() const;

    // Every entry's meter and the open buddy's bar, as the record has them now.
    void showMeters();

    // Whether the buddies are being made or listed right now.
    bool generating() const { return generating_; }

private:
    platform::Routine allBuddies();
    platform::Routine generate();
    ::buddyList* openBuddy();
    // A yes: the buddy becomes the partner and leaves the list.
    void saidYes(const ::buddyList& b);
    void makeEntry(const ::buddyList& b);
    bool generating_ = false;
};
