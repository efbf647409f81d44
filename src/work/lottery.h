// The lottery: a ticket price and a jackpot drawn at every opening of the lottery panel,
// tickets bought one at a time or twenty at once. A ticket wins with a chance of about 1 in
// 20,000; twenty tickets stop at the first win, so one purchase pays at most one jackpot.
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
    // A ticket wins when the draw from 0 to 100 is this or less.
    static constexpr float kWinsAtMost = 0.005f;
    // The tickets of the bigger purchase.
    static constexpr int kTicketsInABundle = 20;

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
    void noMoney(std::string& sentence);
    void finish(const std::string& sentence);
};
