#include "day/events.h"

#include "day/statRules.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "newlife/pickHouseHold.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "state/calendar.h"
#include "state/earnings.h"
#include "state/savedLife.h"

namespace fmt = platform::fmt;
using stats::bounded;

namespace {
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};
}  // namespace

void events::refresh() {
    if (refreshScreen) refreshScreen();
}

// ---- stats and the time budget -------------------------------------------------------------

void events::updateHappiness(float happy) {
    player->happiness = bounded(player->happiness + happy);
    refresh();
}
void events::updateHealth(float h) {
    player->health = bounded(player->health + h);
    refresh();
}
void events::updateAppearance(float looks) {
    player->appearance = bounded(player->appearance + looks);
    refresh();
}
void events::updateIntelligence(float intelligence) {
    player->Intelligence = bounded(player->Intelligence + intelligence);
    refresh();
}
void events::updateSocialLife(float s) {
    player->socialLife = bounded(player->socialLife + s);
    refresh();
}
void events::updateRelationshipMeter(float meter) {
    player->relationshipMeter = bounded(player->relationshipMeter + meter);
    refresh();
}

void events::updateHoursLeft(int hours) {
    player->hoursLeft = stats::hoursAfter(player->hoursLeft, hours);
    refresh();
}

void events::updateBank(int bank) {
    player->Bank = savedLife::addMoney(player->Bank, bank);
    refresh();
}

void events::notEnoughTime() {
    player->hoursLeft = 0;
    infoPopUp->popUp("You do not have enough time. \n Start a new day to continue");
    infoPopUp->additionalTextPopUp("Hours Left: 0");
}

void events::noDoubleDate() {
    infoPopUp->headerTextpopUp("Date");
    infoPopUp->popUp("You are dating " + player->relationshipName + ".\nYou cannot double date.");
    infoPopUp->additionalTextPopUp("\n \n \n \n <size=20> Yet ;) </size=20> ");
}

// The morning's money: the pocket money, and on a working day the job's wage (its hours
// times the whole dollars of its pay), whether or not that day's work is done later.
void events::pocketMoney() {
    const earnings::morning m = earnings::morningMoney(player->pocketMoney, player->employed,
                                                       player->jobHours, player->pay, dayOfWeek);
    player->Bank = savedLife::addMoney(player->Bank, m.pocketMoney);
    if (m.jobDayOff) platform::DebugLog::Log("It is my day off");
    if (!m.paysWage) return;
    const int before = player->Bank;
    player->Bank = savedLife::addMoney(player->Bank, m.wage);
    const int64_t paid = static_cast<int64_t>(player->Bank) - before;
    for (const auto& told : onWagePaid) told(paid);
}

// ---- the day -----------------------------------------------------------------------------

void events::onButtonClick() {
    if (dayHeld && dayHeld()) return holdTheDay();
    resetValues();
    // The day just counted may have ended the studies or asked for a choice.
    if (dayHeld && dayHeld()) return holdTheDay();
    dayInProgress_ = true;
    LogStringWithReturn("\n <color=#FF3800><b>Day: " +
                        fmt::Int(savedLife::nextCount(player->dayCount)) + "</b></color>");
    firstDay = player->firstDay;
    if (firstDay != 0) {
        if (random->Range(0, 10) <= 2) {
            newDescription = eventscontainer->PickRandomly().GetEventName();
            updateHappiness(eventscontainer->Chosen().GetHappiness());
            updateAppearance(eventscontainer->Chosen().GetAppearance());
            updateHealth(eventscontainer->Chosen().GetHealth());
            updateIntelligence(eventscontainer->Chosen().GetIntelligence());
            updateSocialLife(eventscontainer->Chosen().GetSocialLife());
            refresh();
            LogStringWithReturn(newDescription);
        }
        dayOfWeek = dayOfWeek + 1;
    } else {
        // A new life: none of its log is stored yet.
        logStored_ = 0;
        firstDayStart();
        phases.run(dayPhase::beginTheLife);
        weekCount = 1;
        // The week of the record starts with the life, so a continue in the first week
        // restores week 1 rather than whatever an earlier life left there.
        player->weekCounter = 1;
    }
    player->firstDay = savedLife::nextCount(player->firstDay);
    dayButton();
    if (daybutton) daybutton->interactable = false;
    blockActivities(true);
    // The save waits for the day's finish, so a saved day is always a whole one.
    if (player->firstDay == 40 && wendlorPopUp) wendlorPopUp->SetActive(true);
}

void events::holdTheDay() {
    days = player->dayCount;
    if (dayText) dayText->setText("Day:" + fmt::Int(days));
    if (dayofWeekText) dayofWeekText->setText(player->weekCount);
    if (ageText) ageText->setText("Age:" + fmt::Int(player->age));
    if (uIController) uIController->playernameText(player->name + " " + player->secondName);
    if (daybutton) daybutton->interactable = true;
    blockActivities(false);
    dayInProgress_ = false;
    DisplayLoggedText();
    refresh();
    if (onDayHeld) onDayHeld();
    writeSave(false);
}

void events::blockActivities(bool blocked) {
    for (platform::Button* b : activityButtons) b->interactable = !blocked;
}

void events::dayButton() {
    StartCoroutine(DisplayText());
    engine().layout();
}

