/*
 * Answers the self panel's buttons: each activity hands its daily flag to a rule in work:: and
 * turns the answer into a sentence, a popup and changes to the player's figures. The gym takes two
 * steps, a question and then a yes or no, while the others act at once. The flags live here and
 * rise when the activity is done; the handlers never lower them, so they must be cleared from
 * outside for a new day.
 */
#include "work/self.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "work/selfRules.h"

namespace fmt = platform::fmt;
using work::onceADay;

void self::onGymButtonClicked() {
    switch (work::askingAboutTheGym(workedAtGym)) {
        case onceADay::alreadyToday:
            infoPopUP->popUp("You have already worked out at the gym today.");
            infoPopUP->headerTextpopUp("Gym");
            break;
        case onceADay::done:
            // Only opens the question; the money and the flag are looked at when yes is clicked.
            if (gymPopUp) gymPopUp->SetActive(true);
            break;
        case onceADay::neither:
            break;
    }
    // Runs after the popup is shown but within the same press, and only until generateGym has
    // raised pickedGym, so the name and price then stay put.
    if (pickedGym == 0) generateGym();
}

void self::generateGym() {
    pickedGym = pickedGym + 1;
    gymName = names->PickRandomly().GetName() + "'s Fitness Studio";
    gymCost = random->Range(7, 15);
    if (gymNameText) gymNameText->setText("Gym name: \n<b>" + gymName + "</b>");
    if (gymCostText) gymCostText->setText("Gym cost: $" + fmt::Int(gymCost));
    platform::DebugLog::Log(gymName);
}

void self::onGymYesClicked() {
    const work::gymWorkout workout = work::workingOut(player->Bank, gymCost, workedAtGym);
    std::string sentence;
    switch (workout.answer) {
        // With 10 in the bank and a price of 12 this costs 5 of each figure and no money.
        // workedAtGym is left alone, so if it is still 0, a later yes with enough money can
        // succeed that day.
        case work::gymAnswer::noMoney:
            sentence = "I do not have money to work out at the gym.";
            eventsScript->updateHappiness(workout.happiness);
            eventsScript->updateHealth(workout.health);
            eventsScript->updateAppearance(workout.appearance);
            break;
        case work::gymAnswer::alreadyToday:
            sentence = "I have already worked out at the gym today.";
            break;
        case work::gymAnswer::workedOut:
            player->Bank -= workout.cost;
            workedAtGym = 1;
            sentence = "I worked out at the gym, " + gymName + ".";
            // Typed out, not built from the rule: it must be kept in step with the 5s in
            // work::workingOut.
            additionalText = " Happiness: +5 \n\n Health: +5 \n\n Appearance: +5";
            eventsScript->updateHappiness(workout.happiness);
            eventsScript->updateHealth(workout.health);
            eventsScript->updateAppearance(workout.appearance);
            infoPopUP->additionalTextPopUp(additionalText);
            break;
    }
    TextToDisplay = sentence;
    // All three answers are logged, refusals included.
    eventsScript->LogStringWithReturn(sentence);
    eventsScript->DisplayLoggedText();
    infoPopUP->popUp(sentence);
    infoPopUP->headerTextpopUp("Gym");
}

void self::onGymNoClicked() {
    // A no touches neither money nor flag, so the gym can be asked about again.
    TextToDisplay = "LOSER";
    infoPopUP->popUp("LOSER");
}

void self::onJogButtonClick() {
    const work::selfActivity jog = work::jogging(wentForJog);
    if (jog.answer == onceADay::done) {
        const std::string sentence = "I went for a quick jog across the neighborhood.";
        TextToDisplay = sentence;
        eventsScript->LogStringWithReturn(sentence);
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Happiness: +5 \n\n Popularity: +2");
        eventsScript->DisplayLoggedText();
        eventsScript->updateHappiness(jog.happiness);
        eventsScript->updateSocialLife(jog.popularity);
        // Goes from 0 to 1 and no further, since done is answered only at 0.
        wentForJog = wentForJog + 1;
    } else if (jog.answer == onceADay::alreadyToday) {
        infoPopUP->popUp(" You have already jogged for today.");
    }
    infoPopUP->headerTextpopUp("Jog");
}

void self::onMeditateButtonClick() {
    const work::selfActivity meditation = work::meditating(meditated);
    if (meditation.answer == onceADay::done) {
        const std::string sentence = "I Meditated.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Happiness: +5 \n\n Intelligence: +2");
        eventsScript->updateHappiness(meditation.happiness);
        eventsScript->updateIntelligence(meditation.intelligence);
        eventsScript->LogStringWithReturn(sentence);
        eventsScript->DisplayLoggedText();
        meditated = meditated + 1;
    } else if (meditation.answer == onceADay::alreadyToday) {
        infoPopUP->popUp("You have already meditated for today.");
    }
    infoPopUP->headerTextpopUp("Meditate");
}

void self::onLibraryButtonClick() {
    const work::selfActivity visit = work::reading(wentToLibrary);
    // reading has no third answer: any flag but 0 is a refusal, so one test covers it.
    if (visit.answer != onceADay::done) {
        infoPopUP->popUp(
            "<b>Calm down smartass.</b>\n You have already visited the library for today.");
    } else {
        const std::string sentence = "I read some books at the local libary.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Intelligence: +5 \n\n Popularity: +2");
        eventsScript->updateIntelligence(visit.intelligence);
        eventsScript->updateSocialLife(visit.popularity);
        eventsScript->LogStringWithReturn(sentence);
        eventsScript->DisplayLoggedText();
        wentToLibrary = wentToLibrary + 1;
    }
    infoPopUP->headerTextpopUp("Nerd");
}
