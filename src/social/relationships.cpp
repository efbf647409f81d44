/*
 * Carries a relationship from meeting to break-up. The partner of now is kept on the player
 * record; dates, arguments and endings read it there, take their figures from the rules, pass them
 * on through `events` and show or log the text. Arguments finish half a second after the press, so
 * they carry the value `ended_` had then and stop if it has moved. Both endings record the ex and
 * free the classmate before they clear `player->taken` and call relationshipOver().
 */
#include "social/relationships.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/DebugLog.h"
#include "social/exesNameButton.h"
#include "social/partnerRules.h"
#include "state/candidates.h"
#include "ui/ListPanel.h"

// On false `word` stays as it was, so a caller must test the result or have ruled out other gender
// texts beforehand.
bool relationships::partnerWord(std::string& word) const {
    if (player->relationshipGender == "Male")
        word = "boyfriend";
    else if (player->relationshipGender == "Female")
        word = "girlfriend";
    else
        return false;
    return true;
}

// ---- a random partner ------------------------------------------------------------------------

void relationships::getRelationships() {
    // Read afresh from the record: the break-ups clear only `player->taken`, and this copy still
    // stands at 1 from the last meeting.
    taken = player->taken;
    const social::meeting meet = social::meetingSomeone(taken, player->gender, names->all_names);
    if (meet.answer == social::meetingAnswer::alreadyTaken) return;
    if (meet.answer == social::meetingAnswer::nobody) {
        infoPopUP->popUp("Nobody new to meet today.");
        return;
    }
    const std::string& wanted = meet.wanted;
    // The loop can end because `someone` is answered only when the table holds a row of the wanted
    // gender. The last name is drawn again on each turn, and the one from the final turn is kept.
    while (true) {
        relationshipLastName = lastnames->PickRandomly().Name;
        gender = names->PickRandomly().Gender;
        if (gender == wanted) break;
    }
    if (wanted == "Female") {
        girlfriend += 1;
        player->relationshipGender = "Female";
    } else {
        player->relationshipGender = "Male";
        boyfriend += 1;
    }
    relationshipName = names->ChooseName().Name;
    // Even the lowest draw, 40, starts 30 above the mark of 10 at which a partner leaves.
    relationshipMeter = static_cast<float>(random->Range(40, 90));
    // The age is the one drawn with the partner's qualities.
    uiController->startDating(
        {relationshipName + " " + relationshipLastName, wanted, std::nullopt, relationshipMeter});
    taken += 1;
    // Nothing is said: the partner's button on the Love screen shows who it is.
}

// ---- a date -----------------------------------------------------------------------------------

void relationships::GoOnADate() {
    const social::dateOutcome date =
        social::goingOnADate(player->hoursLeft, player->relationshipGender);
    // The cost is applied but no hours are taken. No break-up test follows here; in this class
    // that test belongs to delayedArgue().
    if (date.answer == social::dateAnswer::noTime) {
        events->notEnoughTime();
        events->updateHappiness(date.happiness);
        events->updateRelationshipMeter(date.meter);
        return;
    }
    if (date.answer == social::dateAnswer::noPartner) return;
    std::string word;
    // The result can be ignored, since a `date` answer is given only for the two gender texts
    // partnerWord() knows.
    partnerWord(word);
    textToDisplay = "I went on a date with my " + word + ", " + player->relationshipName + ".";
    infoPopUP->popUp(textToDisplay);
    // These figures are plain text, so they must be changed together with the 5 and 5 in
    // goingOnADate().
    infoPopUP->additionalTextPopUp("Happiness: +5\nRelationship: +5");
    events->updateHappiness(date.happiness);
    events->updateRelationshipMeter(date.meter);
    // Set before the refresh below, so that the screen shows the hours after the date.
    player->hoursLeft = date.hoursLeft;
    uiController->updateUIValues();
}

// ---- arguments --------------------------------------------------------------------------------

void relationships::Argue() {
    // Does not look at the list first: when it is empty, delayedArgue() has it built and waits a
    // second time, while startArgument() builds it before the first wait.
    StartCoroutine(delayedArgue(ended_, false));
}

void relationships::startArgument() {
    startArgument(ended_, false);
}

