/*
 * Settles a night out by time first, then money; a bank equal to the price gets in.
 */
#include "work/clubRules.h"

#include "day/statRules.h"

namespace work {

nightOut goingClubbing(int hoursLeft, int bank, int cost) {
    if (!stats::anHourLeft(hoursLeft)) return {clubAnswer::noTime};
    if (bank >= cost) return {clubAnswer::wentIn, cost, 10, 10, -3};
    return {clubAnswer::noMoney, 0, -5, -5, 0};
}

}  // namespace work
