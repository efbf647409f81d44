// The rule of the dating app, as a plain function: whether opening it shows a card and of
// whom. The behaviour (`love`) draws the stranger, shows the card and says it; a date makes
// the stranger the partner, a hook-up an ex (partnerRules.h) while the character stays
// single.
#pragma once

#include <string>
#include <vector>

#include "state/tables.h"

namespace social {

// Opening the app: refused while taken; a card of a woman for a man and of a man for a woman;
// no card for any other gender text, nor when the first-name table holds nobody of the
// gender wanted.
enum class appAnswer { doubleDate, noCard, nobody, card };
struct appOpening {
    appAnswer answer = appAnswer::noCard;
    std::string wanted;  // the stranger's gender, with a card
};
appOpening openingTheApp(int taken, const std::string& myGender,
                         const std::vector<names::name>& firstNames);

}  // namespace social
