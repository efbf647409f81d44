// An offer of the shop: a button with the asset's name, type, condition and price. Tapping
// it opens the shop's purchase pop-up for this offer. The shop that makes the offer hands
// itself over (`AssetsScript`, on the screen object `Assets`).
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

class assets;

class assetsButton : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::storeGameInfo* storeGameInfo = nullptr;
    ::assets* AssetsScript = nullptr;
    platform::GameObject* Assets = nullptr;
    platform::Button* button = nullptr;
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
    void onButtonClick();
};
