#include "work/partTimeUI.h"

#include <cmath>

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "state/calendar.h"
#include "ui/ListPanel.h"

namespace fmt = platform::fmt;

// ---- the offer button ----------------------------------------------------------------------

float partTimeJobsButton::toCents(float pay) {
    const double cents = static_cast<double>(pay) * 100.0;
    const double whole = std::floor(cents);
    // Within a float's error of a half cent: the pay means an exact half.
    double rounded;
    if (std::abs(cents - whole - 0.5) < 2e-3)
        rounded = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    else
        rounded = std::round(cents);
    return static_cast<float>(rounded / 100.0);
}

void partTimeJobsButton::SetJobName(const std::string& name) {
    jobName = name;
    if (jobNameLabel) jobNameLabel->setText(name);
}

void partTimeJobsButton::SetPay(float pay) {
    jobPay = toCents(pay);
    if (jobPayLabel) jobPayLabel->setText("$" + fmt::General(jobPay) + "/Hr");
}

void partTimeJobsButton::SetHours(int hours) {
    jobHours = hours;
    if (hoursLabel) hoursLabel->setText("Hours:" + fmt::Int(hours));
}

void partTimeJobsButton::ButtonClicked() {
    UIController* ctl = uIController;
    if (platform::GameObject* manager =
            engine().root() ? engine().root()->Find("UI Manager") : nullptr)
        if (auto* found = manager->GetComponent<UIController>()) ctl = found;
    if (!ctl) return;
    ctl->jobIndex = index;
    if (ctl->partTimeJobsInDetails) ctl->partTimeJobsInDetails->SetActive(true);
    if (ctl->jobDetailedButtonText)
        ctl->jobDetailedButtonText->setText("<b>" + jobName + "</b>\nPay: $" +
                                            fmt::General(jobPay) +
                                            "/hr \nHours: " + fmt::Int(jobHours));
    ctl->jobPay = jobPay;
    ctl->jobHours = jobHours;
    ctl->jobButtonToBeDestroyed = &gameObject();
}

// ---- the offers screen ---------------------------------------------------------------------

void partTimeUI::onPartTimeJobsButtonClicked() {
    if (listGenerated == 0) {
        generateList();
        return;
    }
    if (buttonGenerated == 0) {
        StartCoroutine(pickList());
        pickRandomNumber = random->Range(3, 6);
    }
    if (uIController && uIController->partTimeJobsPanel)
        uIController->partTimeJobsPanel->SetActive(true);
    if (uIController && uIController->jobsPanel) uIController->jobsPanel->SetActive(false);
}

void partTimeUI::generateList() {
    listGenerated = 1;
    for (const auto& row : partTimeJobs->m_Items) {
        partTimeJobsList entry;
        entry.jobName = row.GetJobName();
        entry.minPay = row.GetMinPay();
        entry.maxPay = row.GetmaxPayy();
        entry.index = index;
        index = index + 1;
        entry.hours = random->Range(3, 8);
        partTimeJobsLists.push_back(entry);
    }
    onPartTimeJobsButtonClicked();
}

platform::Routine partTimeUI::pickList() {
    buttonGenerated = 1;
    if (offers) offers->beginFill();
    co_await platform::WaitForSeconds{0.03f};
    for (int picks = 1; picks <= pickRandomNumber + 1; ++picks) {
        partTimeJobsList& entry = pickJobRandomly();
        if (entry.getChosen() == 1)
            platform::DebugLog::Log("skipped");
        else
            makeOffer(entry);
        if (picks <= pickRandomNumber) co_await platform::WaitForSeconds{0.03f};
    }
    if (offers) offers->endFill();
}

partTimeJobsList& partTimeUI::pickJobRandomly() {
    RandomIndex = random->Range(0, static_cast<int>(partTimeJobsLists.size()));
    return chosenIndex();
}

partTimeJobsList& partTimeUI::chosenIndex() {
    return partTimeJobsLists.at(static_cast<size_t>(RandomIndex));
}

void partTimeUI::makeOffer(partTimeJobsList& entry) {
    if (!offerButton) return;
    std::unique_ptr<platform::GameObject> made = offerButton();
    made->name = "partTimeJobsButton" + fmt::Int(entry.getIndex());
    auto& offer = *made->GetComponent<partTimeJobsButton>();
    offer.SetJobName(entry.getJobName());
    offer.SetPay(random->Range(entry.getMinPay(), entry.getmaxPay()));
    offer.index = entry.getIndex();
    offer.SetHours(entry.getHours());
    entry.setAsChosen();
    if (offers) offers->add(std::move(made));
}

// ---- taking a job --------------------------------------------------------------------------

