// The rules of a night out, as plain functions: whether there is time, and what going in or
// being turned away for want of money does. The behaviour (`club`) draws the club, shows and
// logs; this decides.
#pragma once

namespace work {

enum class clubAnswer {
    noTime,   // less than an hour left: the standard refusal, nothing spent
    wentIn,   // the price and 3 hours
    noMoney,  // turned away: it hurts
};
struct nightOut {
    clubAnswer answer = clubAnswer::wentIn;
    int cost = 0;  // taken off the bank
    float happiness = 0, popularity = 0;
    int hours = 0;  // added to the hours left (a night out takes them)
};
nightOut goingClubbing(int hoursLeft, int bank, int cost);

}  // namespace work
