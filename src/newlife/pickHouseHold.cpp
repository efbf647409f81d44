/*
 * Draws one household row, then takes all three amounts from that row's limits; if no row matches,
 * the player record stays unchanged.
 */
#include "newlife/pickHouseHold.h"

void pickHouseHold::chooseValues() {
    const auto* row = bandPick(household->all_names, random->Range(0, 100));
    if (!row) return;
    player->houseHoldIncome = row->houseHoldName;
    income = random->Range(row->minIncome, row->maxIncome);
    player->houseIncomeCash = income;
    pocketMoney = random->Range(row->minPocketMoney, row->maxPocketMoney);
    player->pocketMoney = pocketMoney;
    bank = random->Range(row->minStart, row->maxStart);
    player->Bank = bank;
}
