// The character's classmates: made once per life while the list panel fills (one every
// 0.01 s, input blocked meanwhile), listed as entries, and the three actions on the one the
// player opened: argue, hang out, ask out. Arguments and hang-outs draw from the shared
// interaction tables, keeping the rows marked for classmates that suit the classmate's
// gender. A classmate who says yes becomes the steady partner. What an action does and what
// a classmate answers is decided in classmateRules.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/candidates.h"
#include "state/player.h"
#include "state/tables.h"
#include "ui/ListPanel.h"

class UIController;
class buddies;
class events;
class infoPopUP;
class personality;
class classmateNameButton;

// The classmates' candidate records: one shape for every kind of person.
using classmatesArgumentList = candidates::candidate;
using classmateHangOutList = candidates::candidate;

// The classmate's detail panel, made by the college's builder and kept here: an entry opens
// it on its classmate, and every showing of the figures puts the open classmate's meter on
// it. The controller's classmatesPanelDetailed and classmateNameDetailedButtonText are the
// same panel and label.
struct classmatePanel {
    platform::GameObject* panel = nullptr;
    platform::Text* name = nullptr;
    platform::Text* line = nullptr;          // gender and age
    platform::ProgressBar* meter = nullptr;  // the controller's shared bar while it is open
};

class classmates : public platform::Behaviour {
public:
    ::names* names = nullptr;
    ::player* player = nullptr;
    ::lastnames* lastnames = nullptr;
    ::arguments* arguments = nullptr;
    ::hangOut* hangOut = nullptr;
    UIController* uIController = nullptr;
    ::buddies* buddies = nullptr;
    ::events* events = nullptr;
    infoPopUP* infoPopUp = nullptr;
    int alreadyGenerated = 0;
    int classmateCount = 0;
    int index = 0;  // the next classmate's id
    int listGenerated = 0;
    int indexFromController = 0;
    int RandomIndex = 0;
    int classmateMale = 0;
    int classmateFemale = 0;
    int hangOutListGenerated = 0;
    float classmateRelationship = 0;
    std::string classmatesname, classmateAge, classmateGender;
    std::string argumentName, outcome;
    std::string HangOutName, HangOutcomeName;
    std::string textToDisplay;
    platform::GameObject* collegeLifePanel = nullptr;
    platform::GameObject* nonClickableBackground = nullptr;
    platform::GameObject* classMatesPanel = nullptr;
    platform::GameObject* backButton = nullptr;
    // The entry template: a fresh entry object carrying its classmateNameButton, handed these
    // classmates and the controller.
    std::function<std::unique_ptr<platform::GameObject>()> classmatesButton;
    // A hang-out with a classmate took place (not refused): the goal counts who is known.
    std::vector<std::function<void(const ::classmatesList&)>> onHangOut;
    // The list's own container (entries never go by tag into whichever grid is shown).
    ui::ListPanel* GridWithOurElements = nullptr;
    std::vector<::classmatesArgumentList> classmatesArgumentLists;
    std::vector<::classmateHangOutList> classmateHangOutLists;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;
    ::personality* personality = nullptr;  // a partner's qualities when a classmate says yes
    classmatePanel detail;

    void getClassmates();
    platform::Routine allClassmates();

    void ClassmateArgument();
    void GenderArgue();
    void argue();
    const ::classmatesArgumentList& chosenArgument() const;

    void ClassmateHangOut();
    void GenderHangOut();
    void letsHangOut();
    const ::classmateHangOutList& chosenHangOut() const;

    void onClassmateDateButtonClick();

    // A continued life: an entry for every saved classmate, once.
    void restoreList();
    // Every entry's meter and the open classmate's bar, as the record has them now.
    void showMeters();

private:
    ::classmatesList* selected();
    bool filling_ = false;
    void addEntry(const ::classmatesList& c);
};
