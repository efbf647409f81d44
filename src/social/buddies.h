// The character's buddies: made once per life, their number growing with popularity, listed
// in the buddies panel, and the three things to do with the one whose entry is open: hang
// out, argue, ask out. A buddy who says yes leaves the list and becomes the steady partner.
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

class buddies : public platform::Behaviour {
public:
    // The social life up to which a life makes few buddies, then some; above, many.
    static constexpr float kFewBuddiesUpTo = 40;
    static constexpr float kSomeBuddiesUpTo = 70;
    static constexpr float kManyBuddiesUpTo = 100;
    // An argument never leaves less buddiness than this; a hang-out never more than the cap.
    static constexpr float kLowestBuddiness = 1;
    static constexpr float kBuddinessCap = 99;
    // A buddy says no to a date below this buddiness.
    static constexpr float kAskOutAtLeast = 40;

    ::names* names = nullptr;
    ::player* player = nullptr;
    ::lastnames* lastnames = nullptr;
    ::hangOut* hangOut = nullptr;
    UIController* uIController = nullptr;
    ::arguments* arguments = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUp = nullptr;
    // Wiring beyond the rules' fields: the partner's qualities, the draws, and the list.
    ::personality* personality = nullptr;
    platform::Random* random = nullptr;
    ui::ListPanel* buddyListPanel = nullptr;
    // The entry template: a fresh entry object carrying its buddyNameButton.
    std::function<std::unique_ptr<platform::GameObject>()> buddyButton;
    platform::Text* buddyDetailedText = nullptr;  // gender and age in the detail panel
    // The detail panel's meter: the controller's shared bar while a buddy is open.
    platform::ProgressBar* detailMeter = nullptr;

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

    // The list entry of the buddy whose detail panel is open. Buddies keep their own: the
    // job offers' entry to remove is another list's business. Cleared once it is destroyed.
    platform::GameObject* buddyButtonToBeDestroyed = nullptr;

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
    void makeEntry(const ::buddyList& b);
    bool generating_ = false;
};
