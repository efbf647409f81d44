/*
 * Shows the licence's price and sells the licence. Asking draws the price once and opens the
 * panel; buying passes the shared state (`alreadyGenerated`, `licenseCost`, the player's licence
 * and bank) to the rules and carries out the answer. A price has to be drawn before a purchase can
 * go through, so a buy press without one turns into asking.
 */
#include "work/drivingLicense.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "work/licenceRules.h"

namespace fmt = platform::fmt;

void drivingLicense::ondrivingLicenseButtonClick() {
    const work::licenceQuestion asked =
        work::askingAboutTheLicence(player->hasDrivingLicense, alreadyGenerated);
    if (asked == work::licenceQuestion::alreadyHeld) {
        infoPopUp->popUp("You already have a driving license");
        infoPopUp->headerTextpopUp("Driving License");
    } else {
        // Only the first asking draws. Later ones show the same price again, so reopening the
        // panel can't fish for a cheaper one.
        if (asked == work::licenceQuestion::drawThePrice) {
            // The draw leaves out its upper bound; the + 1 lets `kDearest` itself come up.
            licenseCost = random->Range(kCheapest, kDearest + 1);
            // The rules only test this for zero, so it serves as a flag that `licenseCost` holds a
            // real price.
            alreadyGenerated = alreadyGenerated + 1;
        }
        if (licenseCostText)
            licenseCostText->setText("<b>License Cost:</b> $" + fmt::Int(licenseCost));
        if (noLicensePopUP) noLicensePopUP->SetActive(true);
    }
    platform::DebugLog::Log("Driving License");
}

void drivingLicense::onBuyButtonClick() {
    const work::licencePurchase purchase = work::buyingTheLicence(
        alreadyGenerated, player->hasDrivingLicense, licenseCost, player->Bank);
    switch (purchase.answer) {
        // Nothing is bought on this press: it draws and shows the price, and the player has to
        // press again.
        case work::licenceAnswer::noPriceYet:
            ondrivingLicenseButtonClick();
            return;
        case work::licenceAnswer::alreadyHeld:
            // Bought once: a second purchase is refused and costs nothing.
            textToDisplay = "You already have a driving license";
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Driving License");
            if (noLicensePopUP) noLicensePopUP->SetActive(false);
            break;
        case work::licenceAnswer::bought:
            player->Bank -= purchase.cost;
            player->hasDrivingLicense = 1;
            textToDisplay = "You have received your driving license";
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Yay!");
            infoPopUp->additionalTextPopUp("\n\nHappiness: +10");
            events->updateHappiness(purchase.happiness);
            events->LogStringWithReturn("I received my driving License.");
            if (noLicensePopUP) noLicensePopUP->SetActive(false);
            break;
        // The panel stays open and the price stays drawn, so another try meets the same price, and
        // each failed try costs happiness again.
        case work::licenceAnswer::tooExpensive:
            textToDisplay = "You do not have enough money";
            infoPopUp->popUp(textToDisplay);
            events->updateHappiness(purchase.happiness);
            events->LogStringWithReturn(
                "I wanted to get a driving license but could not afford it.");
            break;
    }
    events->DisplayLoggedText();
}
