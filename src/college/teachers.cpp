/*
 * Fills the list of teachers and plays out arguments with them. The player's record is the lasting
 * store: getTeacher starts allTeachers, which writes each new teacher there and adds an entry, and
 * restoreList rebuilds the entries from it. TeacherArgument draws a row, then argue applies it to
 * the record whose index was put in indexFromController. The draw is kept as RandomIndex, so
 * chosenArgument reads the same row until the next draw.
 */
#include "college/teachers.h"

#include <algorithm>

#include "college/teacherRules.h"
#include "college/teachernameButton.h"
#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "state/candidates.h"

namespace fmt = platform::fmt;

void teachers::getTeacher() {
    teachersGenerated = player->teachersGenerated;
    if (teachersGenerated == 0) {
        teachersCount = random->Range(5, 15);
        StartCoroutine(allTeachers());
        // Set at once, while the coroutine is still filling, so that another press does not start
        // a second fill.
        player->teachersGenerated = 1;
    }
    // Makes the next argument rebuild its candidates.
    listGenerated = 0;
}

void teachers::hideBackground() {
    // Shows the cover (the name is the rules'): nothing in the list is pressed while it fills.
    if (GridWithOurElements) GridWithOurElements->beginFill();
}

platform::Routine teachers::allTeachers() {
    hideBackground();
    // The bound is included: a draw of 5 makes 6 teachers.
    for (int i = 0; i <= teachersCount; ++i) {
        co_await platform::WaitForSeconds{0.01f};
        const std::string first = names->PickRandomly().GetName();
        teacherName = first + " " + lastnames->PickRandomly().Name;
        teacherGender = names->ChooseName().GetGender();
        ::teachersList t;
        t.teachereName = teacherName;
        t.teacherGender = teacherGender;
        t.teacherRelationship = static_cast<float>(random->Range(30, 80));
        t.teacherAge = random->Range(28, 60);
        // The id stays with the teacher; the entry, the controller and argue() find the record by
        // it rather than by position.
        t.index = index++;
        player->teachersList.push_back(t);
        addEntry(t);
    }
    if (GridWithOurElements) GridWithOurElements->endFill();
}

void teachers::addEntry(const ::teachersList& t) {
    auto object = teacherButton();
    auto* entry = object->GetComponent<teachernameButton>();
    entry->SetName(t.teachereName);
    entry->SetGender(t.teacherGender);
    entry->SetAge(t.teacherAge);
    entry->teacherRelationship = fmt::General(t.teacherRelationship);
    entry->index = t.index;
    object->name = "teachernameButton" + fmt::Int(t.index);
    GridWithOurElements->add(std::move(object));
}

void teachers::restoreList() {
    // Emptied first, so no teacher is listed twice.
    GridWithOurElements->clear();
    for (const auto& t : player->teachersList) {
        addEntry(t);
        // Ids stay unique after a continue: with 0 to 7 saved, the next is 8.
        index = std::max(index, t.index + 1);
    }
}

void teachers::TeacherArgument() {
    if (listGenerated == 0) {
        candidates::rebuildFor(teacherArgumentLists, arguments->m_Items, candidates::teacher);
        listGenerated += 1;
    }
    // Checked at start-up: the argument table has rows for teachers. Should it have none,
    // the press says so instead of drawing from nothing.
    if (teacherArgumentLists.empty()) {
        infoPopUp->popUp("There is nothing to argue about with your professor today.");
        return;
    }
    pickArgumentRandomly();
    argumentName = chosenArgument().name;
    outcome = chosenArgument().outcome;
    argue();
}

void teachers::argue() {
    for (auto& t : player->teachersList) {
        if (t.index != indexFromController) continue;
        const college::teacherArgument argument =
            college::arguingWithTeacher(t.teacherRelationship, chosenArgument().relationship);
        // Stored even without a reaction, so a meter of 12 becomes 15.
        t.teacherRelationship = argument.meter;
        platform::DebugLog::Log(fmt::General(t.teacherRelationship));
        // Past caring, the professor does not react at all: nothing is shown or logged.
        if (!argument.reacts) continue;
        textToDisplay = "\n <b>" + t.teachereName + " (Professor): </b> \n " + argumentName +
                        " \n " + t.teachereName + " " + outcome + "\n";
        events->LogStringWithReturn(textToDisplay);
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Oops");
        events->DisplayLoggedText();
    }
}

const candidates::candidate& teachers::pickArgumentRandomly() {
    // Needs a filled list, which TeacherArgument checks; an index beyond it makes at() throw in
    // chosenArgument.
    RandomIndex = random->Range(0, static_cast<int>(teacherArgumentLists.size()));
    return chosenArgument();
}

const candidates::candidate& teachers::chosenArgument() const {
    return teacherArgumentLists.at(static_cast<size_t>(RandomIndex));
}
