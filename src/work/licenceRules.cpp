/*
 * Answers asking and buying from the licence, the price flag and the bank.
 */
#include "work/licenceRules.h"

namespace work {

licenceQuestion askingAboutTheLicence(int hasDrivingLicense, int alreadyGenerated) {
    if (hasDrivingLicense != 0) return licenceQuestion::alreadyHeld;
    if (alreadyGenerated == 0) return licenceQuestion::drawThePrice;
    return licenceQuestion::showThePrice;
}

licencePurchase buyingTheLicence(int alreadyGenerated, int hasDrivingLicense, int licenseCost,
                                 int bank) {
    // Looked at before the licence: a holder with no price drawn is sent to the asking, which then
    // answers `alreadyHeld`.
    if (alreadyGenerated == 0) return {licenceAnswer::noPriceYet};
    if (hasDrivingLicense != 0) return {licenceAnswer::alreadyHeld};
    // At a price of 700, a bank of 701 buys and 700 does not.
    if (licenseCost < bank) return {licenceAnswer::bought, licenseCost, 10};
    return {licenceAnswer::tooExpensive, 0, -10};
}

}  // namespace work
