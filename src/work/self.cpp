#include "work/self.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"

namespace fmt = platform::fmt;

void self::onGymButtonClicked() {
    if (workedAtGym == 1) {
        infoPopUP->popUp("You have already worked out at the gym today.");
        infoPopUP->headerTextpopUp("Gym");
    } else if (workedAtGym == 0 && gymPopUp) {
        gymPopUp->SetActive(true);
    }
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
    std::string sentence;
    // The money is looked at first: short of the price, it is the no-money answer and its
    // penalty, even after today's workout; with the price, a second workout is refused.
    if (player->Bank < gymCost) {
        sentence = "I do not have money to work out at the gym.";
        eventsScript->updateHappiness(-5);
        eventsScript->updateHealth(-5);
        eventsScript->updateAppearance(-5);
    } else if (workedAtGym != 0) {
        sentence = "I have already worked out at the gym today.";
    } else {
        player->Bank -= gymCost;
        workedAtGym = 1;
        sentence = "I worked out at the gym, " + gymName + ".";
        additionalText = " Happiness: +5 \n\n Health: +5 \n\n Appearance: +5";
        eventsScript->updateHappiness(5);
        eventsScript->updateHealth(5);
        eventsScript->updateAppearance(5);
        infoPopUP->additionalTextPopUp(additionalText);
    }
    TextToDisplay = sentence;
    eventsScript->LogStringWithReturn(sentence);
    eventsScript->DisplayLoggedText();
    infoPopUP->popUp(sentence);
    infoPopUP->headerTextpopUp("Gym");
    if (gymPopUp) gymPopUp->SetActive(false);
}

void self::onGymNoClicked() {
    TextToDisplay = "LOSER";
    infoPopUP->popUp("LOSER");
    if (gymPopUp) gymPopUp->SetActive(false);
}

void self::onJogButtonClick() {
    if (wentForJog == 0) {
        const std::string sentence = "I went for a quick jog across the neighborhood.";
        TextToDisplay = sentence;
        eventsScript->LogStringWithReturn(sentence);
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Happiness: +5 \n\n Popularity: +2");
        eventsScript->DisplayLoggedText();
        eventsScript->updateHappiness(5);
        eventsScript->updateSocialLife(2);
        wentForJog = wentForJog + 1;
    } else if (wentForJog == 1) {
        infoPopUP->popUp(" You have already jogged for today.");
    }
    infoPopUP->headerTextpopUp("Jog");
}

void self::onMeditateButtonClick() {
    if (meditated == 0) {
        const std::string sentence = "I Meditated.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Happiness: +5 \n\n Intelligence: +2");
        eventsScript->updateHappiness(5);
        eventsScript->updateIntelligence(2);
        eventsScript->LogStringWithReturn(sentence);
        eventsScript->DisplayLoggedText();
        meditated = meditated + 1;
    } else if (meditated == 1) {
        infoPopUP->popUp("You have already meditated for today.");
    }
    infoPopUP->headerTextpopUp("Meditate");
}

void self::onLibraryButtonClick() {
    if (wentToLibrary != 0) {
        infoPopUP->popUp(
            "<b>Calm down smartass.</b>\n You have already visited the library for today.");
    } else {
        const std::string sentence = "I read some books at the local libary.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("Intelligence: +5 \n\n Popularity: +2");
        eventsScript->updateIntelligence(5);
        eventsScript->updateSocialLife(2);
        eventsScript->LogStringWithReturn(sentence);
        eventsScript->DisplayLoggedText();
        wentToLibrary = wentToLibrary + 1;
    }
    infoPopUP->headerTextpopUp("Nerd");
}
