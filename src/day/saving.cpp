// Saving, loading and quitting: the day's save at the end of its finish and the durable save
// of quitting, the continue's load with the keys saved with the life, and the quit. What the
// player is told about a save is the listeners' (saveMessages.h); a load says its own
// fallback.
#include <cstdio>

#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/StorageSync.h"
#include "state/savedLife.h"

// ---- save ----------------------------------------------------------------------------------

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
    if (lookOnly) {
        reportLookOnly();
        return false;
    }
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
        // What the file holds of the log now reads back from it: a long log's older text
        // leaves memory.
        if (saved) player->actionLog.keepStored(logStored_, saveStore->logReader());
    }
    reportSave(saved, error);
    return saved;
}

void events::reportSave(bool saved, const std::string& error) {
    saveOutcome outcome;
    outcome.saved = saved;
    outcome.failedBefore = !lastSaveError_.empty();
    if (saved) {
        platform::keepSavedFiles();  // the browser's copy of the files (nothing elsewhere)
        if (!savedOnce_) {
            savedOnce_ = true;
            if (onFirstSave) onFirstSave();
        }
        // Written, but the browser keeps none of it yet: still not saved until it does
        // (storageKept says so).
        if (storageFailing_) return;
        lastSaveError_.clear();
        if (saveStore) outcome.notice = saveStore->takeNotice();
    } else {
        platform::DebugLog::LogWarning("The life could not be saved: " + error);
        std::fprintf(stderr, "campus-days: the life could not be saved: %s\n", error.c_str());
        outcome.error = error;
        lastSaveError_ = error;
    }
    for (const auto& told : onSaveResult) told(outcome);
}

void events::storageKept(const std::string& error) {
    if (lookOnly) return;
    if (error.empty()) {
        if (!storageFailing_) return;
        storageFailing_ = false;
        lastSaveError_.clear();
        saveOutcome outcome;
        outcome.saved = true;
        outcome.failedBefore = true;
        for (const auto& told : onSaveResult) told(outcome);
        return;
    }
    storageFailing_ = true;
    reportSave(false, "the browser did not keep it (" + error + ")");
}

void events::listenToStorage() {
    platform::onKept() = [this](const std::string& error) { storageKept(error); };
    listeningToStorage_ = true;
}

events::~events() {
    // The listener is this object's: a scene goes before the next one is built, whose day
    // cycle then sets its own.
    if (listeningToStorage_) platform::onKept() = nullptr;
}

const char* events::lookOnlyText() {
    return platform::kInBrowser ? kLookOnlyTab : kLookOnly;
}

const char* events::quitLookOnlyText() {
    return platform::kInBrowser ? kQuitLookOnlyTab : kQuitLookOnly;
}

void events::reportLookOnly() {
    saveOutcome outcome;
    outcome.lookOnly = true;
    outcome.failedBefore = toldLookOnly_;
    toldLookOnly_ = true;
    for (const auto& told : onSaveResult) told(outcome);
}

// ---- load ----------------------------------------------------------------------------------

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
    // Every key the life reads, read as the day held it by the reader of its owner: a day
    // whose keys do not all read gives way to the newest one before it whose keys do.
    std::vector<savedLife::KeyReader> readers;
    for (const auto& part : savedWithLife) readers.push_back({part.key, part.read});
    // Each reader keeps aside what it read last, which is the day used: its keys were the last
    // read, and read whole.
    const savedLife::KeysCheck keysRead = savedLife::keysCheck(*saveStore, std::move(readers));
    savedLife::Read stored = savedLife::read(*saveStore, loaded, true, keysRead);
    if (stored.status == Status::Missing) {
        error = "no life has been saved yet";
        return Status::Missing;
    }
    if (stored.status == Status::Unreadable) {
        error = stored.error;
        return Status::Unreadable;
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
        infoPopUp->notice({.header = "Save damaged", .body = stored.notice(), .additional = {}});
    }
    StartCoroutine(loadGames());
    StartCoroutine(prepareLog());
    return Status::Ok;
}

platform::Routine events::loadGames() {
    co_await platform::WaitForSeconds{0.5f};
    onButtonClick();
}

// ---- quit ----------------------------------------------------------------------------------

void events::onQuitYesButtonClicked() {
    // A game that only looks has said so from the title on: it leaves without asking again.
    const bool warned = !lastSaveError_.empty() || lookOnly;
    const bool saved = writeSave(true);
    // A save that fails only now is said first (the pop-up); quitting is asked again, this
    // time without saving.
    if (!saved && !warned) return;
    infoPopUp->popUp(saved      ? ""
                     : lookOnly ? quitLookOnlyText()
                                : "Your latest days were not saved.");
    infoPopUp->headerTextpopUp("GOOD BYE");
    infoPopUp->additionalTextPopUp("\n <b>OK BYE</b>");
    StartCoroutine(quitSoon());
}

platform::Routine events::quitSoon() {
    co_await platform::WaitForSeconds{0.5f};
    engine().Quit();
}
