/*
 * Computes the day's wage and a morning's credits from plain values, leaving it to the caller to
 * credit them.
 */
#include "state/earnings.h"

#include <algorithm>
#include <cmath>

#include "state/calendar.h"
#include "state/savedLife.h"

namespace earnings {

int64_t wage(int hours, float pay) {
    if (!std::isfinite(pay) || pay <= 0 || hours <= 0) return 0;
    const double perHour = std::min<double>(std::trunc(pay), savedLife::kMaxPay);
    // Multiplying in double lets the cap apply before the conversion, so a huge product cannot
    // overflow int64_t.
    return static_cast<int64_t>(std::min<double>(perHour * hours, savedLife::kMaxBank));
}

morning morningMoney(int pocketMoney, int employed, int jobHours, float pay, int dayOfWeek) {
    morning m;
    m.pocketMoney = pocketMoney;
    if (employed != 1) return m;
    if (calendar::isDayOff(dayOfWeek)) {
        m.jobDayOff = true;
        return m;
    }
    m.paysWage = true;
    m.wage = wage(jobHours, pay);
    return m;
}

}  // namespace earnings
