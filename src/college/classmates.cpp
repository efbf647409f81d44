/*
 * Fills the player's list of classmates over time, shows it as entries, and carries out an
 * argument, a hang-out or an invitation with the selected one. The records live in
 * player->classmatesList; entries and the detail panel hold copies matched by id, whose meters
 * showMeters refreshes. Arguments and hang-outs take the same path: build the candidate rows on
 * first use, draw one for the classmate's gender, let the rules work out the new meter, then write
 * it back, log it and pop it up. Saved classmates have to be restored before an unfinished fill
 * resumes, because new ids continue from index.
 */
#include "college/classmates.h"

#include <algorithm>
#include <unordered_map>

#include "college/classmateNameButton.h"
#include "college/classmateRules.h"
#include "day/events.h"
#include "day/statRules.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "state/candidates.h"
#include "ui/ListPanel.h"

namespace fmt = platform::fmt;

// ---- the list ------------------------------------------------------------------------------

void classmates::getClassmates() {
    if (classMatesPanel) classMatesPanel->SetActive(true);
    if (collegeLifePanel) collegeLifePanel->SetActive(false);
    alreadyGenerated = player->alreadyGenerated;
    // The panels are switched either way; a finished list or a fill still running needs no new
    // start.
    if (alreadyGenerated != 0 || filling_) return;
    // The list is marked as made only once it is whole. A fill cut short (the game closed
    // while it ran) left part of it in the save: the next opening completes it to the
    // number drawn then.
    if (player->classmatesList.empty() || player->classmateCount <= 0) {
        // The loop in allClassmates includes classmateCount itself, so the saved number is one
        // higher: a draw of 20 makes 21 classmates and saves 21.
        classmateCount = random->Range(20, 100);
        player->classmateCount = classmateCount + 1;
    } else {
        // Undoes that step: 21 saved gives 20 again, the last position the loop has to reach.
        classmateCount = player->classmateCount - 1;
    }
    // Raised before the coroutine starts, so that opening the panel again while it waits does not
    // start a second fill on the same list.
    filling_ = true;
    StartCoroutine(allClassmates());
    // Hidden while the fill runs; allClassmates brings it back and lifts the blocking background
    // at its end.
    if (backButton) backButton->SetActive(false);
    if (nonClickableBackground) nonClickableBackground->SetActive(true);
}

// Adds one classmate per turn to the record and the grid together, with no wait between the two.
// Starting at the list's size makes a resumed fill add just what is missing: with 8 of 21 saved, i
// runs from 8 to 20 and adds 13.
platform::Routine classmates::allClassmates() {
    for (int i = static_cast<int>(player->classmatesList.size()); i <= classmateCount; ++i) {
        co_await platform::WaitForSeconds{0.01f};
        const std::string first = names->PickRandomly().GetName();
        classmatesname = first + " " + lastnames->PickRandomly().Name;
        classmateGender = names->ChooseName().GetGender();
        ::classmatesList c;
        c.classmateName = classmatesname;
        c.classmateGender = classmateGender;
        // The id links the record to its entry and to the selection, so it has to be unique within
        // the list. When a fill resumes, restoreList must already have moved index past the saved
        // ids.
        c.index = index++;
        c.classmateRelationship = static_cast<float>(random->Range(30, 80));
        c.classmateAge = random->Range(18, 21);
        player->classmatesList.push_back(c);
        addEntry(c);
    }
    player->alreadyGenerated = 1;
    filling_ = false;
    if (backButton) backButton->SetActive(true);
    if (nonClickableBackground) nonClickableBackground->SetActive(false);
    // Makes the next argument build its candidate rows afresh.
    listGenerated = 0;
}

// Copies one record into a new entry. Later changes of the meter reach the entry through
// showMeters; the name, gender and age are set just this once.
void classmates::addEntry(const ::classmatesList& c) {
    auto object = classmatesButton();
    auto* entry = object->GetComponent<classmateNameButton>();
    entry->SetName(c.classmateName);
    entry->SetGender(c.classmateGender);
    entry->SetAge(c.classmateAge);
    entry->setRelationship(c.classmateRelationship);
    entry->index = c.index;
    object->name = "classmateNameButton" + fmt::Int(c.index);
    // Comes last because the move gives the object, and the entry inside it, to the grid.
    GridWithOurElements->add(std::move(object));
}

// Rebuilds the grid from the record. Clearing it first keeps a repeated call from listing a
// classmate twice.
void classmates::restoreList() {
    GridWithOurElements->clear();
    for (const auto& c : player->classmatesList) {
        addEntry(c);
        // Leaves index one past the highest saved id: ids 0, 1 and 7 leave it at 8.
        index = std::max(index, c.index + 1);
    }
}

