// The day cycle and everything that rides on it: the bounded stat and hours operations and
// the standard refusals, the day press and its timed finish, the life log and its
// alignment (events.cpp), and saving, loading and quitting (saving.cpp). One object of the
// main scene. What the player is told about saving listens to it (saveMessages.h).
//
// Of the three folders between ui/ and the activities, day/ is the top one: it includes
// mainscreen/ (the status and the pop-up) and newlife/ (the character and the family), and
// neither of them includes it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "day/dayPhases.h"
#include "platform/Behaviour.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class personality;
class pickHouseHold;
class UIController;
class infoPopUP;

class events : public platform::Behaviour {
public:
    // Declared fields, in order. Fields no operation uses are kept because they are saved
    // with the object.
    int days = 0;
    int firstDay = 0;
    int firstBank = 0;
    int pocketCash = 0;
    int dayOfWeek = 0;
    int weekCount = 0;
    float incomeMath = 0;
    float income = 0;
    std::string newDescription;
    std::string oldDescription;
    std::string playerName;
    std::string houseHold;
    std::string houseHoldDisplay;
    std::string collegeName;
    std::string uniSchedule;
    std::string month;
    platform::Text* descriptionText = nullptr;
    platform::Text* ageText = nullptr;
    platform::Text* dayText = nullptr;
    platform::Text* monthText = nullptr;
    platform::Text* dayofWeekText = nullptr;
    platform::GameObject* textScrollRect = nullptr;
    platform::GameObject* textToMove = nullptr;
    platform::Button* daybutton = nullptr;
    ::personality* personality = nullptr;
    ::player* player = nullptr;
    ::pickHouseHold* pickHouseHold = nullptr;
    ::eventscontainer* eventscontainer = nullptr;
    UIController* uIController = nullptr;
    infoPopUP* infoPopUp = nullptr;
    platform::GameObject* wendlorPopUp = nullptr;

    // ---- where the activities join the day ----------------------------------------------
    // Each activity's builder joins the phases it takes part in (dayPhases.h); the day runs
    // a phase at its place among its own steps. Nothing here knows the activities.
    using Step = dayPhases::Step;
    dayPhases phases;
    void join(dayPhase phase, std::string who, Step step) {
        phases.join(phase, std::move(who), std::move(step));
    }
    // The morning's pay step credited a job's wage: the dollars that reached the bank (the
    // goal counts what the job paid from here).
    std::vector<std::function<void(int64_t paid)>> onWagePaid;
    // The life log was shown again (DisplayLoggedText): whoever reads the log follows it here.
    std::vector<Step> onLogShown;
    // Shows the record's values on the status and every figure off it (the controller's
    // updateUIValues, which runs its showFigures): after each change of a statistic, the
    // hours or the bank.
    Step refreshScreen;

    // A key saved with the life in the day's transaction and read back by the one who saves
    // it (the owned assets, ...).
    struct lifeKey {
        std::string key;
        std::function<nlohmann::json()> save;
        // Checks what is stored (nullptr: a life saved before the key existed) and keeps it
        // aside; false, with the reason, when it does not read. Nothing changes yet.
        std::function<bool(const nlohmann::json* stored, std::string& error)> read;
        // Takes what `read` kept, once the whole life has read back.
        std::function<void()> apply;
        // For a key costly to build and seldom changed: its revision (savedLife::DayKey), so a
        // day that did not change it does not build it. None: built every day.
        std::function<uint64_t()> revision = {};
    };
    std::vector<lifeKey> savedWithLife;
    // The life chart's row of the day that ended at this day's press, saved in the day's
    // transaction (empty: none; the chart listens).
    std::function<std::string()> chartRow;

    // Our goal may hold the day: a life that has ended makes no more days, and a graduation
    // waits on the player's choice before the next degree's first day. A held press makes no
    // day: it shows the last one as it stands, tells `onDayHeld`, and saves.
    std::function<bool()> dayHeld;
    Step onDayHeld;

    // Wiring that is not part of the rules' objects.
    platform::Random* random = nullptr;
    platform::SaveStore* saveStore = nullptr;
    // Another game holds this life: this one may look at it and saves nothing. A save it is
    // never allowed to make is no failure.
    bool lookOnly = false;
    // Called after the first save of this scene succeeds (the launch counter listens).
    std::function<void()> onFirstSave;
    // The buttons that open the activities. Between a day press and the new day's hours
    // (and while a continued life loads) they are blocked as the day button is: the press
    // clears the day's flags and the finish sets its hours, so an action in between would
    // be overwritten or counted twice. Quitting and the profile stay open.
    std::vector<platform::Button*> activityButtons;
    void blockActivities(bool blocked);
    // What a save came to.
    struct saveOutcome {
        bool saved = false;
        std::string error;          // why it failed
        bool failedBefore = false;  // the scene's save before this one was not made either
        bool lookOnly = false;      // not made because this game only looks (events::lookOnly)
        std::string notice;         // the store's word on a save that worked (a file written anew)
    };
    // Told after every save (the exit code and the messages of saveMessages.h listen).
    std::vector<std::function<void(const saveOutcome&)>> onSaveResult;