void relationships::startArgument(int relationshipAtPress, bool rebuilt) {
    // The flag decides, not the size of the list, so a build that yields no rows still counts as
    // done until the flag is cleared.
    if (listGenerated == 0) {
        candidates::rebuildForPartner(relationshipArgumentList, arguments->m_Items,
                                      player->relationshipGender);
        listGenerated += 1;
    }
    StartCoroutine(delayedArgue(relationshipAtPress, rebuilt));
}

// The drawn index is remembered, so chosenArgument() returns the same row until the next draw. The
// list must not be empty, because at() throws for an index outside it, and the reference is good
// only until the list is rebuilt.
const candidates::candidate& relationships::pickArgumentRandomly() {
    randomIndex_ = random->Range(0, static_cast<int>(relationshipArgumentList.size()));
    return chosenArgument();
}

const candidates::candidate& relationships::chosenArgument() const {
    return relationshipArgumentList.at(static_cast<size_t>(randomIndex_));
}

platform::Routine relationships::delayedArgue(int relationshipAtPress, bool rebuilt) {
    // Half a second after the press, on whatever screen the player is.
    co_await platform::WaitForSeconds{0.5f};
    // The partner this argument was meant for has gone (a break-up, or the argument before
    // this one ended it): nothing is left to argue about.
    if (player->taken != 1 || relationshipAtPress != ended_) co_return;
    // `rebuilt` allows a single second try. If the list is still empty then, control goes on to
    // the draw and its message; without the flag the routine would start itself again every half
    // second.
    if (relationshipArgumentList.empty() && !rebuilt) {
        platform::DebugLog::Log("Was not generated");
        // Cleared first, or startArgument() would take the list as built and skip the rebuild.
        listGenerated = 0;
        startArgument(relationshipAtPress, true);
        co_return;
    }
    const std::string partner = player->relationshipGender;
    social::partnerArgument argument;
    const bool drawn = candidates::drawAndApply(
        relationshipArgumentList, *random, randomIndex_, partner,
        [&](const candidates::candidate& chosen) {
            argumentName = chosen.name;
            outcome = chosen.outcome;
            argument = social::arguingWithPartner(player->relationshipMeter, chosen.relationship);
            player->relationshipMeter = argument.meter;
        });
    if (!drawn) {
        infoPopUP->popUp("We could not even find something to argue about.");
        co_return;
    }
    // The closing tag here ends the bold text opened in the string below.
    const char* role = partner == "Male" ? " (Boyfriend): </b> \n" : " (Girlfriend): </b> \n";
    textToDisplay =
        "\n <b>" + player->relationshipName + role + argumentName + "\n" + outcome + "\n";
    events->LogStringWithReturn(textToDisplay);
    infoPopUP->popUp(textToDisplay);
    // Only the fixed part is shown; the change from the drawn row has already gone onto the meter
    // and is not listed.
    infoPopUP->additionalTextPopUp("\n\nHappiness: -5\nRelationship: -5");
    infoPopUP->headerTextpopUp("Take that");
    events->updateHappiness(argument.happiness);
    events->updateRelationshipMeter(argument.meterChange);
    // Tested after both changes: a meter of 20 with a row of -6 becomes 14, then 9, and the
    // partner leaves. The argument was logged above, so its text precedes the break-up's.
    if (social::partnerLeaves(player->relationshipMeter)) BreakUpNotMyDecision();
    events->DisplayLoggedText();
}

// ---- break-ups --------------------------------------------------------------------------------

void relationships::BreakUp() {
    std::string word;
    // With any other gender text only the message is skipped; the relationship is ended all the
    // same.
    if (partnerWord(word)) {
        textToDisplay = "I broke up with my " + word + " " + player->relationshipName + ".";
        events->LogStringWithReturn(textToDisplay);
        infoPopUP->popUp(textToDisplay);
    }
    if (screens.partnerButton) screens.partnerButton->SetActive(false);
    if (screens.singleButton) screens.singleButton->SetActive(true);
    recordPartnerAsEx(social::kIEndedIt);
    freeDatedClassmate();
    // relationshipOver() refreshes the figures, so the record must already say single by then.
    player->taken = 0;
    relationshipOver();
    events->DisplayLoggedText();
}

