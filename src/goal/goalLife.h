// The aim of a life, on the main scene's "UI Manager": it follows the days through the day
// cycle's hooks, keeps the term's record, gives the report card at each term's end, graduates
// (or not), notices the milestones, and tells the life's story. It changes none of the day's
// rules; it only reads the records they write.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "goal/lifeStory.h"
#include "goal/record.h"
#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

class events;
class infoPopUP;
class collegeLife;
struct Content;
namespace platform {
class Random;
}

class goalLife : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUp = nullptr;
    ::collegeLife* college = nullptr;  // the day's skip and study flags
    ::storeGameInfo* owned = nullptr;
    const ::Content* content = nullptr;  // the scholarships and the epilogues
    platform::Random* random = nullptr;

    platform::Text* termText = nullptr;               // the status line
    platform::Text* gradePointAverageText = nullptr;  // in the profile
    platform::GameObject* milestonesPanel = nullptr;
    platform::Text* milestonesCountText = nullptr;  // "12 of 33 reached"
    platform::Text* milestonesText = nullptr;       // one line a milestone, oldest first
    platform::GameObject* lifeStoryPanel = nullptr;
    platform::Text* storyTitleText = nullptr;
    platform::Text* storyText = nullptr;
    platform::GameObject* startNewLifeButton = nullptr;  // on the story once the life is over
    // The graduation's choice: go on to the next degree, or start a career.
    platform::GameObject* graduationChoice = nullptr;
    platform::Text* graduationChoiceText = nullptr;
    platform::Text* goOnStudyingCaption = nullptr;

    goal::record record;
    // Each milestone as it is reached, by name ("Milestone: A first job"), until the terminal
    // takes it to say: the toast names only the first of several.
    std::vector<std::string> news;
    // The stories of the lives before this one, oldest first (for the hall of lives).
    nlohmann::json lifeStories = nlohmann::json::array();

    // ---- the day's hooks ----
    // The press that ends a day, before anything of the day is cleared: counts the day, ends
    // the term when it was the term's last day.
    void closeDay();
    // The morning's pay step credited a wage: what reached the bank is counted as earned.
    void wagePaid(long long paid);
    // Whenever the screen shows the record again: milestones and the status line.
    void refreshed();
    void newLife();
    void continuedLife();
    // A classmate was hung out with: one more classmate known.
    void hungOutWith(const std::string& classmate);
    // The day press is held: the life is over, or a graduation waits on its choice.
    bool holdsTheDay() const { return record.lifeOver || record.choicePending; }
    void dayHeld();

    // ---- the graduation's choice ----
    void goOnStudying();
    void startCareer();

    // ---- the screens ----
    void showMilestones();
    void showLifeStory();  // the story so far

    // ---- saving ----
    nlohmann::json saved();
    // An older life without a record starts its calendar on the day its continue plays.
    bool read(const nlohmann::json* stored, std::string& error);
    void apply();
    bool readStories(const nlohmann::json* stored, std::string& error);
    void applyStories();

    // ---- scripts ----
    // The term so far, `name: value` a line, ending with the grade it would give today.
    std::string termReport() const;
    // `day N: text`, one line a reached milestone.
    std::string milestonesReport() const;
    // The Milestones screen's list: every milestone, reached or not.
    std::string milestonesList() const;

    bool studying() const { return record.degree < goal::kStudiesOver; }
    goal::lifeView view() const { return {*player, record, *owned}; }

private:
    void scanLog();
    void notePartner();
    void checkMilestones(int day);
    void endTerm(int day);
    void countBirthdays();
    void askGraduationChoice();
    // The life ends: its epilogue, its story, and a main screen that offers only a new life.
    void endLife(const std::string& ending);
    void showEndedLife();
    long long scholarshipFor(const std::string& grade) const;
    void tellStory(const std::string& ending, bool shown = true);
    void showStory(const goal::lifeStory& story);
    void showStatus();
    std::string termName(int degree, int term) const;

    bool active_ = false;  // a life is being played (not the reset before its first day)
    goal::RecordJson savedJson_;
    goal::record loaded_;
    nlohmann::json loadedStories_;
    std::string shownStatus_, shownAverage_;
};
