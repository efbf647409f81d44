/*
 * Makes a character's buddies once, lists them with their meters, and carries out an argument, a
 * hang-out or a date request with the one that is open. Making and listing are timed coroutines:
 * getBuddy starts allBuddies, which fills player->buddyList and then starts generate to build the
 * entries, and generating_ stays true throughout. The actions find their buddy through openBuddy,
 * take the new figures or the answer from the rule functions, and write the result back into the
 * player's record. A buddy's index ties together the record, the list entry and the open panel.
 */
#include "social/buddies.h"

#include <algorithm>
#include <unordered_map>

#include "day/events.h"
#include "day/statRules.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "social/buddyNameButton.h"
#include "social/buddyRules.h"
#include "state/candidates.h"
#include "ui/ListPanel.h"

namespace fmt = platform::fmt;

namespace {
// The match is exact and case-sensitive: an empty text or "male" is unknown, and both actions then
// stop before drawing anything.
bool knownGender(const std::string& g) {
    return g == "Male" || g == "Female";
}
}  // namespace

// ---- making the buddies -----------------------------------------------------------------------

void buddies::getBuddy() {
    hasBuddy = player->hasBuddy;
    if (hasBuddy != 0) return;
    // Set before the coroutine starts, so a second call while the buddies are still being made
    // returns above instead of adding another set.
    player->hasBuddy = 1;
    playerLife = player->socialLife;
    // A social life of 55 draws 1, 2 or 3, which allBuddies turns into two to four buddies. Above
    // 100 no range comes back and buddycount keeps the value it had.
    if (auto draw = social::buddyCountDraw(player->socialLife))
        buddycount = random->Range(draw->from, draw->upTo);
    // Raised before the first wait, so generateBuddyButtons is turned away during the making as
    // well as the listing; generate lowers it.
    generating_ = true;
    if (screens.list) screens.list->beginFill();
    StartCoroutine(allBuddies());
}

platform::Routine buddies::allBuddies() {
    int i = 0;
    // Makes BuddyArgument rebuild its candidates the next time it finds an open buddy or not,
    // since it checks this first.
    listGenerated = 0;
    // The bound is inclusive: a count of 2 runs for i = 0, 1 and 2 and makes three buddies.
    while (i <= buddycount) {
        co_await platform::WaitForSeconds{0.01f};
        const auto& first = names->PickRandomly();
        const std::string last = lastnames->PickRandomly().Name;
        buddyNames = first.Name + " " + last;
        buddyGender = names->ChooseName().Gender;
        ::buddyList b;
        b.buddyName = buddyNames;
        b.buddyGender = buddyGender;
        // The upper bounds are excluded, so buddiness starts at 50 to 94 and the age at 18 to 20.
        // Every new buddy thus starts above the mark of 40 needed for a date.
        b.buddiness = static_cast<float>(random->Range(50, 95));
        b.buddyAge = random->Range(18, 21);
        // An identity, not a position: it stays the same when saidYes erases another buddy and the
        // later ones move up.
        b.index = index;
        index += 1;
        player->buddyList.push_back(b);
        i += 1;
    }
    // Started after the last push_back, so the entries are built from the complete list.
    StartCoroutine(generate());
}

void buddies::generateBuddyButtons() {
    // One entry per buddy: a second run replaces the entries instead of doubling them.
    if (generating_) return;
    // Raised before the list is cleared and the coroutine started, so a second call cannot run
    // another generate beside this one.
    generating_ = true;
    if (screens.list) {
        screens.list->clear();
        screens.list->beginFill();
    }
    StartCoroutine(generate());
}

// Ends the fill that getBuddy or generateBuddyButtons began; whoever starts this must have raised
// generating_ and called beginFill first.
platform::Routine buddies::generate() {
    for (size_t j = 0; j < player->buddyList.size(); ++j) {
        co_await platform::WaitForSeconds{0.03f};
        // The list can shrink during the wait, so the size is checked again. With three buddies
        // and j = 2, one leaving meanwhile makes the size 2 and nothing is read past the end.
        if (j < player->buddyList.size()) makeEntry(player->buddyList[j]);
    }
    generating_ = false;
    if (screens.list) screens.list->endFill();
}

