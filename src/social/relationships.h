// The steady partner: a random partner met while single, dates, arguments, both kinds of
// break-up, the exes they leave behind and the exes list. The day press clears the argument
// candidates' flag and the new-life reset empties them. What a date and an argument do, and
// when the partner leaves, is decided in partnerRules.h.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "state/candidates.h"
#include "state/player.h"
#include "state/tables.h"

class events;
class infoPopUP;
class personality;
class UIController;
namespace ui {
class ListPanel;
}

// The partner's candidate record: one shape for every kind of person (male and female are
// the rows' boyfriend and girlfriend columns).
using relationshipArgumentList = candidates::candidate;

// The Love screen's parts the partner's rules show and hide, and the exes list, made by the
// social builder and kept here. The controller's RelationshipsPanel,
// currentRelationshipPanel, relationshipButtonActivate, singleButtonActivate and exesPanel
// are the same objects.
struct loveScreens {
    platform::GameObject* loveScreen = nullptr;
    platform::GameObject* partnerPanel = nullptr;
    platform::GameObject* partnerButton = nullptr;  // stands while there is a partner
    platform::GameObject* singleButton = nullptr;   // stands while single
    ui::ListPanel* exesList = nullptr;
};

class relationships : public platform::Behaviour {
public:
    ::names* names = nullptr;
    ::lastnames* lastnames = nullptr;
    ::player* player = nullptr;
    ::personality* personality = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    UIController* uiController = nullptr;
    ::arguments* arguments = nullptr;
    platform::Random* random = nullptr;
    loveScreens screens;
    // The exes list's entry template: a fresh entry carrying its exesNameButton.
    std::function<std::unique_ptr<platform::GameObject>()> exButton;

    int taken = 0;
    int boyfriend = 0;
    int girlfriend = 0;
    int listGenerated = 0;
    int index = 0;
    int exindex = 0;
    std::string relationshipLastName;
    std::string relationshipName;
    std::string gender;
    float relationshipMeter = 0;
    std::string argumentName;
    std::string outcome;
    std::string textToDisplay;
    std::vector<::relationshipArgumentList> relationshipArgumentList;

    // Copies of the character's standing; nothing reads them.
    float houseIncomeCash = 0, health = 0, happiness = 0, appearance = 0, Intelligence = 0,
          socialLife = 0;

    void getRelationships();
    void GoOnADate();
    void Argue();
    void startArgument();
    void BreakUp();
    void BreakUpNotMyDecision();
    void singleButtonClick();
    void onExesButtonClicked();
    // A continued life: every saved ex gets its entry again (the entries of an earlier run of
    // the scene are gone, whatever the saved flags say).
    void restoreExes();
    const ::relationshipArgumentList& pickArgumentRandomly();
    const ::relationshipArgumentList& chosenArgument() const;

    // Records the partner of now as an ex (also used by a hook-up, which has its own fields).
    void recordEx(const std::string& name, const std::string& exGender, float exRelationship,
                  int age, const std::string& howItEnded = "");

    // Dating an ex again, and asking for money, are not offered: both do nothing.
    void askMoney() {}
    void dateEx() {}
    void PlayerRelationships();

    // Counts the relationships that have ended: an argument started before the count moved
    // belongs to a partner who is gone and is dropped.
    int endedRelationships() const { return ended_; }

private:
    platform::Routine delayedArgue(int relationshipAtPress, bool rebuilt);
    void startArgument(int relationshipAtPress, bool rebuilt);
    void recordPartnerAsEx(const char* howItEnded);
    void freeDatedClassmate();
    void relationshipOver();
    void addExEntry(::exList& ex);
    // "boyfriend"/"girlfriend" for the partner of now; false for any other gender text.
    bool partnerWord(std::string& word) const;
    int randomIndex_ = 0;
    int ended_ = 0;
};
