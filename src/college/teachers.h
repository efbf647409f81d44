// The character's teachers: made once per life while the list panel fills (one every
// 0.01 s, input blocked meanwhile), listed as entries, and the argument with the one the
// player opened, drawn from the argument rows marked for teachers. A teacher whose meter
// has sunk to 15 no longer reacts (teacherRules.h).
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

class events;
class infoPopUP;

// The teachers' candidate record: one shape for every kind of person.
using teacherArgumentList = candidates::candidate;

// The teacher's detail panel, made by the college's builder and kept here: an entry opens it
// on its teacher. The controller's teachersPanelDetailed and teacherNameDetailedButtonText
// are the same panel and label.
struct teacherPanel {
    platform::GameObject* panel = nullptr;
    platform::Text* name = nullptr;
    platform::Text* line = nullptr;  // gender and age
};

class teachers : public platform::Behaviour {
public:
    ::names* names = nullptr;
    ::player* player = nullptr;
    ::lastnames* lastnames = nullptr;
    infoPopUP* infoPopUp = nullptr;
    ::events* events = nullptr;
    int teachersGenerated = 0;
    int teachersCount = 0;
    int index = 0;  // the next teacher's id
    int RandomIndex = 0;
    int indexFromController = 0;
    int listGenerated = 0;
    std::string teacherName, teacherAge, teacherGender;
    std::string argumentName, outcome;
    std::string textToDisplay;
    // The entry template: a fresh entry object carrying its teachernameButton, handed these
    // teachers and the controller.
    std::function<std::unique_ptr<platform::GameObject>()> teacherButton;
    // The list's own container (entries never go by tag into whichever grid is shown).
    ui::ListPanel* GridWithOurElements = nullptr;
    platform::GameObject* nonClickableBG = nullptr;
    ::arguments* arguments = nullptr;
    std::vector<::teacherArgumentList> teacherArgumentLists;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;
    teacherPanel detail;

    void getTeacher();
    platform::Routine allTeachers();
    void TeacherArgument();
    void argue();
    const ::teacherArgumentList& pickArgumentRandomly();
    const ::teacherArgumentList& chosenArgument() const;
    void hideBackground();

    // A continued life: an entry for every saved teacher, once.
    void restoreList();

private:
    void addEntry(const ::teachersList& t);
};
