/*
 * Holds the lottery's arithmetic and its win and refusal rules, without state.
 */
#include "work/lotteryRules.h"

namespace work {

int jackpotOf(int drawn) {
    // Integer division drops the remainder: 1234567 / 100000 is 12, giving 1200000.
    return drawn / 100000 * 100000;
}

bool wins(float pickNumber) {
    return pickNumber <= kWinsAtMost;
}

ticketPurchase buyingTickets(int bank, int tickets, int ticketCost) {
    const int cost = tickets * ticketCost;
    if (bank < cost) return {false, 0, -5};
    return {true, cost, 0};
}

lotteryDraws afterTheDraws(int tickets, bool won, int jackpot) {
    if (won) return {jackpot, 99};
    return {0, tickets >= kTicketsInABundle ? -10.0f : -5.0f};
}

}  // namespace work