// Brings the meters on screen in line with the record, and does the work only when the grid
// reports them stale.
void classmates::showMeters() {
    if (!GridWithOurElements || !player) return;
    // The open classmate's index is the starting value, so opening another classmate alters the
    // figure even when no meter has moved.
    uint64_t figures = uIController ? static_cast<uint64_t>(uIController->classmateIndex) : 0;
    for (const auto& c : player->classmatesList)
        figures = ui::mixFigure(figures, c.index, c.classmateRelationship);
    if (!GridWithOurElements->metersStale(figures)) return;
    std::unordered_map<int, float> meters;
    // Keyed by id, so that each entry finds its meter without a search through the whole list.
    for (const auto& c : player->classmatesList) meters[c.index] = c.classmateRelationship;
    for (const auto& object : GridWithOurElements->grid->children()) {
        auto* entry = object->GetComponent<classmateNameButton>();
        if (!entry) continue;
        auto found = meters.find(entry->index);
        if (found != meters.end()) entry->setRelationship(found->second);
    }
    // The detail panel's bar is separate from the entry's, so it needs its own update.
    if (detail.meter && uIController) {
        auto open = meters.find(uIController->classmateIndex);
        if (open != meters.end()) detail.meter->currentPercent = open->second;
    }
}

::classmatesList* classmates::selected() {
    // The pointer leads into the player's own list: a meter written through it changes the record
    // itself, not a copy. The result is null when no record has the selected id, and the callers
    // have to allow for that.
    for (auto& c : player->classmatesList)
        if (c.index == indexFromController) return &c;
    return nullptr;
}

// ---- arguing -------------------------------------------------------------------------------

void classmates::ClassmateArgument() {
    // The rows are built on the first argument and reused until listGenerated goes back to 0, as
    // it does at the end of a fill.
    if (listGenerated == 0) {
        candidates::rebuildFor(classmatesArgumentLists, arguments->m_Items, candidates::classmate);
        listGenerated += 1;
    }
    GenderArgue();
}

void classmates::GenderArgue() {
    ::classmatesList* c = selected();
    if (!c) return;
    // The callback copies the row's texts into the fields before it calls argue, which reads
    // argumentName from there and fetches the change through RandomIndex. A false result means
    // that no row was applied, so the player gets a message instead.
    const bool drawn =
        candidates::drawAndApply(classmatesArgumentLists, *random, RandomIndex, c->classmateGender,
                                 [&](const candidates::candidate& row) {
                                     argumentName = row.name;
                                     outcome = row.outcome;
                                     classmateMale = row.male;
                                     classmateFemale = row.female;
                                     argue();
                                 });
    if (!drawn)
        infoPopUp->popUp("There is nothing to argue about with " + c->classmateName + " today.");
}

void classmates::argue() {
    ::classmatesList* c = selected();
    if (!c) return;
    // In this field classmateRelationship is the drawn row's change, not a meter; the classmate's
    // meter is the field of the same name in the record.
    classmateRelationship = chosenArgument().relationship;
    const college::classmateMeeting argument =
        college::arguingWithClassmate(c->classmateRelationship, classmateRelationship);
    c->classmateRelationship = argument.meter;
    platform::DebugLog::Log(fmt::General(c->classmateRelationship));
    const std::string prefix = c->classmateGender == "Male" ? "<b>" : "\n <b>";
    textToDisplay = prefix + c->classmateName + " (Classmate): </b> \n " + argumentName;
    platform::DebugLog::Log(textToDisplay);
    events->LogStringWithReturn(textToDisplay);
    infoPopUp->popUp(textToDisplay);
    // The -5 is fixed text, while the amount applied below comes from the rule. A change to one
    // needs the same change to the other.
    infoPopUp->additionalTextPopUp("\n\nHappiness: -5\nRelationship: " +
                                   fmt::General(classmateRelationship));
    events->updateHappiness(argument.happiness);
    events->DisplayLoggedText();
}

// Valid only after a draw, and only until the next one, because arguments and hang-outs share
// RandomIndex. An index outside the rows makes at() throw.
const candidates::candidate& classmates::chosenArgument() const {
    return classmatesArgumentLists.at(static_cast<size_t>(RandomIndex));
}

// ---- hanging out ---------------------------------------------------------------------------

