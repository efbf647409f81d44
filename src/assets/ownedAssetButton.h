// One asset the character owns, as its owned list shows it: name, type, condition and its
// selling price. Owned assets are only shown, never sold or used, so the entry is a card to
// read, not something to press (which also lets the terminal read every line of it). The
// shop that makes the card hands itself over, as it does to its offers.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

class assets;

class ownedAssetButton : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::storeGameInfo* storeGameInfo = nullptr;
    ::assets* AssetsScript = nullptr;
    platform::GameObject* Assets = nullptr;
    platform::Button* button = nullptr;  // none: the card is not pressed
    platform::Text* assetNameLabel = nullptr;
    platform::Text* assetTypeLabel = nullptr;
    platform::Text* priceLabel = nullptr;
    platform::ProgressBar* conditionMeter = nullptr;
    std::string assetName;
    std::string typeName;
    float price = 0;
    int index = 0;
    float conditionFloat = 0;
    int ownedAsset = 0;

    void SetAssetName(std::string name);
    void assetType(std::string type);
    void setCondition(float condition);
    void setPrice(float cost);
    void assetOwned(int owned);
};
