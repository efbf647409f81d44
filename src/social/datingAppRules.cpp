/*
 * Decides whether the app shows a card, testing for an existing partner first, then for a wanted
 * gender, then for anyone of that gender.
 */
#include "social/datingAppRules.h"

#include "social/partnerRules.h"

namespace social {

appOpening openingTheApp(int taken, const std::string& myGender,
                         const std::vector<names::name>& firstNames) {
    if (taken != 0) return {appAnswer::doubleDate, ""};
    const wantedPartner w = lookingFor(myGender, "", firstNames);
    if (w.gender.empty()) return {appAnswer::noCard, ""};
    return {w.anyone ? appAnswer::card : appAnswer::nobody, w.gender};
}

}  // namespace social