void relationships::BreakUpNotMyDecision() {
    std::string word;
    if (partnerWord(word)) {
        textToDisplay =
            "My " + word + " " + player->relationshipName + " does not want to date me anymore.";
        events->LogStringWithReturn(textToDisplay);
        infoPopUP->popUp(textToDisplay);
    }
    recordPartnerAsEx(social::kTheyEndedIt);
    freeDatedClassmate();
    events->DisplayLoggedText();
    player->taken = 0;
    relationshipOver();
    // The argument may end on any screen, so the Love screen is opened and the panel of the
    // partner who left is closed.
    if (screens.loveScreen) screens.loveScreen->SetActive(true);
    if (screens.partnerPanel) screens.partnerPanel->SetActive(false);
    if (screens.partnerButton) screens.partnerButton->SetActive(false);
    uiController->displaySingle();
}

void relationships::relationshipOver() {
    // Two quick presses of Argue may both carry 3. If the first ends the relationship the count
    // becomes 4 and the second is dropped, even if a new partner has set `taken` to 1 again by
    // then.
    ended_ += 1;
    // A classmate who was the partner shows the figure they keep.
    if (uiController) uiController->updateUIValues();
}

void relationships::recordPartnerAsEx(const char* howItEnded) {
    platform::DebugLog::Log(player->relationshipName);
    recordEx(player->relationshipName, player->relationshipGender, player->relationshipHealth,
             player->relationShipAge, howItEnded);
}

void relationships::recordEx(const std::string& name, const std::string& exGender,
                             float exRelationship, int age, const std::string& howItEnded) {
    // The entry is created with `buttonInstantiated` at 0, so the exes list gives it a button the
    // next time it is opened. `exindex` numbers the entries from 0 in the order they are recorded
    // here.
    player->exList.push_back(
        social::exOf(name, exGender, exRelationship, age, howItEnded, player->dayCount, exindex));
    exindex += 1;
}

void relationships::freeDatedClassmate() {
    // Clearing the flag makes a second call do nothing. The partner's health is read from the
    // record, so this has to run while that still describes the old partner.
    if (player->datingClassmate != 1) return;
    player->datingClassmate = 0;
    for (auto& c : player->classmatesList)
        if (c.datingPlayer == 1) c = social::afterDating(c, player->relationshipHealth);
}

// ---- single, and the exes ---------------------------------------------------------------------

void relationships::singleButtonClick() {
    if (player->gender == "Male") {
        textToDisplay = "Psst \n You are currently single. \n\n\n Get a girlfriend maybe?";
    } else if (player->gender == "Female") {
        textToDisplay = "Psst \n You are currently single.\n\n\n Get a boyfriend maybe?";
    } else {
        // Going on would show whatever `textToDisplay` held from an earlier message.
        return;
    }
    infoPopUP->popUp(textToDisplay);
    infoPopUP->headerTextpopUp("Loner");
}

// The callers have checked that the list and the template are set. The template's object must
// carry an exesNameButton, as `b` is used without a test.
void relationships::addExEntry(::exList& ex) {
    auto entry = exButton();
    auto* b = entry->GetComponent<exesNameButton>();
    ex.buttonInstantiated += 1;
    b->SetName(ex.exName);
    b->SetAge(ex.exAge);
    b->SetGender(ex.exGender);
    // The same number for every entry made in one pass; nothing reads it.
    b->index = static_cast<int>(player->exList.size()) + 1;
    // Handed over only after the fields are filled, since `entry` is empty from here on.
    screens.exesList->add(std::move(entry));
    platform::DebugLog::Log("Instantiated: " + ex.exName);
}

void relationships::onExesButtonClicked() {
    if (!screens.exesList || !exButton) return;
    // Taken by reference so that addExEntry() raises the flag on the stored ex; a copy would get
    // another button at each opening.
    for (auto& ex : player->exList) {
        if (ex.buttonInstantiated == 1)
            platform::DebugLog::Log("Already instantiated " + ex.exName);
        else if (ex.buttonInstantiated == 0)
            addExEntry(ex);
    }
}

void relationships::restoreExes() {
    if (!screens.exesList || !exButton) return;
    // Emptied first, so that calling this twice does not double the entries. Each flag then goes
    // to 0 and back to 1 in addExEntry(), and a later opening of the list adds nothing.
    screens.exesList->clear();
    for (auto& ex : player->exList) {
        ex.buttonInstantiated = 0;
        addExEntry(ex);
    }
}

void relationships::PlayerRelationships() {
    houseIncomeCash = player->houseIncomeCash;
    health = player->health;
    happiness = player->happiness;
    appearance = player->appearance;
    Intelligence = player->Intelligence;
    socialLife = player->socialLife;
}
