// The rules of the lottery, as plain functions: the prize a drawn jackpot comes to, whether a
// draw wins, whether a purchase is paid, and what its draws do. The behaviour (`lottery`)
// draws the numbers, shows and logs; these decide.
#pragma once

namespace work {

// A ticket wins when the draw from 0 to 100 is this or less: about 1 in 20,000.
inline constexpr float kWinsAtMost = 0.005f;
// The tickets of the bigger purchase.
inline constexpr int kTicketsInABundle = 20;

// The jackpot drawn, rounded down to a hundred thousand.
int jackpotOf(int drawn);
bool wins(float pickNumber);

// A purchase of `tickets` before any draw: paid (the price of each ticket), or refused for
// want of money, which costs happiness.
struct ticketPurchase {
    bool paid = false;
    int cost = 0;  // taken off the bank when paid
    float happiness = 0;
};
ticketPurchase buyingTickets(int bank, int tickets, int ticketCost);

// What a paid purchase's draws did: the first win pays the jackpot and takes happiness to
// its cap; no win costs happiness, more for the bundle.
struct lotteryDraws {
    int prize = 0;  // added to the bank
    float happiness = 0;
};
lotteryDraws afterTheDraws(int tickets, bool won, int jackpot);

}  // namespace work
