/*
 * Draws a club's name and entry price when the club button is pressed, then sells a night out at
 * that price. The two handlers share clubName and cost, so the button press has to come before the
 * ticket: until the first draw the cost is 0 and the name is empty.
 */
#include "work/club.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Format.h"

namespace fmt = platform::fmt;

void club::onClubButtonClick() {
    clubName = names->PickRandomly().GetName() + "'s Night Club";
    // Range leaves out its upper bound for whole numbers, so the price is $10 to $29.
    cost = random->Range(10, 30);
    if (clubNameText) clubNameText->setText("<b>Club Name: " + clubName + "</b>");
    if (clubCostText) clubCostText->setText("Cost: $" + fmt::Int(cost));
}

void club::onBuyTicket() {
    if (player->hoursLeft < 1) {
        events->notEnoughTime();
        return;
    }
    // A balance equal to the price is enough: $25 buys a $25 ticket and leaves 0.
    if (player->Bank >= cost) {
        player->Bank -= cost;
        const std::string sentence = "I went clubbing at " + clubName;
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("\n Happiness: +10 \n Popularity: +10");
        events->updateHappiness(10);
        events->updateSocialLife(10);
        events->LogStringWithReturn(sentence);
        events->updateHoursLeft(-3);
    } else {
        const std::string sentence = "I wanted to go to a club but had no money.";
        TextToDisplay = sentence;
        infoPopUP->popUp(sentence);
        infoPopUP->additionalTextPopUp("\n Happiness: -5");
        events->updateHappiness(-5);
        events->updateSocialLife(-5);
        events->LogStringWithReturn(sentence);
    }
    events->DisplayLoggedText();
}