// The template must yield an object that carries a buddyNameButton, as e is used unchecked.
// Without a list or a template no entry is made.
void buddies::makeEntry(const ::buddyList& b) {
    if (!screens.list || !buddyButton) return;
    auto entry = buddyButton();
    auto* e = entry->GetComponent<buddyNameButton>();
    e->SetName(b.buddyName);
    e->SetGender(b.buddyGender);
    e->SetAge(b.buddyAge);
    e->setBuddiness(b.buddiness);
    e->index = b.index;
    // Ownership of the entry passes to the list here, so it is filled in beforehand.
    screens.list->add(std::move(entry));
}

// ---- drawing candidates -----------------------------------------------------------------------

const candidates::candidate& buddies::pickArgumentRandomly() {
    // The upper bound is excluded, so the draw stays within the list. RandomIndex is shared with
    // the hang-outs: a hang-out draw in between changes what chosenArgument returns.
    RandomIndex = random->Range(0, static_cast<int>(buddyArgumentLists.size()));
    return chosenArgument();
}
const candidates::candidate& buddies::chosenArgument() const {
    // at() throws std::out_of_range when the list is empty or RandomIndex was drawn for a longer
    // one.
    return buddyArgumentLists.at(static_cast<size_t>(RandomIndex));
}
const candidates::candidate& buddies::pickHangOutRandomly() {
    RandomIndex = random->Range(0, static_cast<int>(buddyHangOutLists.size()));
    return chosenHangOut();
}
const candidates::candidate& buddies::chosenHangOut() const {
    return buddyHangOutLists.at(static_cast<size_t>(RandomIndex));
}

void buddies::showMeters() {
    if (!screens.list || !player) return;
    // The open buddy's index is part of the figure, so opening another buddy counts as a change
    // even when no buddiness moved.
    uint64_t figures = uIController ? static_cast<uint64_t>(uIController->BuddyIndex) : 0;
    for (const auto& c : player->buddyList) figures = ui::mixFigure(figures, c.index, c.buddiness);
    // Ends the call early when the list reports its meters as current, before the map is built and
    // the entries are walked.
    if (!screens.list->metersStale(figures)) return;
    std::unordered_map<int, float> meters;
    for (const auto& b : player->buddyList) meters[b.index] = b.buddiness;
    for (const auto& object : screens.list->grid->children()) {
        auto* entry = object->GetComponent<buddyNameButton>();
        if (!entry) continue;
        auto found = meters.find(entry->index);
        // An entry whose buddy has left the record finds no match and keeps its last meter.
        if (found != meters.end()) entry->setBuddiness(found->second);
    }
    if (screens.meter && uIController) {
        auto open = meters.find(uIController->BuddyIndex);
        if (open != meters.end()) screens.meter->currentPercent = open->second;
    }
}

::buddyList* buddies::openBuddy() {
    // The pointer leads into the player's own vector, so changes to buddiness last, but adding or
    // erasing a buddy invalidates it. Null means no buddy carries indexFromController.
    for (auto& b : player->buddyList)
        if (b.index == indexFromController) return &b;
    return nullptr;
}

// ---- arguing ----------------------------------------------------------------------------------

void buddies::BuddyArgument() {
    if (listGenerated == 0) {
        // Built on first use and kept for later arguments until allBuddies resets listGenerated.
        candidates::rebuildFor(buddyArgumentLists, arguments->m_Items, candidates::buddy);
        listGenerated += 1;
    }
    ::buddyList* b = openBuddy();
    if (!b || !knownGender(b->buddyGender)) return;
    const bool drawn = candidates::drawAndApply(
        buddyArgumentLists, *random, RandomIndex, b->buddyGender,
        [&](const candidates::candidate& c) {
            argumentName = c.name;
            outcome = c.outcome;
            buddyMale = c.male;
            buddyFemale = c.female;
            // A buddiness of 30 with a change of -40 would give -10 and becomes 1.
            b->buddiness = social::arguingWithBuddy(b->buddiness, c.relationship).buddiness;
            textToDisplay =
                "\n <b>" + b->buddyName + " (Buddy):</b> \n" + argumentName + "\n" + outcome + "\n";
            // Shows the row's own change, not the difference after the floor: in that case -40,
            // though buddiness fell by 29.
            infoPopUp->additionalTextPopUp("\n \n Buddiness: " + fmt::General(c.relationship));
            uIController->updateUIValues();
            infoPopUp->popUp(textToDisplay);
            events->LogStringWithReturn(textToDisplay);
            events->DisplayLoggedText();
        });
    if (!drawn) infoPopUp->popUp("We could not even find something to argue about.");
}