void classmates::ClassmateHangOut() {
    // Checked before a row is drawn, so that without time left the classmate's meter stays as it
    // was.
    if (!stats::anHourLeft(player->hoursLeft)) {
        events->notEnoughTime();
        return;
    }
    if (hangOutListGenerated == 0) {
        candidates::rebuildFor(classmateHangOutLists, hangOut->m_Items, candidates::classmate);
        hangOutListGenerated += 1;
    }
    GenderHangOut();
}

void classmates::GenderHangOut() {
    ::classmatesList* c = selected();
    if (!c) return;
    // Works as in GenderArgue, with the hang-out rows and fields; letsHangOut runs inside the
    // draw, while RandomIndex still points at this row.
    const bool drawn =
        candidates::drawAndApply(classmateHangOutLists, *random, RandomIndex, c->classmateGender,
                                 [&](const candidates::candidate& row) {
                                     HangOutName = row.name;
                                     HangOutcomeName = row.outcome;
                                     classmateMale = row.male;
                                     classmateFemale = row.female;
                                     letsHangOut();
                                 });
    if (!drawn) infoPopUp->popUp(c->classmateName + " has no time to hang out today.");
}

void classmates::letsHangOut() {
    ::classmatesList* c = selected();
    if (!c) return;
    classmateRelationship = chosenHangOut().relationship;
    // This local result hides the member hangOut, the interaction table, for the rest of the
    // method.
    const college::classmateMeeting hangOut =
        college::hangingOutWithClassmate(c->classmateRelationship, classmateRelationship);
    // Written for a refusal too, since the rule then returns the floor as the new meter.
    c->classmateRelationship = hangOut.meter;
    std::string sentence;
    if (hangOut.refused) {
        sentence = "Your classmate " + c->classmateName + " does not want to hang out with you.";
    } else {
        sentence = HangOutName + HangOutcomeName;
        platform::DebugLog::Log(sentence);
        // Listeners are told after the new meter is in the record, so they see the updated
        // classmate. A refusal does not reach them.
        for (const auto& told : onHangOut) told(*c);
    }
    textToDisplay = sentence;
    events->LogStringWithReturn(textToDisplay);
    events->DisplayLoggedText();
    infoPopUp->popUp(textToDisplay);
    platform::DebugLog::Log(fmt::General(c->classmateRelationship));
    // The rule returns the hours as a negative number, -3 for a refusal as well, so they are
    // passed on as they stand.
    events->updateHoursLeft(hangOut.hours);
    if (uIController) uIController->updateUIValues();
}

const candidates::candidate& classmates::chosenHangOut() const {
    return classmateHangOutLists.at(static_cast<size_t>(RandomIndex));
}

// ---- asking out ----------------------------------------------------------------------------

void classmates::onClassmateDateButtonClick() {
    ::classmatesList* c = selected();
    // c may be null here. The rule then answers doubleDate or none, and neither case reads c; the
    // cases that do read it follow from a record that exists.
    switch (college::askingClassmateOut(player->taken, player->gender, c)) {
        case college::classmateAnswer::doubleDate:
            events->noDoubleDate();
            break;
        case college::classmateAnswer::rejected:
            textToDisplay = "\n <b>" + c->classmateName +
                            " (Classmate):</b>\n I asked my classmate out, they rejected me.";
            events->LogStringWithReturn(textToDisplay);
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Classmate");
            break;
        case college::classmateAnswer::datedBefore:
            infoPopUp->popUp("You have already dated your classmate " + c->classmateName +
                             " in the past.");
            break;
        case college::classmateAnswer::yes:
            // The partner is made from the classmate's current values, including the meter as it
            // stands, so the relationship starts at the level already reached.
            uIController->startDating({.name = c->classmateName,
                                       .gender = c->classmateGender,
                                       .age = c->classmateAge,
                                       .meter = c->classmateRelationship,
                                       .bareCaption = true});
            // Both sides are marked: the classmate's record as the one being dated, and the player
            // as dating a classmate.
            c->datingPlayer = 1;
            player->datingClassmate = 1;
            textToDisplay =
                "\n <b>" + c->classmateName + " (Classmate):</b>\n I started dating my classmate. ";
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Classmate");
            events->LogStringWithReturn(textToDisplay);
            break;
        case college::classmateAnswer::straightShe:
            infoPopUp->popUp(
                "My classmate says that she is straight and does not have feelings for me.");
            infoPopUp->headerTextpopUp("Date");
            break;
        case college::classmateAnswer::straightHe:
            infoPopUp->popUp(
                "My classmate says that he is straight and does not have feelings for me.");
            infoPopUp->headerTextpopUp("Date");
            break;
        case college::classmateAnswer::none:
            break;
    }
    // Runs after every answer, including those that logged nothing.
    events->DisplayLoggedText();
}
