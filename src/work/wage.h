// A job's pay: the day's wage and what a morning credits with it. The day's pay step reads the
// same rules from state/earnings.h (the day may not look into the jobs), so there is one wage.
#pragma once

#include "state/earnings.h"

namespace work {

using earnings::morning;
using earnings::morningMoney;
using earnings::wage;

}  // namespace work
