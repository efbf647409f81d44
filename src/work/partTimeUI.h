// Part-time jobs: the job market drawn from the job table, the batches of offers in the offers
// grid, taking a job, and the current job's own panel (details, working harder, skipping a
// day, quitting). The day cycle reads the employment fields of the record to take the job's
// hours off each week day, and its morning pocket money pays the wage on week days.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class UIController;
class events;
class infoPopUP;
namespace ui {
class ListPanel;
}

// One entry of the market, made from one row of the job table.
struct partTimeJobsList {
    std::string jobName;
    float minPay = 0;
    float maxPay = 0;
    int index = 0;
    int hours = 0;
    int chosen = 0;  // 1 while an offer for this entry is in the offers grid

    const std::string& getJobName() const { return jobName; }
    float getMinPay() const { return minPay; }
    float getmaxPay() const { return maxPay; }
    int getIndex() const { return index; }
    int getHours() const { return hours; }
    int getChosen() const { return chosen; }
    int setAsChosen() { return chosen = 1; }
    int removeAsChosen() { return chosen = 0; }
};

class partTimeUI;

// The job screens as the builder makes them, kept by the jobs screen: its panels and labels,
// and the offer whose details are open. The controller's fields of the same names point at
// the same panels; the open offer's index, pay and hours go through the controller.
struct jobScreens {
    platform::GameObject* jobsPanel = nullptr;              // the work menu
    platform::GameObject* partTimeJobsPanel = nullptr;      // the offers
    platform::GameObject* partTimeJobsInDetails = nullptr;  // one offer's details
    platform::Text* jobDetailedButtonText = nullptr;
    platform::GameObject* currentJobButton = nullptr;
    platform::Text* currentJobNameText = nullptr;
    platform::GameObject* currentJobInDetailsPanel = nullptr;
    platform::Text* currentJobInDetailsPanelText = nullptr;
    // The offer whose details are open: taking the job removes it from the offers; cleared
    // once removed.
    platform::GameObject* openOffer = nullptr;
};

// The behaviour of one offer button in the offers grid. Made by the jobs screen, which hands
// itself over as the owner.
class partTimeJobsButton : public platform::Behaviour {
public:
    UIController* uIController = nullptr;
    platform::Text* jobNameLabel = nullptr;
    platform::Text* jobPayLabel = nullptr;
    platform::Text* hoursLabel = nullptr;
    std::string jobName;
    float jobPay = 0;
    int jobHours = 0;
    int index = 0;

    // Wiring outside the rules' fields: the jobs screen that made this offer.
    ::partTimeUI* jobs = nullptr;

    void SetJobName(const std::string& name);
    void SetPay(float pay);  // kept in whole cents (work::inWholeCents)
    void SetHours(int hours);
    void ButtonClicked();
};

class partTimeUI : public platform::Behaviour {
public:
    ::partTimeJobs* partTimeJobs = nullptr;
    UIController* uIController = nullptr;
    ::player* player = nullptr;
    ::events* events = nullptr;
    ::infoPopUP* infoPopUp = nullptr;

    std::vector<partTimeJobsList> partTimeJobsLists;
    int listGenerated = 0;
    int index = 0;
    int buttonGenerated = 0;
    int pickRandomNumber = 0;
    int RandomIndex = 0;
    int indexFromUIController = 0;
    int jobsToQuit = 0;
    std::string jobName;
    int jobHours = 0;
    std::string textToDisplay;

    // Wiring outside the rules' fields: the draws, the job screens, and the offers screen's
    // list (its grid is the one tagged "GridWithOurElements" that the offers go into).
    platform::Random* random = nullptr;
    jobScreens screens;
    ui::ListPanel* offers = nullptr;
    // The offers' entry template: a fresh entry carrying its partTimeJobsButton.
    std::function<std::unique_ptr<platform::GameObject>()> offerButton;

    void onPartTimeJobsButtonClicked();
    void generateList();
    platform::Routine pickList();
    partTimeJobsList& pickJobRandomly();
    partTimeJobsList& chosenIndex();
    void Employ();
    void onCurrentJobButtonClick();
    void onHardWorkButtonClick();
    void skipDay();
    void resign();

    // After a continue: the job of the saved life, shown as it is.
    void restoreJob();

private:
    void makeOffer(partTimeJobsList& entry);
    // The hours a job taken today really took off the day (never below 0 hours), so that
    // skipping that same day gives back no more than was taken. A continued life starts on a
    // new day, so this is never saved.
    int dayTaken_ = -1;
    int hoursTakenThatDay_ = 0;
};
