#include "day/events.h"

#include <cstdio>

#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "newlife/pickHouseHold.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/StorageSync.h"
#include "state/calendar.h"
#include "state/earnings.h"
#include "state/savedLife.h"

namespace fmt = platform::fmt;

namespace {
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

float bounded(float value) {
    if (value >= 99) value = 99;
    if (value <= 1) value = 1;
    return value;
}

void runSteps(const std::vector<events::Step>& steps) {
    for (const auto& step : steps) step();
}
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
    int64_t h = static_cast<int64_t>(player->hoursLeft) + hours;
    if (h >= 24) h = 24;
    if (h <= 0) h = 0;
    player->hoursLeft = static_cast<int>(h);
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
    resetValues();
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
        runSteps(onFirstDay);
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

void events::playerSleep() {
    int sleep = random->Range(5, 10);
    if (calendar::isDayOff(dayOfWeek)) {
        player->hoursLeft = 24 - sleep;
    } else if (dayOfWeek <= 5) {
        if (player->employed == 1) player->dayOnJob = player->dayOnJob + 1;
        player->hoursLeft = 24 - sleep - player->jobHours;
        runSteps(onWeekdayMorning);
    }
    if (player->dayCount >= 2) {
        LogStringWithReturn("I slept for " + fmt::Int(sleep) + "hours.");
        DisplayLoggedText();
    }
    refresh();
}

void events::resetValues() {
    // The activities first: the college says the classes of the day that ends.
    runSteps(onNewDay);
    player->workedHarder = 0;
    player->skippedForToday = 0;
    player->workedForToday = 0;
}

void events::newLifeReset() {
    runSteps(onNewLife);
}

void events::showContinuedLife() {
    if (continued_) return;
    continued_ = true;
    runSteps(onContinuedLife);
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
    // The log is part of the record: what follows the record (the goal's milestones) reads it
    // again with the figures. An action that changes only the log and a professor's feeling
    // is shown again this way, as every other action's change is.
    refresh();
    if (!descriptionText) return;
    // The log view reads the log in place; showing it again lays out only what was added.
    // The continued life's log was measured while its first day ran.
    const auto& log = player->actionLog;
    if (descriptionText->preparedFor(log)) descriptionText->showPrepared();
    descriptionText->dropPrepared();
    descriptionText->follow(log, log.text().size());
}

platform::Routine events::prepareLog() {
    // Not in the continue's own frame, which shows the life as soon as it can.
    co_await platform::WaitForSeconds{0.02f};
    const auto& log = player->actionLog;
    if (!descriptionText || descriptionText->follows(log) ||
        log.text().size() < platform::Text::kByParagraphFrom)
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

// ---- save, load, quit ----------------------------------------------------------------------

nlohmann::json events::savedFields() const {
    return nlohmann::json{{"days", days},
                          {"firstDay", firstDay},
                          {"firstBank", firstBank},
                          {"pocketCash", pocketCash},
                          {"dayOfWeek", dayOfWeek},
                          {"weekCount", weekCount},
                          {"incomeMath", incomeMath},
                          {"income", income},
                          {"newDescription", newDescription},
                          {"oldDescription", oldDescription},
                          {"playerName", playerName},
                          {"houseHold", houseHold},
                          {"houseHoldDisplay", houseHoldDisplay},
                          {"collegeName", collegeName},
                          {"uniSchedule", uniSchedule},
                          {"month", month}};
}

void events::saveGame() {
    writeSave(true);
}

bool events::writeSave(bool durable) {
    if (!saveStore) return true;
    std::string error;
    bool saved = false;
    if (dayInProgress_) {
        // Only the stored whole day counts; make sure it is on the disk. While saves fail,
        // what is stored is older still, and that stays said.
        if (!lastSaveError_.empty()) {
            reportSave(false, lastSaveError_);
            return false;
        }
        if (!durable || saveStore->sync(error)) return true;
    } else {
        savedLife::DayKeys keys;
        keys.reserve(1 + savedWithLife.size());
        keys.push_back({"events", [this] { return savedFields(); }});
        for (const auto& part : savedWithLife)
            keys.push_back({part.key, part.save, part.revision ? part.revision() : 0});
        saved = savedLife::write(*saveStore, *player, logStored_, std::move(keys), durable, error,
                                 chartRow ? chartRow() : std::string());
    }
    reportSave(saved, error);
    return saved;
}

void events::reportSave(bool saved, const std::string& error) {
    if (saved) {
        platform::keepSavedFiles();  // the browser's copy of the files (nothing elsewhere)
        if (!lastSaveError_.empty()) {
            lastSaveError_.clear();
            if (saveMarker) saveMarker->SetActive(false);
            if (quitQuestion) quitQuestion->setText(kQuitQuestion);
        }
        if (!savedOnce_) {
            savedOnce_ = true;
            if (onFirstSave) onFirstSave();
        }
        if (std::string notice = saveStore ? saveStore->takeNotice() : std::string();
            !notice.empty() && infoPopUp) {
            infoPopUp->headerTextpopUp("Save file replaced");
            infoPopUp->popUp(notice);
        }
        if (onSaveResult) onSaveResult(true);
        return;
    }
    platform::DebugLog::LogWarning("The life could not be saved: " + error);
    std::fprintf(stderr, "campus-days: the life could not be saved: %s\n", error.c_str());
    const bool first = lastSaveError_.empty();
    lastSaveError_ = error;
    if (saveMarker) saveMarker->SetActive(true);
    if (quitQuestion)
        quitQuestion->setText(std::string(kQuitUnsaved) + "\nYour latest days are not saved.");
    // Said once, when saving starts to fail; the marker stays while it goes on failing.
    if (first && infoPopUp) {
        infoPopUp->headerTextpopUp("Not saved");
        infoPopUp->popUp("Your life could not be saved:\n" + error);
        infoPopUp->additionalTextPopUp(
            "Free some disk space or let the game write to its save folder. Each new day tries "
            "again; until one succeeds, quitting loses the days since the last save.");
    }
    if (onSaveResult) onSaveResult(false);
}

platform::LoadResult::Status events::loadGame(std::string& error) {
    using Status = platform::LoadResult::Status;
    if (!saveStore) {
        error = "no life has been saved yet";
        return Status::Missing;
    }
    // The record is read aside, then the other keys of the life as its day saved them (a
    // record from before that kept them: as the store holds them), so a broken one refuses
    // the whole load and changes nothing, and an older day's record falls back as one day.
    ::player loaded;
    savedLife::Read stored = savedLife::read(*saveStore, loaded, true);
    if (stored.status == Status::Missing) {
        error = "no life has been saved yet";
        return Status::Missing;
    }
    if (stored.status == Status::Unreadable) {
        error = stored.error;
        return Status::Unreadable;
    }
    for (const auto& part : savedWithLife) {
        if (!part.read) continue;
        platform::LoadResult value;
        if (stored.withDay.is_object()) {
            auto kept = stored.withDay.find(part.key);
            value.status = kept != stored.withDay.end() ? Status::Ok : Status::Missing;
            if (kept != stored.withDay.end()) value.value = *kept;
        } else {
            value = saveStore->load(part.key);
        }
        if (value.status == Status::Unreadable) {
            error = value.error;
            return Status::Unreadable;
        }
        std::string why;
        if (!part.read(value.status == Status::Ok ? &value.value : nullptr, why)) {
            error = "the save \"" + part.key + "\" is not readable: " + why;
            return Status::Unreadable;
        }
    }
    *player = std::move(loaded);
    for (const auto& part : savedWithLife)
        if (part.apply) part.apply();
    logStored_ = player->actionLog.size();
    dayInProgress_ = false;
    restoreCalendar();
    blockActivities(true);
    // Nothing may press the day before the load's own press has run.
    if (daybutton) daybutton->interactable = false;
    if (stored.fellBack && infoPopUp) {
        infoPopUp->headerTextpopUp("Save damaged");
        infoPopUp->popUp(stored.notice());
    }
    StartCoroutine(loadGames());
    StartCoroutine(prepareLog());
    return Status::Ok;
}

void events::restoreCalendar() {
    dayOfWeek = 0;
    for (int i = 0; i < 7; ++i)
        if (player->weekCount == kWeekdays[i]) dayOfWeek = i + 1;
    weekCount = player->weekCounter > 0 ? player->weekCounter : 1;
}

platform::Routine events::loadGames() {
    co_await platform::WaitForSeconds{0.5f};
    onButtonClick();
}

void events::onQuitYesButtonClicked() {
    const bool warned = !lastSaveError_.empty();
    const bool saved = writeSave(true);
    // A save that fails only now is said first (the pop-up); quitting is asked again, this
    // time without saving.
    if (!saved && !warned) return;
    infoPopUp->popUp(saved ? "" : "Your latest days were not saved.");
    infoPopUp->headerTextpopUp("GOOD BYE");
    infoPopUp->additionalTextPopUp("\n <b>OK BYE</b>");
    StartCoroutine(quitSoon());
}

platform::Routine events::quitSoon() {
    co_await platform::WaitForSeconds{0.5f};
    engine().Quit();
}
