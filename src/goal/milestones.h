// The milestones of a life: each a rule over the records, reached once, on the day it first
// holds. Nothing here keeps anything; `newlyReached` says which rules hold that the record has
// not reached yet.
#pragma once

#include <string>
#include <vector>

#include "goal/record.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

namespace goal {

// What a rule may read.
struct lifeView {
    const ::player& player;
    const record& goal;
    const ::storeGameInfo& owned;
};

struct milestone {
    const char* id;    // kept in the save
    const char* text;  // what the player reads
    const char* asks;  // what it takes, shown until it is reached
    bool (*holds)(const lifeView&);
};

// Every milestone, in the order the screen lists them.
const std::vector<milestone>& milestones();
const milestone* milestoneById(const std::string& id);
// The rules that hold now and are not among `goal.milestones` yet, in list order.
std::vector<const milestone*> newlyReached(const lifeView& life);

// The number of things owned.
int thingsOwned(const ::storeGameInfo& owned);
// A record's highest and lowest statistic (health, happiness, appearance, intelligence,
// popularity), name and value.
struct statistic {
    const char* name;
    float value;
};
statistic highestStatistic(const ::player& p);
statistic lowestStatistic(const ::player& p);

constexpr int kBrokeBelow = 10;  // dollars in the bank that count as broke

}  // namespace goal