platform::Routine events::DisplayText() {
    co_await platform::WaitForSeconds{0.7f};
    player->dayCount = savedLife::nextCount(player->dayCount);
    age();
    // Pocket money (and a wage on working days) arrives each morning after the first day,
    // once the new day's weekday is known.
    if (player->firstDay > 1) pocketMoney();
    DisplayLoggedText();
    if (daybutton) daybutton->interactable = true;
    blockActivities(false);
    if (personality) personality->displayPeronality();
    alignText();
    refresh();
    dayInProgress_ = false;
    writeSave(false);
}

void events::age() {
    days = player->dayCount;
    updateDayValues();
    if (ageText) ageText->setText("Age:" + fmt::Int(player->age));
    if (uIController) uIController->playernameText(player->name + " " + player->secondName);
    if (personality) personality->displayPeronality();
}

void events::updateDayValues() {
    if (dayText) dayText->setText("Day:" + fmt::Int(days));
    if (dayOfWeek >= 8) {
        dayOfWeek = 1;
        weekCount = savedLife::nextCount(weekCount);
        player->weekCounter = weekCount;
    }
    if (dayOfWeek >= 1 && dayOfWeek <= 7) player->weekCount = kWeekdays[dayOfWeek - 1];
    if (dayofWeekText) dayofWeekText->setText(player->weekCount);
    playerSleep();
}

void events::restoreCalendar() {
    dayOfWeek = 0;
    for (int i = 0; i < 7; ++i)
        if (player->weekCount == kWeekdays[i]) dayOfWeek = i + 1;
    weekCount = player->weekCounter > 0 ? player->weekCounter : 1;
}

void events::playerSleep() {
    int sleep = random->Range(5, 10);
    if (calendar::isDayOff(dayOfWeek)) {
        player->hoursLeft = 24 - sleep;
    } else if (dayOfWeek <= 5) {
        if (player->employed == 1) player->dayOnJob = player->dayOnJob + 1;
        player->hoursLeft = 24 - sleep - player->jobHours;
        phases.run(dayPhase::goToClasses);
    }
    if (player->dayCount >= 2) {
        LogStringWithReturn("I slept for " + fmt::Int(sleep) + "hours.");
        DisplayLoggedText();
    }
    refresh();
}

void events::resetValues() {
    // The activities first: the day that ends is counted and told before its flags go.
    phases.run(dayPhase::countTheDay);
    phases.run(dayPhase::logTheDay);
    phases.run(dayPhase::clearTheDaysFlags);
    player->workedHarder = 0;
    player->skippedForToday = 0;
    player->workedForToday = 0;
}

void events::newLifeReset() {
    phases.run(dayPhase::startANewLife);
}

void events::showContinuedLife() {
    if (continued_) return;
    continued_ = true;
    phases.run(dayPhase::showTheSavedLife);
}

void events::firstDayStart() {
    if (pickHouseHold) pickHouseHold->chooseValues();
    houseHold = player->houseHoldIncome;
    incomeMath = player->houseIncomeCash / 1000;
    income = static_cast<float>(fmt::RoundHalfEven(incomeMath) * 1000);
    pocketCash = player->pocketMoney;
    LogStringWithReturn("I belong to " + houseHold + " family.\n My family's annual income is $" +
                        fmt::Grouped(income) + ".");
    LogStringWithReturn("I have $" + fmt::Int(player->Bank) +
                        " in my bank.\nMy daily pocket money is $" + fmt::Int(pocketCash) + ".");
    refresh();
}

// ---- the life log --------------------------------------------------------------------------

void events::LogStringWithReturn(const std::string& stringToAdd) {
    player->actionLog.push_back(stringToAdd + "\n");
}

void events::DisplayLoggedText() {
    // The log view reads the log in place; showing it again lays out only what was added.
    // The continued life's log was measured while its first day ran.
    const auto& log = player->actionLog;
    if (descriptionText) {
        if (descriptionText->preparedFor(log)) descriptionText->showPrepared();
        descriptionText->dropPrepared();
        descriptionText->follow(log, log.bytes());
    }
    // What follows the log (the goal's milestones) reads it again: an action that changes only
    // the log and a professor's feeling reaches it this way.
    for (const auto& step : onLogShown) step();
}

platform::Routine events::prepareLog() {
    // Not in the continue's own frame, which shows the life as soon as it can.
    co_await platform::WaitForSeconds{0.02f};
    const auto& log = player->actionLog;
    if (!descriptionText || descriptionText->follows(log) ||
        log.bytes() < platform::Text::kByParagraphFrom)
        co_return;
    descriptionText->prepare(log);
}

void events::alignText() {
    if (!textToMove) return;
    auto& r = textToMove->rect;
    if (player->dayCount <= 2) {
        r.pivot = {0, 1};
        return;
    }
    engine().layout();  // the height difference must reflect the text just shown
    r.pivot = alignedPivot(r.sizeDelta.y, r.pivot);
    textToMove->setWorldPosition({textToMove->worldPivotPosition().x, 600});
}

platform::Vec2 events::alignedPivot(float heightDifference, platform::Vec2 current) {
    if (heightDifference <= -60) return {0, 1};
    if (heightDifference >= -50) return {0, 0};
    return current;
}