    // Stats and the time budget.
    void updateHappiness(float happy);
    void updateHealth(float health);
    void updateAppearance(float looks);
    void updateIntelligence(float intelligence);
    void updateSocialLife(float socialLife);
    void updateRelationshipMeter(float relationshipMeter);
    void updateHoursLeft(int hoursLeft);
    void updateBank(int bank);
    void notEnoughTime();
    void noDoubleDate();
    void pocketMoney();

    // The day.
    void onButtonClick();
    void holdTheDay();
    void dayButton();
    platform::Routine DisplayText();
    void age();
    void updateDayValues();
    void playerSleep();
    // Counts, tells and clears the day that ends (countTheDay, logTheDay, clearTheDaysFlags).
    void resetValues();
    void firstDayStart();
    // The activities' part of a new life's reset (startANewLife).
    void newLifeReset();
    // The activities show the continued life (showTheSavedLife), once per scene.
    void showContinuedLife();
    // The weekday and week of a loaded life, so a continued life follows on.
    void restoreCalendar();

    // The life log.
    void LogStringWithReturn(const std::string& stringToAdd);
    void DisplayLoggedText();
    void alignText();
    // The pivot the log's content takes for a height difference to its frame: top-left when
    // well short of the frame, bottom-left when nearly full or taller, unchanged in between
    // so it does not flip back and forth.
    static platform::Vec2 alignedPivot(float heightDifference, platform::Vec2 current);
    // A continued life's log, handed to the log view to measure while the continue's first
    // day runs; shown when that day ends.
    platform::Routine prepareLog();

    // Save, load, quit (saving.cpp).
    // The durable save of quitting and leaving: the day as it stands, synced to the disk. A
    // day whose finish has not run yet is not a whole day: what is stored (the day before)
    // stays, synced. The day's own save happens at the end of its finish (DisplayText).
    void saveGame();
    // Reads "player" into the record and starts the load step. Otherwise the record is
    // untouched: Missing when no life is stored, Unreadable (with the reason in `error`)
    // when one is stored but does not read back.
    platform::LoadResult::Status loadGame(std::string& error);
    platform::Routine loadGames();
    void onQuitYesButtonClicked();
    platform::Routine quitSoon();

    // The state of this object as the save store keeps it under "events".
    nlohmann::json savedFields() const;
    const std::string& lastSaveError() const { return lastSaveError_; }
    // Between a day press and the end of its finish.
    bool dayInProgress() const { return dayInProgress_; }

    static constexpr const char* kQuitQuestion =
        "Your life is saved and waits for you on the title screen.";
    static constexpr const char* kQuitUnsaved = "Quit without saving?";
    // What a game that only looks at a life says of it (the title adds the way out).
    static constexpr const char* kLookOnly =
        "Your life is open in another game. You can look at it here, but nothing you do will be "
        "saved";
    static constexpr const char* kQuitLookOnly =
        "Nothing you did here was saved; your life goes on in the other game.";
    // The same in a browser, where the other game is another tab of it.
    static constexpr const char* kLookOnlyTab =
        "Your life is open in another tab. You can look at it here, but nothing you do will be "
        "saved";
    static constexpr const char* kQuitLookOnlyTab =
        "Nothing you did here was saved; your life goes on in the other tab.";
    // Those said where this game runs.
    static const char* lookOnlyText();
    static const char* quitLookOnlyText();
    // The page's word on the browser's copy of the files (platform::onKept): empty when it kept
    // them, else why not. A copy refused is a failed save, and the save that follows counts only
    // once the browser keeps it.
    void storageKept(const std::string& error);
    // Listens to the page's copies (platform::onKept) while it lives.
    void listenToStorage();
    ~events() override;

private:
    void refresh();
    // Saves the life (durable: synced to the disk) and tells onSaveResult what came of it.
    bool writeSave(bool durable);
    void reportSave(bool saved, const std::string& error);
    void reportLookOnly();
    bool dayInProgress_ = false;
    // Entries of the life log the store holds already.
    size_t logStored_ = 0;
    std::string lastSaveError_;
    bool savedOnce_ = false;
    bool toldLookOnly_ = false;
    bool storageFailing_ = false;  // the browser refused the last copy of the files
    bool listeningToStorage_ = false;
    bool continued_ = false;
};
