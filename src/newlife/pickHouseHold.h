// The family a character is born into: income class, annual income, daily pocket money
// and the starting bank balance, drawn on a life's first day.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "state/player.h"
#include "state/tables.h"

class pickHouseHold : public platform::Behaviour {
public:
    householdIncome* household = nullptr;
    float income = 0;
    ::player* player = nullptr;
    int pocketMoney = 0;
    int bank = 0;
    platform::Random* random = nullptr;

    void chooseValues();
};
