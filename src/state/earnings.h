// What a job earns and what a morning brings, as plain arithmetic: the day's pay step
// (events::pocketMoney) credits it, and anything else that needs a job's pay reads it from
// here, so there is one wage in the game. Money only; the bank's own bounds are
// savedLife::addMoney's.
#pragma once

#include <cstdint>

namespace earnings {

// A day's wage: the hours times the whole dollars of the hourly pay (12.9 an hour pays 12),
// never below 0 and never more than the bank can hold.
int64_t wage(int hours, float pay);

// What a morning credits: the pocket money every morning; with a job, the day's wage on a
// working day and nothing more on a day off (Saturday, Sunday, and the 8 that a Sunday's
// press counts to before the week rolls over).
struct morning {
    int64_t pocketMoney = 0;
    int64_t wage = 0;
    bool paysWage = false;   // employed on a working day: the wage is credited (0 or more)
    bool jobDayOff = false;  // employed on a day off
};
morning morningMoney(int pocketMoney, int employed, int jobHours, float pay, int dayOfWeek);

}  // namespace earnings
