/*
 * Draws a character's age, birthday and statistics, and a partner's qualities, from an age table
 * and personality bands. Results go into the shared player record, which the bars read directly,
 * so displayPeronality has to be called again after a change.
 */
#include "newlife/personality.h"

namespace {
// Eighteen-year-olds fill most of a freshman class; the odd older student makes it.
constexpr std::array<int, personality::kAgeTableSize> kAges = {
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19,
    19, 19, 19, 20, 20, 20, 21, 21, 22, 22, 23, 23, 24, 25, 26};
}  // namespace

int personality::ageTableEntry(int i) {
    // at() throws std::out_of_range outside 0 to 29, negative values included, since the cast
    // makes them huge.
    return kAges.at(static_cast<size_t>(i));
}

int personality::drawAge() {
    // Repeats weight the draw: 18 fills 13 of the 30 slots, 26 just one. Range must exclude its
    // upper bound here, as index 30 would lie past the table.
    return kAges[static_cast<size_t>(random->Range(0, kAgeTableSize))];
}

void personality::pickAge() {
    selectedAge = drawAge();
    day = 1;
    birthday = random->Range(1, 365);
    player->birthDay = birthday;
}

void personality::pickHealth() {
    // One draw picks the band for all five statistics; without a band they keep their earlier
    // values.
    const auto* band = bandPick(PersonalityTraits->m_Items, random->Range(0, 100));
    if (!band) return;
    healthDisplay = player->health = random->Range(band->minLevel, band->maxLevel);
    happinessDisplay = player->happiness = random->Range(band->minHappiness, band->maxHappiness);
    appearanceDisplay = player->appearance =
        random->Range(band->minAppearance, band->maxAppearance);
    socialLifeDisplay = player->socialLife =
        random->Range(band->minSocialLife, band->maxSocialLife);
    intelligenceDisplay = player->Intelligence =
        random->Range(band->minIntelligence, band->maxIntelligence);
}

void personality::displayPeronality() {
    if (healthBar) healthBar->currentPercent = player->health;
    if (happinessBar) happinessBar->currentPercent = player->happiness;
    if (appearanceBar) appearanceBar->currentPercent = player->appearance;
    if (socialLifeBar) socialLifeBar->currentPercent = player->socialLife;
    if (intelligenceBar) intelligenceBar->currentPercent = player->Intelligence;
}

void personality::relationshipPersonality() {
    if (player->taken != 0) return;
    // The age does not depend on a band, so it changes even when none is found below.
    player->relationShipAge = drawAge();
    const auto* band = bandPick(PersonalityTraits->m_Items, random->Range(0, 100));
    if (!band) return;
    player->relationshipHealth = random->Range(band->minLevel, band->maxLevel);
    player->relationshipLooks = random->Range(band->minAppearance, band->maxAppearance);
    player->relationshipIntelligence = random->Range(band->minIntelligence, band->maxIntelligence);
}
