/*
 * Pure functions that turn draws, conditions and balances into the shop's decisions, keeping no
 * state.
 */
#include "assets/shopRules.h"

namespace shopping {

int tierOf(int pick, int tierTwoUpTo) {
    if (pick <= 10) return 1;
    return pick <= tierTwoUpTo ? 2 : 3;
}

priceBand priceBandOf(int condition, int middleBandUpTo, float condition10, float condition50,
                      float condition80) {
    if (condition <= 10) return {condition10 / 2, condition10, 1};
    if (condition <= middleBandUpTo) return {condition10, condition50, 2};
    return {condition50, condition80, 3};
}

bool stockTooSmall(int built, std::size_t entries) {
    return built == 1 && entries <= 2;
}

// The price must be strictly below the balance: 500 is refused with a bank of 500. With 600, a
// price of 500.75 pays 500 and gives a selling price of about 417.29.
purchase buying(float cost, int bank) {
    if (cost < static_cast<float>(bank))
        return {true, static_cast<int>(cost), 10, 5, sellingPrice(cost)};
    return {false, 0, -5, 0, 0};
}

float sellingPrice(float cost) {
    return cost / 1.2f;
}

}  // namespace shopping
