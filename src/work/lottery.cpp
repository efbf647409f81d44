/*
 * Sells lottery tickets singly or in a bundle of twenty. Opening the panel draws the ticket price
 * and the jackpot, which both buy buttons then use until the next opening. A purchase asks the
 * rules whether the bank covers it, takes the price, draws, and applies the prize and the change
 * in happiness. Whatever the outcome, it ends in `finish`, which logs and shows the one sentence
 * chosen on the way.
 */
#include "work/lottery.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Format.h"
#include "work/lotteryRules.h"

namespace fmt = platform::fmt;

namespace {
constexpr const char* kWon = "I WON THE LOTTERY!!! HELL YEAH!!!";
}

void lottery::onLotteryButtonClicked() {
    if (lotteryPopUp) lotteryPopUp->SetActive(true);
    getLottery();
}

// Replaces the price and the jackpot together. `pickJackpot` is only the raw draw; the sum shown
// and paid is what `jackpotOf` makes of it.
void lottery::getLottery() {
    ticketCost = random->Range(3, 10);
    pickJackpot = random->Range(2000000, 10000000);
    jackpot = work::jackpotOf(pickJackpot);
    if (ticketCostText) ticketCostText->setText("Ticket Cost: $" + fmt::Int(ticketCost));
    if (jackpotText) jackpotText->setText("Jackpot: $" + fmt::Grouped(jackpot));
}

void lottery::closePopUP() {
    if (lotteryPopUp) lotteryPopUp->SetActive(false);
}

bool lottery::draw() {
    // Drawn as a float: whole numbers up to 100 would be far too coarse for a chance of about 1 in
    // 20,000.
    PickNumber = random->Range(0.0f, 100.0f);
    return work::wins(PickNumber);
}

// Covers only what is special to a refused purchase. The sentence goes back through the reference,
// and the caller still has to pass it to `finish`.
void lottery::noMoney(std::string& sentence, float happiness) {
    sentence = "I wanted to buy a lottery ticket, but I had no money. :(";
    events->updateHappiness(happiness);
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
    const work::ticketPurchase ticket = work::buyingTickets(player->Bank, 1, ticketCost);
    if (!ticket.paid) {
        noMoney(sentence, ticket.happiness);
    } else {
        // The price is taken before the draw and is not returned on a win; the prize is added on
        // top.
        player->Bank -= ticket.cost;
        if (uIController) uIController->updateUIValues();
        const bool won = draw();
        const work::lotteryDraws result = work::afterTheDraws(1, won, jackpot);
        if (won) {
            player->Bank += result.prize;
            sentence = kWon;
            events->updateHappiness(result.happiness);
            infoPopUP->additionalTextPopUp("Happiness: 100");
        } else {
            sentence = "I bought a lottery ticket, but did not win.";
            events->updateHappiness(result.happiness);
            infoPopUP->additionalTextPopUp("Happiness: -5");
        }
    }
    finish(sentence);
}

void lottery::onTwentyButtonClicked() {
    std::string sentence;
    const work::ticketPurchase bundle =
        work::buyingTickets(player->Bank, work::kTicketsInABundle, ticketCost);
    if (!bundle.paid) {
        noMoney(sentence, bundle.happiness);
    } else {
        player->Bank -= bundle.cost;
        bool won = false;
        // Stops at the first win. If the fifth ticket wins, the other fifteen are never drawn,
        // though the whole bundle is already paid for.
        for (int i = 0; i < work::kTicketsInABundle && !won; ++i) {
            if (!draw()) {
                wonLottery = 0;
                continue;
            }
            won = true;
            const work::lotteryDraws result =
                work::afterTheDraws(work::kTicketsInABundle, true, jackpot);
            sentence = kWon;
            events->updateHappiness(result.happiness);
            infoPopUP->additionalTextPopUp("Happiness: 100");
            player->Bank += result.prize;
            if (uIController) uIController->updateUIValues();
            closePopUP();
            // Misses before the win set this to 0, so after a paid bundle it tells whether that
            // bundle won.
            wonLottery = 1;
        }
        // A losing bundle lowers happiness once, not once per ticket.
        if (!won) {
            const work::lotteryDraws result =
                work::afterTheDraws(work::kTicketsInABundle, false, jackpot);
            sentence = "I bought twenty lottery tickets, but did not win.";
            events->updateHappiness(result.happiness);
            infoPopUP->additionalTextPopUp("Happiness: -10");
        }
        // Needed for a losing bundle, whose price has not yet reached the screen.
        if (uIController) uIController->updateUIValues();
    }
    finish(sentence);
}
