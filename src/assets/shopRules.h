// The rules of the shop, as plain functions: which tier a draw gives an offer, the band an
// offer's price is drawn in from its condition, when a stock is built anew, what a purchase
// comes to, and what an owned asset sells for. The behaviour (`assets`) draws, places, shows
// and logs; these decide.
#pragma once

#include <cstddef>

namespace shopping {

// What tells the two categories' draws apart.
struct category {
    const char* typeName;  // on the offer and the owned record
    int tierTwoUpTo;       // a tier draw above 10 and up to this is tier 2; above it, tier 3
    int middleBandUpTo;    // a condition above 10 and up to this is priced in the middle band
};
inline constexpr category kVehicles{"Vehicle", 50, 50};
inline constexpr category kGadgets{"Gadget", 35, 20};

// The tier a draw from 0 to 99 gives: 1 up to 10, 2 up to the category's mark, 3 above it.
// A stock entry is on offer when the tier drawn for it is its `luxury`.
int tierOf(int pick, int tierTwoUpTo);

// The band an offer's price is drawn in (both ends included), from the offer's condition
// (0 to 99) and its price points: up to 10, half of condition10 to condition10; up to the
// category's mark, condition10 to condition50; above it, condition50 to condition80.
struct priceBand {
    float low = 0, high = 0;
    int band = 3;  // 1, 2 or 3, as the debug log tells it
};
priceBand priceBandOf(int condition, int middleBandUpTo, float condition10, float condition50,
                      float condition80);

// A built stock this small would show next to nothing: it is built anew.
bool stockTooSmall(int built, std::size_t entries);

// Buying the offer last tapped: only a bank holding more than the price buys it (the
// balance taken as a real number), and the whole dollars of the price are paid.
struct purchase {
    bool bought = false;
    int paid = 0;  // taken off the bank
    float happiness = 0, popularity = 0;
    float sellingPrice = 0;  // of the owned record
};
purchase buying(float cost, int bank);

// What an owned asset sells for: its price divided by 1.2.
float sellingPrice(float cost);

}  // namespace shopping
