/*
 * Fills in the card of an owned asset, keeping each value in a field and showing it where the
 * matching label or meter is wired.
 */
#include "assets/ownedAssetButton.h"

#include "platform/Format.h"

void ownedAssetButton::SetAssetName(std::string name) {
    assetName = std::move(name);
    if (assetNameLabel) assetNameLabel->setText(assetName);
}

void ownedAssetButton::assetType(std::string type) {
    typeName = std::move(type);
    if (assetTypeLabel) assetTypeLabel->setText(typeName);
}

void ownedAssetButton::setCondition(float condition) {
    conditionFloat = condition;
    if (conditionMeter) conditionMeter->currentPercent = condition;
}

void ownedAssetButton::setPrice(float cost) {
    price = cost;
    if (priceLabel) priceLabel->setText("Selling Price: $" + platform::fmt::Grouped(price));
}

// Only stored: unlike the other setters, this one updates no label.
void ownedAssetButton::assetOwned(int owned) {
    ownedAsset = owned;
}