void partTimeUI::Employ() {
    UIController& ctl = *uIController;
    if (player->employed != 0) {
        infoPopUp->popUp("\nYou are already working as a " + jobName);
        infoPopUp->headerTextpopUp("Unable");
    } else {
        indexFromUIController = ctl.jobIndex;
        for (auto& entry : partTimeJobsLists) {
            if (entry.getIndex() != indexFromUIController) continue;
            textToDisplay = "I started a job as a " + entry.getJobName() + ". They pay me $" +
                            fmt::General(ctl.jobPay) + "/hr.";
            events->LogStringWithReturn(textToDisplay);
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("New Job");

            player->employed = 1;
            player->jobHours = ctl.jobHours;
            jobHours = ctl.jobHours;
            player->pay = ctl.jobPay;
            player->jobPerformance = static_cast<float>(random->Range(40, 90));
            player->jobSupervisorHappiness = static_cast<float>(random->Range(40, 90));

            jobName = entry.getJobName();
            if (ctl.currentJobButton) ctl.currentJobButton->SetActive(true);
            if (ctl.currentJobNameText) ctl.currentJobNameText->setText(jobName);
            if (ctl.partTimeJobsInDetails) ctl.partTimeJobsInDetails->SetActive(false);
            if (ctl.partTimeJobsPanel) ctl.partTimeJobsPanel->SetActive(false);
            if (ctl.jobsPanel) ctl.jobsPanel->SetActive(true);
            if (ctl.jobButtonToBeDestroyed) {
                if (offers)
                    offers->remove(*ctl.jobButtonToBeDestroyed);
                else
                    ctl.jobButtonToBeDestroyed->Destroy();
                ctl.jobButtonToBeDestroyed = nullptr;
            }

            entry.removeAsChosen();
            player->pickedJobName = jobName;

            // The day's hours never go below 0: a job taken late takes what is left.
            const int before = player->hoursLeft;
            events->updateHoursLeft(-player->jobHours);
            dayTaken_ = player->dayCount;
            hoursTakenThatDay_ = before - player->hoursLeft;
            player->dayOnJob = player->dayOnJob + 1;
            break;
        }
    }
    events->DisplayLoggedText();
}

// ---- the current job -----------------------------------------------------------------------

void partTimeUI::onCurrentJobButtonClick() {
    UIController& ctl = *uIController;
    if (ctl.currentJobInDetailsPanel) ctl.currentJobInDetailsPanel->SetActive(true);
    if (ctl.currentJobInDetailsPanelText)
        ctl.currentJobInDetailsPanelText->setText("<b>" + jobName +
                                                  "</b>\nHours: " + fmt::Int(player->jobHours) +
                                                  "\nPay: $" + fmt::General(player->pay) + "/Hr");
}

void partTimeUI::onHardWorkButtonClick() {
    player->jobPerformance += static_cast<float>(random->Range(1, 3));
    player->jobSupervisorHappiness += static_cast<float>(random->Range(1, 3));
    if (player->skippedForToday >= 1) {
        textToDisplay = "You cannot work harder when you have taken a day off.";
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Work Hard");
    } else if (player->workedHarder == 1) {
        textToDisplay = "I already worked harder for today.";
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Work Hard");
    } else if (calendar::isDayOff(player->weekCount)) {
        textToDisplay = "Today is " + player->weekCount + " and it is your day off.";
        events->LogStringWithReturn(textToDisplay);
        infoPopUp->popUp(textToDisplay);
        events->DisplayLoggedText();
    } else {
        textToDisplay = "I worked harder today. My supervisor was impressed with my performance";
        events->LogStringWithReturn(textToDisplay);
        infoPopUp->popUp(textToDisplay);
        infoPopUp->headerTextpopUp("Work Hard");
        events->DisplayLoggedText();
        player->workedHarder = player->workedHarder + 1;
        player->workedForToday = player->workedForToday + 1;
    }
}

void partTimeUI::skipDay() {
    if (player->workedForToday >= 1) {
        textToDisplay = " I have already worked for today.";
    } else if (player->skippedForToday != 0) {
        textToDisplay = "You have already skipped for today";
    } else if (calendar::isDayOff(player->weekCount)) {
        textToDisplay =
            "You cannot skip work today as it is a " + player->weekCount + " and your day off.";
        events->LogStringWithReturn(textToDisplay);
        events->DisplayLoggedText();
    } else {
        // On the day the job was taken, only the hours it really took come back.
        const int back = dayTaken_ == player->dayCount ? hoursTakenThatDay_ : player->jobHours;
        events->updateHoursLeft(back);
        player->skippedForToday = player->skippedForToday + 1;
        textToDisplay = "I decided to skip work today. My manager was not happy.";
        events->LogStringWithReturn(textToDisplay);
        events->DisplayLoggedText();
        player->dayOnJob = player->dayOnJob - 1;
    }
    infoPopUp->popUp(textToDisplay);
}

void partTimeUI::resign() {
    UIController& ctl = *uIController;
    if (player->dayOnJob < kDaysBeforeQuitting) {
        textToDisplay = "You cannot quit your job just yet.";
    } else {
        jobsToQuit = jobsToQuit + 1;
        textToDisplay = "I quit my job as a " + player->pickedJobName + ".";
        events->LogStringWithReturn(textToDisplay);
        player->employed = 0;
        if (ctl.currentJobButton) ctl.currentJobButton->SetActive(false);
        if (ctl.currentJobInDetailsPanel) ctl.currentJobInDetailsPanel->SetActive(false);
        if (ctl.jobsPanel) ctl.jobsPanel->SetActive(true);
        // No hours are left on the job, whatever this screen knew of it (after a continue
        // it learns them from the record).
        player->jobHours = 0;
        jobHours = 0;
        player->pay = 0;
        player->dayOnJob = 0;
        if (jobsToQuit >= pickRandomNumber) {
            buttonGenerated = 0;
            jobsToQuit = 0;
        }
    }
    infoPopUp->popUp(textToDisplay);
    events->DisplayLoggedText();
}

void partTimeUI::restoreJob() {
    if (player->employed != 1) return;
    jobName = player->pickedJobName;
    jobHours = player->jobHours;
    if (uIController && uIController->currentJobButton)
        uIController->currentJobButton->SetActive(true);
    if (uIController && uIController->currentJobNameText)
        uIController->currentJobNameText->setText(jobName);
}
