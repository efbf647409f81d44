/*
 * Sells lottery tickets at the price and for the jackpot that getLottery sets when the panel
 * opens. Both purchases take the same path: check the bank, take the price, test tickets with
 * draw, then hand the resulting sentence to finish, which logs and shows it. They share ticketCost
 * and jackpot, so the panel has to be opened before buying; until then both are 0.
 */
#include "work/lottery.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Format.h"

namespace fmt = platform::fmt;

namespace {
constexpr const char* kWon = "I WON THE LOTTERY!!! HELL YEAH!!!";
}

void lottery::onLotteryButtonClicked() {
    if (lotteryPopUp) lotteryPopUp->SetActive(true);
    getLottery();
}

void lottery::getLottery() {
    ticketCost = random->Range(3, 10);
    pickJackpot = random->Range(2000000, 10000000);
    // Whole-number division cuts the jackpot down to a full $100,000: 7,654,321 becomes 76, then
    // 7,600,000.
    jackpot = pickJackpot / 100000 * 100000;
    if (ticketCostText) ticketCostText->setText("Ticket Cost: $" + fmt::Int(ticketCost));
    if (jackpotText) jackpotText->setText("Jackpot: $" + fmt::Grouped(jackpot));
}

void lottery::closePopUP() {
    if (lotteryPopUp) lotteryPopUp->SetActive(false);
}

// PickNumber keeps the latest draw. A draw of 0.004 wins and one of 0.006 loses.
bool lottery::draw() {
    PickNumber = random->Range(0.0f, 100.0f);
    return PickNumber <= kWinsAtMost;
}

// Takes no money, only happiness. It fills in the caller's sentence, which the caller still has to
// pass to finish.
void lottery::noMoney(std::string& sentence) {
    sentence = "I wanted to buy a lottery ticket, but I had no money. :(";
    events->updateHappiness(-5);
    infoPopUP->additionalTextPopUp("Happiness: -5");
}

void lottery::finish(const std::string& sentence) {
    TextToDisplay = sentence;
    events->LogStringWithReturn(sentence);
    events->DisplayLoggedText();
    infoPopUP->popUp(sentence);
}

void lottery::onBuyOneClicked() {
    std::string sentence;
    if (player->Bank < ticketCost) {
        noMoney(sentence);
    } else {
        player->Bank -= ticketCost;
        if (uIController) uIController->updateUIValues();
        if (draw()) {
            player->Bank += jackpot;
            sentence = kWon;
            events->updateHappiness(99);
            infoPopUP->additionalTextPopUp("Happiness: 100");
        } else {
            sentence = "I bought a lottery ticket, but did not win.";
            events->updateHappiness(-5);
            infoPopUP->additionalTextPopUp("Happiness: -5");
        }
    }
    finish(sentence);
}

void lottery::onTwentyButtonClicked() {
    std::string sentence;
    // The whole bundle must be affordable up front: at $7 a ticket it costs $140, and a bank of
    // $139 is refused.
    if (player->Bank < kTicketsInABundle * ticketCost) {
        noMoney(sentence);
    } else {
        player->Bank -= kTicketsInABundle * ticketCost;
        bool won = false;
        // The loop ends at the first win, with the remaining tickets paid for but not drawn.
        // wonLottery is left at 1 after a win and at 0 after twenty losses.
        for (int i = 0; i < kTicketsInABundle && !won; ++i) {
            if (!draw()) {
                wonLottery = 0;
                continue;
            }
            won = true;
            sentence = kWon;
            events->updateHappiness(99);
            infoPopUP->additionalTextPopUp("Happiness: 100");
            player->Bank += jackpot;
            if (uIController) uIController->updateUIValues();
            closePopUP();
            wonLottery = 1;
        }
        if (!won) {
            sentence = "I bought twenty lottery tickets, but did not win.";
            events->updateHappiness(-10);
            infoPopUP->additionalTextPopUp("Happiness: -10");
        }
        if (uIController) uIController->updateUIValues();
    }
    finish(sentence);
}
