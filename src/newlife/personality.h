// Who the character is at the start of a life: age, birthday and the five statistics drawn
// from a personality band, the statistic bars, and the qualities of a new steady partner.
#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class personality : public platform::Behaviour {
public:
    std::string siblings, father, mother;
    int selectedAge = 0;
    int birthday = 0;
    int day = 0;
    float healthDisplay = 0, happinessDisplay = 0, appearanceDisplay = 0, socialLifeDisplay = 0,
          intelligenceDisplay = 0;
    float takenDisplay = 0;
    platform::ProgressBar* healthBar = nullptr;
    platform::ProgressBar* happinessBar = nullptr;
    platform::ProgressBar* appearanceBar = nullptr;
    platform::ProgressBar* socialLifeBar = nullptr;
    platform::ProgressBar* intelligenceBar = nullptr;
    ::player* player = nullptr;
    ::personalityTraits* PersonalityTraits = nullptr;
    platform::Random* random = nullptr;

    void pickAge();
    void pickHealth();
    void displayPeronality();
    void relationshipPersonality();

    static int ageTableEntry(int i);
    static constexpr int kAgeTableSize = 30;

private:
    int drawAge();
};