// ---- hanging out ------------------------------------------------------------------------------

void buddies::BuddyhangOut() {
    if (!stats::anHourLeft(player->hoursLeft)) {
        events->notEnoughTime();
        return;
    }
    if (hangOutListGenerated == 0) {
        candidates::rebuildFor(buddyHangOutLists, hangOut->m_Items, candidates::buddy);
        hangOutListGenerated += 1;
    }
    ::buddyList* b = openBuddy();
    if (!b || !knownGender(b->buddyGender)) return;
    const bool drawn = candidates::drawAndApply(
        buddyHangOutLists, *random, RandomIndex, b->buddyGender,
        [&](const candidates::candidate& c) {
            HangOutName = c.name;
            HangOutcomeName = c.outcome;
            buddyMale = c.male;
            buddyFemale = c.female;
            // This local hides the member table hangOut for the rest of the callback.
            const social::buddyMeeting hangOut =
                social::hangingOutWithBuddy(b->buddiness, c.relationship);
            b->buddiness = hangOut.buddiness;
            textToDisplay = "\n <b>" + b->buddyName + " (Buddy): \n </b>" + HangOutName + "\n" +
                            HangOutcomeName + "\n";
            platform::DebugLog::Log(HangOutName);
            // The hours arrive already negative, as a change of -3.
            events->updateHoursLeft(hangOut.hours);
            uIController->updateUIValues();
            events->LogStringWithReturn(textToDisplay);
            infoPopUp->popUp(textToDisplay);
            events->DisplayLoggedText();
            infoPopUp->additionalTextPopUp("\n \n Buddiness: +" + fmt::General(c.relationship));
        });
    if (!drawn) infoPopUp->popUp("We could not think of anything to do together.");
}

// ---- asking out -------------------------------------------------------------------------------

void buddies::onBuddyDateButtonClick() {
    ::buddyList* b = openBuddy();
    // b may be null here: the rule takes that case itself and answers none, or doubleDate if the
    // character is taken.
    switch (social::askingBuddyOut(player->taken, player->gender, b)) {
        case social::buddyAnswer::doubleDate:
            events->noDoubleDate();
            return;
        case social::buddyAnswer::rejected:
            infoPopUp->popUp("My buddy does not want to date me.");
            events->LogStringWithReturn("I asked my buddy out, they rejected me.");
            events->DisplayLoggedText();
            return;
        case social::buddyAnswer::yes:
            // The answer yes comes only after the rule's own null check, so there is a buddy to
            // dereference.
            saidYes(*b);
            return;
        case social::buddyAnswer::straightShe:
            infoPopUp->popUp(
                "My buddy says that she is straight and does not have feelings for me.");
            return;
        case social::buddyAnswer::straightHe:
            infoPopUp->popUp(
                "My buddy says that he is straight and does not have feelings for me.");
            return;
        case social::buddyAnswer::none:
            return;
    }
}

void buddies::saidYes(const ::buddyList& b) {
    // b refers to an element of the list erased from below, so its index is copied first and b
    // must not be read after the erase.
    const int gone = b.index;
    uIController->startDating({.name = b.buddyName,
                               .gender = b.buddyGender,
                               .age = b.buddyAge,
                               .meter = b.buddiness,
                               .bareCaption = true});
    platform::DebugLog::Log("I started dating my buddy" + player->relationshipName);
    // erase needs a real element, since passing end() is undefined; b was found in this same list
    // by openBuddy.
    player->buddyList.erase(std::find_if(player->buddyList.begin(), player->buddyList.end(),
                                         [&](const ::buddyList& x) { return x.index == gone; }));
    if (platform::GameObject* open = screens.buddyButtonToBeDestroyed) {
        auto* entry = open->GetComponent<buddyNameButton>();
        // Guards against removing another buddy's entry, or one already destroyed.
        if (entry && entry->index == gone && !open->destroyed()) {
            if (screens.list)
                screens.list->remove(*open);
            else
                open->Destroy();
        }
        // Cleared whether or not the entry matched, so no later yes acts on this pointer.
        screens.buddyButtonToBeDestroyed = nullptr;
    }
    // Back on the Love screen, where the partner's button now stands.
    if (screens.panel) screens.panel->SetActive(false);
    if (screens.list) screens.list->Hide();
    if (screens.loveScreen) screens.loveScreen->SetActive(true);
}
