#include "work/drivingLicense.h"

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"

namespace fmt = platform::fmt;

void drivingLicense::ondrivingLicenseButtonClick() {
    if (player->hasDrivingLicense != 0) {
        infoPopUp->popUp("You already have a driving license");
        infoPopUp->headerTextpopUp("Driving License");
    } else {
        if (alreadyGenerated == 0) {
            licenseCost = random->Range(kCheapest, kDearest + 1);
            alreadyGenerated = alreadyGenerated + 1;
        }
        if (licenseCostText)
            licenseCostText->setText("<b>License Cost:</b> $" + fmt::Int(licenseCost));
        if (noLicensePopUP) noLicensePopUP->SetActive(true);
    }
    platform::DebugLog::Log("Driving License");
}

void drivingLicense::onBuyButtonClick() {
    if (alreadyGenerated == 0) {
        ondrivingLicenseButtonClick();
        return;
    }
    if (player->hasDrivingLicense != 0) {
        // Bought once: a second purchase is refused and costs nothing.
        textToDisplay = "You already have a driving license";
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Driving License");
        if (noLicensePopUP) noLicensePopUP->SetActive(false);
    } else if (licenseCost < player->Bank) {
        player->Bank -= licenseCost;
        player->hasDrivingLicense = 1;
        textToDisplay = "You have received your driving license";
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Yay!");
        infoPopUp->additionalTextPopUp("\n\nHappiness: +10");
        events->updateHappiness(10);
        events->LogStringWithReturn("I received my driving License.");
        if (noLicensePopUP) noLicensePopUP->SetActive(false);
    } else {
        textToDisplay = "You do not have enough money";
        infoPopUp->popUp(textToDisplay);
        events->updateHappiness(-10);
        events->LogStringWithReturn("I wanted to get a driving license but could not afford it.");
    }
    events->DisplayLoggedText();
}
