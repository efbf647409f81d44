/*
 * Handles three separately activated areas of one pop-up; each opener stores its string even when
 * the matching widget is null, and closing leaves the stored strings in place.
 */
#include "mainscreen/infoPopUP.h"

void infoPopUP::popUp(std::string name) {
    if (infoPopUp) infoPopUp->SetActive(true);
    TextToDisplay = std::move(name);
    if (popUpText) popUpText->setText(TextToDisplay);
}

void infoPopUP::headerTextpopUp(std::string name) {
    if (headerObject) headerObject->SetActive(true);
    headerTextDisplay = std::move(name);
    if (headerText) headerText->setText(headerTextDisplay);
}

void infoPopUP::additionalTextPopUp(std::string name) {
    if (additionalTextObject) additionalTextObject->SetActive(true);
    additionalTextToDisplay = std::move(name);
    if (additionalText) additionalText->setText(additionalTextToDisplay);
}

void infoPopUP::closePopUp() {
    if (infoPopUp) infoPopUp->SetActive(false);
    if (headerObject) headerObject->SetActive(false);
    if (additionalTextObject) additionalTextObject->SetActive(false);
}

// Only the main panel counts: a header or additional text opened alone does not make this true.
bool infoPopUP::isShown() const {
    return infoPopUp && infoPopUp->activeInHierarchy();
}
