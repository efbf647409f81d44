/*
 * Runs a night at the club in two presses. The club button draws a name and a price and shows
 * them; the ticket button then hands the hours, the bank and that price to the rules and applies
 * their answer to the player, the pop-up and the log. Both share `clubName` and `cost`, so the
 * ticket is sold at the price last shown.
 */
#include "work/club.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Format.h"
#include "work/clubRules.h"

namespace fmt = platform::fmt;

void club::onClubButtonClick() {
    clubName = names->PickRandomly().GetName() + "'s Night Club";
    // The upper bound is left out of a whole-number draw: prices run from 10 to 29.
    cost = random->Range(10, 30);
    if (clubNameText) clubNameText->setText("<b>Club Name: " + clubName + "</b>");
    if (clubCostText) clubCostText->setText("Cost: $" + fmt::Int(cost));
}

void club::onBuyTicket() {
    const work::nightOut night = work::goingClubbing(player->hoursLeft, player->Bank, cost);
    // Leaves before the log is redrawn: neither the bank nor `TextToDisplay` changes.
    if (night.answer == work::clubAnswer::noTime) {
        events->notEnoughTime();
        return;
    }
    if (night.answer == work::clubAnswer::wentIn) {
        player->Bank -= night.cost;
        const std::string sentence = "I went clubbing at " + clubName;
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        // These figures are typed out, while the effects come from `night`: change them together
        // with the rules.
        infoPopUP->additionalTextPopUp("\n Happiness: +10 \n Popularity: +10");
        events->updateHappiness(night.happiness);
        events->updateSocialLife(night.popularity);
        events->LogStringWithReturn(sentence);
        events->updateHoursLeft(night.hours);
    } else {
        const std::string sentence = "I wanted to go to a club but had no money.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("\n Happiness: -5");
        events->updateHappiness(night.happiness);
        events->updateSocialLife(night.popularity);
        events->LogStringWithReturn(sentence);
    }
    events->DisplayLoggedText();
}
