// The lottery: a ticket price and a jackpot drawn at every opening of the lottery panel,
// tickets bought one at a time or twenty at once. A ticket wins with a chance of about 1 in
// 20,000; twenty tickets stop at the first win, so one purchase pays at most one jackpot
// (the rules: work/lotteryRules.h).
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"

class events;
class infoPopUP;
class UIController;

class lottery : public platform::Behaviour {
public:
    ::player* player = nullptr;
    platform::GameObject* lotteryPopUp = nullptr;
    platform::GameObject* infoPopUPObject = nullptr;
    platform::Text* ticketCostText = nullptr;
    platform::Text* jackpotText = nullptr;
    UIController* uIController = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    int ticketCost = 0;
    int pickJackpot = 0;
    int jackpot = 0;
    float PickNumber = 0;
    int wonLottery = 0;
    std::string TextToDisplay;
    std::string additionalText;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;

    void onLotteryButtonClicked();
    void closePopUP();
    void onBuyOneClicked();
    void onTwentyButtonClicked();
    void getLottery();

private:
    bool draw();
    void noMoney(std::string& sentence, float happiness);
    void finish(const std::string& sentence);
};
