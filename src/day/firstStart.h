// The start of the main scene: a new life (the reset, age and statistics, the first day
// press) or the saved life, decided once when the scene is built. It drives the day (its
// reset, its first press, the load and the continue), so it lives with it in day/, above the
// status (mainscreen/) and the character (newlife/) it also sets.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameStorage.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

class personality;
class events;
class UIController;

class firstStart : public platform::Behaviour {
public:
    platform::GameObject* thisPanel = nullptr;
    ::player* player = nullptr;
    ::personality* personality = nullptr;
    ::events* events = nullptr;
    ::storeGameInfo* storeGameInfo = nullptr;
    int launchCount = 0;
    int age = 0;
    platform::Button* randomButton = nullptr;
    platform::Button* startGame = nullptr;
    std::string test;

    // Wiring outside the rules' fields.
    UIController* uIController = nullptr;
    platform::GameStorage* storage = nullptr;

    void Awake() override;
    void TaskOnClick();
};
