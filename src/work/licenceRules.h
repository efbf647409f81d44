// The rules of the driving licence, as plain functions: what asking about it shows, and what
// the buy button comes to. The behaviour (`drivingLicense`) draws the price, shows and logs;
// these decide.
#pragma once

namespace work {

// Asking about the licence: refused once one is held; else the price, drawn the first time.
enum class licenceQuestion { alreadyHeld, drawThePrice, showThePrice };
licenceQuestion askingAboutTheLicence(int hasDrivingLicense, int alreadyGenerated);

// The buy button. Only a bank holding more than the price buys it.
enum class licenceAnswer {
    noPriceYet,    // nothing drawn yet: it asks instead
    alreadyHeld,   // bought once: refused, nothing spent
    bought,        // the price, a licence and happiness
    tooExpensive,  // refused, and it hurts
};
struct licencePurchase {
    licenceAnswer answer = licenceAnswer::bought;
    int cost = 0;  // taken off the bank
    float happiness = 0;
};
licencePurchase buyingTheLicence(int alreadyGenerated, int hasDrivingLicense, int licenseCost,
                                 int bank);

}  // namespace work
