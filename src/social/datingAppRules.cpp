#include "social/datingAppRules.h"

#include <algorithm>

namespace social {

appOpening openingTheApp(int taken, const std::string& myGender,
                         const std::vector<names::name>& firstNames) {
    if (taken != 0) return {appAnswer::doubleDate, ""};
    std::string wanted;
    if (myGender == "Male")
        wanted = "Female";
    else if (myGender == "Female")
        wanted = "Male";
    else
        return {appAnswer::noCard, ""};
    const bool anyone = std::any_of(firstNames.begin(), firstNames.end(),
                                    [&](const names::name& n) { return n.Gender == wanted; });
    return {anyone ? appAnswer::card : appAnswer::nobody, wanted};
}

}  // namespace social
