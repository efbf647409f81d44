/*
 * Shows one offer and, when tapped, hands it to the shop. The setters keep each value beside its
 * label, so a missing label loses nothing. The tap copies those values into the shop's fields,
 * which onBuyButtonClicked reads later.
 */
#include "assets/assetsButton.h"

#include "assets/assets.h"
#include "platform/Format.h"

namespace fmt = platform::fmt;

void assetsButton::SetAssetName(std::string name) {
    assetName = std::move(name);
    if (assetNameLabel) assetNameLabel->setText(assetName);
}

void assetsButton::assetType(std::string type) {
    typeName = std::move(type);
    if (assetTypeLabel) assetTypeLabel->setText(typeName);
}

void assetsButton::setCondition(float condition) {
    conditionFloat = condition;
    if (conditionMeter) conditionMeter->currentPercent = condition;
}

void assetsButton::setPrice(float cost) {
    price = cost;
    if (priceLabel) priceLabel->setText("$:" + fmt::Grouped(price));
}

void assetsButton::onButtonClick() {
    if (!AssetsScript) return;
    assets& shop = *AssetsScript;
    if (shop.assetPopUP) shop.assetPopUP->SetActive(true);
    if (shop.askText) shop.askText->setText("Would you like to purchase a " + assetName + "?");
    // The type heads the shop, and the purchase pop-up too.
    if (shop.headerText) shop.headerText->setText(typeName);
    if (shop.assetPopUPHeader) shop.assetPopUPHeader->setText(typeName);
    if (shop.costText) shop.costText->setText("Price : $" + fmt::Grouped(price));
    if (shop.conditionMeter) shop.conditionMeter->currentPercent = conditionFloat;
    // These fields are the pending offer, and a tap on another button overwrites them all. The
    // shop removes this object from its list once bought.
    shop.buttonToBeDeleted = &gameObject();
    shop.assetType = typeName;
    shop.assetCost = price;
    // A name that is not empty is what makes purchasePending true.
    shop.assetName = assetName;
    shop.assetCondition = conditionFloat;
}
