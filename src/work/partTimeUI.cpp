/*
 * Runs part-time work from the job market to quitting. The first press of the offers button turns
 * the job table into market entries, then a coroutine draws a batch of offers from them, spread
 * over short waits. Opening an offer copies its index, pay and hours to the controller; Employ
 * reads them back, so an offer has to be opened first, and writes the job into the player record,
 * which the later handlers read. buttonGenerated decides whether a press draws a new batch, and
 * resign clears it when the quitting rule asks for one.
 */
#include "work/partTimeUI.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "ui/ListPanel.h"
#include "work/jobRules.h"

namespace fmt = platform::fmt;

namespace {
void setShown(platform::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// ---- the offer button ----------------------------------------------------------------------

void partTimeJobsButton::SetJobName(const std::string& name) {
    jobName = name;
    if (jobNameLabel) jobNameLabel->setText(name);
}

void partTimeJobsButton::SetPay(float pay) {
    // Rounded before it is stored, so the label, the details and the pay that Employ copies to the
    // record all show the same figure.
    jobPay = work::inWholeCents(pay);
    if (jobPayLabel) jobPayLabel->setText("$" + fmt::General(jobPay) + "/Hr");
}

void partTimeJobsButton::SetHours(int hours) {
    jobHours = hours;
    if (hoursLabel) hoursLabel->setText("Hours:" + fmt::Int(hours));
}

void partTimeJobsButton::ButtonClicked() {
    if (!jobs || !uIController) return;
    UIController& ctl = *uIController;
    jobScreens& screens = jobs->screens;
    // The market entry holds only a pay range, so the pay drawn for this offer reaches Employ
    // through the controller, along with the index that finds the entry.
    ctl.jobIndex = index;
    if (screens.partTimeJobsInDetails) screens.partTimeJobsInDetails->SetActive(true);
    if (screens.jobDetailedButtonText)
        screens.jobDetailedButtonText->setText("<b>" + jobName + "</b>\nPay: $" +
                                               fmt::General(jobPay) +
                                               "/hr \nHours: " + fmt::Int(jobHours));
    ctl.jobPay = jobPay;
    ctl.jobHours = jobHours;
    screens.openOffer = &gameObject();
}

// ---- the offers screen ---------------------------------------------------------------------

void partTimeUI::onPartTimeJobsButtonClicked() {
    // Goes through three stages: market, batch, then panels. generateList calls back here, so the
    // first press passes through all of them; later presses only show the panel until resign asks
    // for a new batch.
    if (listGenerated == 0) {
        generateList();
        return;
    }
    if (buttonGenerated == 0) {
        StartCoroutine(pickList());
        // Set after the coroutine is started, yet in time: pickList reads this count only after
        // its first wait.
        pickRandomNumber = random->Range(3, 6);
    }
    if (screens.partTimeJobsPanel) screens.partTimeJobsPanel->SetActive(true);
    if (screens.jobsPanel) screens.jobsPanel->SetActive(false);
}

void partTimeUI::generateList() {
    // Marked first, because the call at the end comes back to onPartTimeJobsButtonClicked, which
    // would otherwise build the list again without end.
    listGenerated = 1;
    for (const auto& row : partTimeJobs->m_Items) {
        partTimeJobsList entry;
        entry.jobName = row.GetJobName();
        entry.minPay = row.GetMinPay();
        entry.maxPay = row.GetmaxPayy();
        // index runs on from 0, so each entry gets its own number, by which Employ finds it again.
        entry.index = index;
        index = index + 1;
        entry.hours = random->Range(3, 8);
        partTimeJobsLists.push_back(entry);
    }
    onPartTimeJobsButtonClicked();
}

platform::Routine partTimeUI::pickList() {
    // Set before the first wait, so a second press during the fill does not start another batch.
    buttonGenerated = 1;
    if (offers) offers->beginFill();
    co_await platform::WaitForSeconds{0.03f};
    // Makes one pick more than pickRandomNumber: with 3 it picks four times and waits after the
    // first three. A pick that hits an entry already on offer is skipped but still counts, so the
    // batch can come out smaller.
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
    // The market must not be empty: chosenIndex uses at(), which throws for an index outside the
    // list.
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
    // Keeps a later pick from offering the same entry twice; Employ clears the mark.
    entry.setAsChosen();
    // Ownership passes to the list here, so the offer is filled in beforehand.
    if (offers) offers->add(std::move(made));
}

// ---- taking a job --------------------------------------------------------------------------

void partTimeUI::Employ() {
    UIController& ctl = *uIController;
    if (!work::mayTakeAJob(player->employed)) {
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
            setShown(screens.currentJobButton, true);
            if (screens.currentJobNameText) screens.currentJobNameText->setText(jobName);
            setShown(screens.partTimeJobsInDetails, false);
            setShown(screens.partTimeJobsPanel, false);
            setShown(screens.jobsPanel, true);
            if (screens.openOffer) {
                // The list owns the button, so it does the removing; without a list the object is
                // destroyed directly.
                if (offers)
                    offers->remove(*screens.openOffer);
                else
                    screens.openOffer->Destroy();
                screens.openOffer = nullptr;
            }

            // Its offer is gone, so a later batch may pick this entry again.
            entry.removeAsChosen();
            player->pickedJobName = jobName;

            // The day's hours never go below 0: a job taken late takes what is left.
            const int before = player->hoursLeft;
            events->updateHoursLeft(-player->jobHours);
            dayTaken_ = player->dayCount;
            // With 5 hours left and a 7-hour job, before is 5 and hoursLeft ends at 0, so 5 is
            // kept, not 7. skipDay hands this and dayTaken_ to the skipping rule.
            hoursTakenThatDay_ = before - player->hoursLeft;
            player->dayOnJob = player->dayOnJob + 1;
            break;
        }
    }
    events->DisplayLoggedText();
}

// ---- the current job -----------------------------------------------------------------------

void partTimeUI::onCurrentJobButtonClick() {
    // Hours and pay come from the record, so they hold after a continue too; only the name is this
    // screen's copy, which restoreJob refills.
    setShown(screens.currentJobInDetailsPanel, true);
    if (screens.currentJobInDetailsPanelText)
        screens.currentJobInDetailsPanelText->setText(
            "<b>" + jobName + "</b>\nHours: " + fmt::Int(player->jobHours) + "\nPay: $" +
            fmt::General(player->pay) + "/Hr");
}

void partTimeUI::onHardWorkButtonClick() {
    player->jobPerformance += static_cast<float>(random->Range(1, 3));
    player->jobSupervisorHappiness += static_cast<float>(random->Range(1, 3));
    switch (work::workingHarder(player->skippedForToday, player->workedHarder, player->weekCount)) {
        case work::hardWork::afterSkipping:
            textToDisplay = "You cannot work harder when you have taken a day off.";
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Work Hard");
            break;
        case work::hardWork::alreadyToday:
            textToDisplay = "I already worked harder for today.";
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Work Hard");
            break;
        case work::hardWork::dayOff:
            textToDisplay = "Today is " + player->weekCount + " and it is your day off.";
            events->LogStringWithReturn(textToDisplay);
            infoPopUp->popUp(textToDisplay);
            events->DisplayLoggedText();
            break;
        case work::hardWork::worked:
            textToDisplay =
                "I worked harder today. My supervisor was impressed with my performance";
            events->LogStringWithReturn(textToDisplay);
            infoPopUp->popUp(textToDisplay);
            infoPopUp->headerTextpopUp("Work Hard");
            events->DisplayLoggedText();
            player->workedHarder = player->workedHarder + 1;
            // skipDay passes this count to its rule, as this method passes skippedForToday to its
            // own: each action's rule is told about the other action.
            player->workedForToday = player->workedForToday + 1;
            break;
    }
}

void partTimeUI::skipDay() {
    // The rule picks the answer and the hours to give back; for that it is handed the day the job
    // was taken and the hours that day really lost.
    const work::skipping skip =
        work::skippingWork(player->workedForToday, player->skippedForToday, player->weekCount,
                           player->jobHours, player->dayCount, dayTaken_, hoursTakenThatDay_);
    switch (skip.answer) {
        case work::skipAnswer::alreadyWorked:
            textToDisplay = " I have already worked for today.";
            break;
        case work::skipAnswer::alreadySkipped:
            textToDisplay = "You have already skipped for today";
            break;
        case work::skipAnswer::dayOff:
            textToDisplay =
                "You cannot skip work today as it is a " + player->weekCount + " and your day off.";
            events->LogStringWithReturn(textToDisplay);
            events->DisplayLoggedText();
            break;
        case work::skipAnswer::skipped:
            events->updateHoursLeft(skip.hoursBack);
            player->skippedForToday = player->skippedForToday + 1;
            textToDisplay = "I decided to skip work today. My manager was not happy.";
            events->LogStringWithReturn(textToDisplay);
            events->DisplayLoggedText();
            // A skipped day does not count as a day on the job; the quitting rule in resign reads
            // this count.
            player->dayOnJob = player->dayOnJob - 1;
            break;
    }
    infoPopUp->popUp(textToDisplay);
}

void partTimeUI::resign() {
    const work::quitting q = work::quittingTheJob(player->dayOnJob, jobsToQuit, pickRandomNumber);
    if (!q.quit) {
        textToDisplay = "You cannot quit your job just yet.";
    } else {
        textToDisplay = "I quit my job as a " + player->pickedJobName + ".";
        events->LogStringWithReturn(textToDisplay);
        player->employed = 0;
        setShown(screens.currentJobButton, false);
        setShown(screens.currentJobInDetailsPanel, false);
        setShown(screens.jobsPanel, true);
        // No hours are left on the job, whatever this screen knew of it (after a continue
        // it learns them from the record).
        player->jobHours = 0;
        jobHours = 0;
        player->pay = 0;
        player->dayOnJob = 0;
        jobsToQuit = q.jobsToQuit;
        // Makes the next press of the offers button start pickList again. The market itself is
        // kept, and entries still marked as chosen are passed over.
        if (q.newBatch) buttonGenerated = 0;
    }
    infoPopUp->popUp(textToDisplay);
    events->DisplayLoggedText();
}

void partTimeUI::restoreJob() {
    if (player->employed != 1) return;
    jobName = player->pickedJobName;
    jobHours = player->jobHours;
    setShown(screens.currentJobButton, true);
    if (screens.currentJobNameText) screens.currentJobNameText->setText(jobName);
}
