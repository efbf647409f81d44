#include "day/firstStart.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "newlife/personality.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"

void firstStart::Awake() {
    if (storeGameInfo->firstStart) {
        storeGameInfo->firstStart = false;
        TaskOnClick();
        return;
    }
    std::string error;
    const auto loaded = events->loadGame(error);
    storeGameInfo->firstStart = false;
    // Nothing moves the welcome panel on a continue; it is simply out of the way.
    if (thisPanel) thisPanel->SetActive(false);
    if (loaded == platform::LoadResult::Status::Ok) {
        if (uIController) uIController->showLoadedLife();
        events->showContinuedLife();
        // The saved day's calendar, until the fresh day press brings the next one.
        if (events->dayText)
            events->dayText->setText("Day:" + platform::fmt::Int(player->dayCount));
        if (events->dayofWeekText) events->dayofWeekText->setText(player->weekCount);
        if (events->ageText) events->ageText->setText("Age:" + platform::fmt::Int(player->age));
        if (uIController) uIController->playernameText(player->name + " " + player->secondName);
        return;
    }
    // No readable life after all: say why on the title screen instead of playing a blank one.
    platform::DebugLog::LogWarning("The saved life could not be loaded: " + error);
    if (loaded == platform::LoadResult::Status::Unreadable && storage && storage->problem().empty())
        storage->markUnreadable(error);
    engine().LoadScene("First Start");
}

void firstStart::TaskOnClick() {
    events->age();
    player->actionLog.clear();
    player->teachersList.clear();
    player->buddyList.clear();
    player->classmatesList.clear();
    player->exList.clear();
    player->taken = 0;
    player->hasBuddy = 0;
    player->enrolled = 0;
    player->alreadyGenerated = 0;
    player->teachersGenerated = 0;
    player->employed = 0;
    player->firstDay = 0;
    player->hoursLeft = 24;
    player->jobHours = 0;
    player->pay = 0;
    player->dayOnJob = 0;
    player->dayCount = 0;
    player->hasDrivingLicense = 0;
    // What the activities keep of a life (the partner's arguments, the gym, the licence's
    // price, the owned assets) starts anew too.
    events->newLifeReset();
    personality->pickAge();
    player->age = personality->selectedAge;
    personality->pickHealth();
    events->dayOfWeek = 1;
    events->onButtonClick();
    if (thisPanel) engine().tweenAnchoredPosition(*thisPanel, {0, 2400}, 0.45f);
}
