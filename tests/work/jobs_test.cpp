// Part-time jobs: the market and its batches of offers, the pay in whole cents, and a job
// taken, worked, skipped and quit over a week, across a continue too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "mainscreen/UIController.h"
#include "platform/Format.h"
#include "state/Content.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"
#include "work/partTimeUI.h"

namespace {

using platform::GameObject;

partTimeUI& jobsOf(Harness& h) {
    return *h.game->engine.root()->Find("UI Manager")->GetComponent<partTimeUI>();
}

// The offers in the grid, in order (entries taken out this frame are gone already).
std::vector<partTimeJobsButton*> offersOf(Harness& h) {
    std::vector<partTimeJobsButton*> out;
    for (auto& c : jobsOf(h).offers->grid->children())
        if (!c->destroyed()) out.push_back(c->GetComponent<partTimeJobsButton>());
    return out;
}

void openOffers(Harness& h) {
    h.play("press workButton\npress onPartTimeJobsButtonClick\nwait 0.3");
}

struct Offer {
    std::string jobName;
    float jobPay = 0;
    int jobHours = 0;
    int index = -1;
};

// Opens the first offer and takes it; returns the offer's values as they were.
Offer takeFirstOffer(Harness& h) {
    openOffers(h);
    auto offers = offersOf(h);
    if (offers.empty()) {
        ADD_FAILURE() << "no offer to take";
        return {};
    }
    Offer taken{offers[0]->jobName, offers[0]->jobPay, offers[0]->jobHours, offers[0]->index};
    h.play("press " + offers[0]->gameObject().name + "\npress Employ");
    return taken;
}

std::string lastLog(Harness& h) {
    return std::string(h.record().actionLog.empty() ? "" : h.record().actionLog.back());
}

TEST(PartTimeJobs, TheMarketHasOneEntryARowWithHoursFromThreeToSeven) {
    Harness h;
    h.newGame();
    openOffers(h);
    const auto& rows = h.game->content->partTimeJobs.m_Items;
    const auto& market = jobsOf(h).partTimeJobsLists;
    ASSERT_EQ(market.size(), rows.size());
    std::set<int> hours;
    for (size_t i = 0; i < market.size(); ++i) {
        EXPECT_EQ(market[i].getIndex(), static_cast<int>(i));
        EXPECT_EQ(market[i].getJobName(), rows[i].GetJobName());
        EXPECT_EQ(market[i].getMinPay(), rows[i].GetMinPay());
        EXPECT_GE(market[i].getHours(), 3);
        EXPECT_LE(market[i].getHours(), 7);
        hours.insert(market[i].getHours());
    }
    EXPECT_GT(hours.size(), 1u);  // drawn per entry, not copied from one place
}

TEST(PartTimeJobs, ABatchAddsOneOfferEveryThirtiethOfASecondAndNoEntryTwice) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        HarnessOptions o;
        o.seed = seed;
        Harness h(std::move(o));
        h.newGame();
        h.play("press workButton\npress onPartTimeJobsButtonClick");
        partTimeUI& jobs = jobsOf(h);
        const int n = jobs.pickRandomNumber;
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 5);
        EXPECT_EQ(jobs.buttonGenerated, 1);
        EXPECT_TRUE(jobs.offers->filling()) << "the grid cannot be pressed while it fills";
        size_t seen = 0;
        for (int step = 0; step < 8; ++step) {
            h.play("wait 0.03");
            size_t now = offersOf(h).size();
            EXPECT_LE(now, seen + 1) << "seed " << seed;
            seen = now;
        }
        EXPECT_FALSE(jobs.offers->filling());
        auto offers = offersOf(h);
        EXPECT_GE(offers.size(), 1u) << "seed " << seed;
        EXPECT_LE(offers.size(), static_cast<size_t>(n + 1)) << "seed " << seed;
        std::set<int> entries;
        for (auto* offer : offers) {
            EXPECT_TRUE(entries.insert(offer->index).second) << "seed " << seed;
            const partTimeJobsList& entry = jobs.partTimeJobsLists.at(offer->index);
            EXPECT_EQ(entry.getChosen(), 1);
            EXPECT_EQ(offer->jobName, entry.getJobName());
            EXPECT_EQ(offer->jobHours, entry.getHours());
            EXPECT_GE(offer->jobPay, entry.getMinPay() - 0.005f);
            EXPECT_LE(offer->jobPay, entry.getmaxPay() + 0.005f);
            EXPECT_EQ(offer->jobPayLabel->text(),
                      "$" + platform::fmt::General(offer->jobPay) + "/Hr");
            EXPECT_EQ(offer->hoursLabel->text(), "Hours:" + platform::fmt::Int(offer->jobHours));
        }
        // Opening the screen again shows the same offers and draws none.
        h.play("press partTimeJobsPanel Back\npress onPartTimeJobsButtonClick\nwait 0.3");
        EXPECT_EQ(offersOf(h).size(), offers.size());
        EXPECT_EQ(jobs.pickRandomNumber, n);
    }
}

TEST(PartTimeJobs, OpeningAnOfferShowsItsDetailsAndRemembersIt) {
    Harness h;
    h.newGame();
    openOffers(h);
    auto* offer = offersOf(h).at(0);
    offer->SetPay(12.125f);  // as if drawn so: 12.5 cents
    EXPECT_EQ(offer->jobPay, 12.12f);
    EXPECT_EQ(offer->jobPayLabel->text(), "$12.12/Hr");
    h.play("press " + offer->jobName);  // by its caption, as a player would
    EXPECT_EQ(h.show("partTimeJobsInDetails"), "shown");
    EXPECT_EQ(h.show("jobDetailedButtonText"),
              "<b>" + offer->jobName +
                  "</b>\nPay: $12.12/hr \nHours: " + platform::fmt::Int(offer->jobHours));
    UIController& ctl = *h.game->engine.root()->Find("UI Manager")->GetComponent<UIController>();
    EXPECT_EQ(ctl.jobIndex, offer->index);
    EXPECT_EQ(ctl.jobPay, offer->jobPay);
    EXPECT_EQ(ctl.jobHours, offer->jobHours);
    EXPECT_EQ(jobsOf(h).screens.openOffer, &offer->gameObject());
    EXPECT_EQ(ctl.buddyButtonToBeDestroyed, nullptr);  // a job offer is not a buddy entry
}

// A job taken on a Friday: the weekend's refusals, the wage on week days only, the quit on
// the Monday.
TEST(PartTimeJobs, AFridayJobThroughTheWeekendToAMondayQuit) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 4; ++i) h.nextDay();
    ASSERT_EQ(h.show("dayofWeekText"), "Friday");
    player& p = h.record();
    const int hoursBefore = p.hoursLeft;
    const Offer job = takeFirstOffer(h);
    const int entries = static_cast<int>(jobsOf(h).partTimeJobsLists.size());

    EXPECT_EQ(h.output("popup"), "pop-up: shown\nheader: New Job\nbody: I started a job as a " +
                                     job.jobName + ". They pay me $" +
                                     platform::fmt::General(job.jobPay) +
                                     "/hr.\nadditional (hidden): \n");
    EXPECT_EQ(lastLog(h), "I started a job as a " + job.jobName + ". They pay me $" +
                              platform::fmt::General(job.jobPay) + "/hr.\n");
    EXPECT_EQ(p.employed, 1);
    EXPECT_EQ(p.pickedJobName, job.jobName);
    EXPECT_EQ(p.jobHours, job.jobHours);
    EXPECT_EQ(p.pay, job.jobPay);
    EXPECT_EQ(p.dayOnJob, 1);
    EXPECT_EQ(p.hoursLeft, std::max(0, hoursBefore - job.jobHours));
    EXPECT_GE(p.jobPerformance, 40);
    EXPECT_LE(p.jobPerformance, 89);
    EXPECT_GE(p.jobSupervisorHappiness, 40);
    EXPECT_LE(p.jobSupervisorHappiness, 89);
    EXPECT_EQ(jobsOf(h).jobName, job.jobName);
    EXPECT_EQ(jobsOf(h).jobHours, job.jobHours);
    EXPECT_EQ(jobsOf(h).partTimeJobsLists.at(job.index).getChosen(), 0);
    h.play("press closePopUp");
    // Back at the work menu, the job shown; its offer gone from the grid.
    EXPECT_EQ(h.show("jobsPanel"), "shown");
    EXPECT_EQ(h.show("partTimeJobsPanel"), "hidden");
    EXPECT_EQ(h.show("currentJobButton"), job.jobName + " | shown | interactable");
    for (auto* offer : offersOf(h)) EXPECT_NE(offer->index, job.index);
    EXPECT_EQ(jobsOf(h).screens.openOffer, nullptr);

    // A second job is refused.
    h.play("press onPartTimeJobsButtonClick\nwait 0.3");
    if (!offersOf(h).empty()) {
        h.play("press " + offersOf(h)[0]->gameObject().name + "\npress Employ");
        EXPECT_EQ(h.output("popup"),
                  "pop-up: shown\nheader: Unable\nbody: \nYou are already "
                  "working as a " +
                      job.jobName + "\nadditional (hidden): \n");
        EXPECT_EQ(p.pickedJobName, job.jobName);
        h.play("press closePopUp\npress partTimeJobsInDetails Back");
    }
    EXPECT_LE(static_cast<int>(offersOf(h).size()), entries);
    h.play("press partTimeJobsPanel Back");

    // Friday: too soon to quit; working harder counts as having worked.
    h.play("press currentJobButton");
    EXPECT_EQ(h.show("currentJobInDetailsPanelText"),
              "<b>" + job.jobName + "</b>\nHours: " + platform::fmt::Int(job.jobHours) +
                  "\nPay: $" + platform::fmt::General(job.jobPay) + "/Hr");
    h.play("press resign");
    EXPECT_EQ(h.output("popup").rfind("pop-up: shown\nheader (hidden)", 0), 0u);
    EXPECT_EQ(h.show("popUpText"), "You cannot quit your job just yet.");
    h.play("press closePopUp\npress onHardWorkButtonClick");
    EXPECT_EQ(h.show("popUpText"),
              "I worked harder today. My supervisor was impressed with my performance");
    EXPECT_EQ(h.show("headerText"), "Work Hard");
    EXPECT_EQ(p.workedHarder, 1);
    h.play("press closePopUp\npress onHardWorkButtonClick");
    EXPECT_EQ(h.show("popUpText"), "I already worked harder for today.");
    h.play("press closePopUp\npress skipDay");
    EXPECT_EQ(h.show("popUpText"), " I have already worked for today.");
    EXPECT_EQ(p.dayOnJob, 1);
    h.play("press closePopUp\npress currentJobInDetailsPanel Back\npress jobsPanel Back");

    // Saturday: a day off, paid no wage (Friday's was paid on no morning: the job came later
    // that day); the job's own buttons say so.
    int bank = p.Bank;
    h.nextDay();
    ASSERT_EQ(h.show("dayofWeekText"), "Saturday");
    EXPECT_EQ(p.Bank - bank, p.pocketMoney);
    EXPECT_EQ(p.dayOnJob, 1);
    h.play("press workButton\npress currentJobButton\npress onHardWorkButtonClick");
    EXPECT_EQ(h.output("popup").rfind("pop-up: shown\nheader (hidden)", 0), 0u);
    EXPECT_EQ(h.show("popUpText"), "Today is Saturday and it is your day off.");
    EXPECT_EQ(lastLog(h), "Today is Saturday and it is your day off.\n");
    h.play("press closePopUp\npress skipDay");
    EXPECT_EQ(h.show("popUpText"),
              "You cannot skip work today as it is a Saturday and your day off.");
    EXPECT_EQ(lastLog(h), "You cannot skip work today as it is a Saturday and your day off.\n");
    EXPECT_EQ(p.skippedForToday, 0);
    h.play("press closePopUp\npress resign");
    EXPECT_EQ(h.show("popUpText"), "You cannot quit your job just yet.");
    EXPECT_EQ(p.employed, 1);
    h.play("press closePopUp\npress currentJobInDetailsPanel Back\npress jobsPanel Back");

    bank = p.Bank;
    h.nextDay();
    ASSERT_EQ(h.show("dayofWeekText"), "Sunday");
    EXPECT_EQ(p.Bank - bank, p.pocketMoney);

    // Monday: the morning pays the wage with the pocket money, the job's hours are gone from
    // the day, and quitting works (it pays nothing more).
    const int wage = job.jobHours * static_cast<int>(job.jobPay);
    bank = p.Bank;
    h.nextDay();
    ASSERT_EQ(h.show("dayofWeekText"), "Monday");
    EXPECT_EQ(p.Bank - bank, p.pocketMoney + wage);
    EXPECT_EQ(p.dayOnJob, 2);
    const std::string slept(p.actionLog[p.actionLog.size() - 1]);
    ASSERT_EQ(slept.rfind("I slept for ", 0), 0u) << slept;
    const int sleep = std::stoi(slept.substr(12));
    EXPECT_EQ(p.hoursLeft, std::max(0, 24 - sleep - job.jobHours - 5));
    bank = p.Bank;
    h.play("press workButton\npress currentJobButton\npress resign");
    EXPECT_EQ(p.Bank, bank);
    EXPECT_EQ(h.show("popUpText"), "I quit my job as a " + job.jobName + ".");
    EXPECT_EQ(lastLog(h), "I quit my job as a " + job.jobName + ".\n");
    EXPECT_EQ(p.employed, 0);
    EXPECT_EQ(p.jobHours, 0);
    EXPECT_EQ(p.pay, 0);
    EXPECT_EQ(p.dayOnJob, 0);
    h.play("press closePopUp");
    EXPECT_EQ(h.show("currentJobInDetailsPanel"), "hidden");
    EXPECT_EQ(h.show("jobsPanel"), "shown");
    EXPECT_NE(h.show("currentJobButton").find("| hidden |"), std::string::npos);

    // Without a job the week day keeps all its hours and pays pocket money alone.
    bank = p.Bank;
    h.play("press jobsPanel Back");
    h.nextDay();
    EXPECT_EQ(p.Bank - bank, p.pocketMoney);
}

TEST(PartTimeJobs, SkippingGivesTheHoursBackAndCostsADayOnTheJob) {
    Harness h;
    h.newGame();
    h.nextDay();  // Tuesday
    player& p = h.record();
    // Late in the day: the job takes the hours that are left and no more.
    p.hoursLeft = 2;
    const Offer job = takeFirstOffer(h);
    ASSERT_GE(job.jobHours, 3);
    EXPECT_EQ(p.hoursLeft, 0);
    EXPECT_EQ(h.show("hoursLeftText"), "Hours left:0");
    h.play("press closePopUp\npress currentJobButton\npress skipDay");
    EXPECT_EQ(h.show("popUpText"), "I decided to skip work today. My manager was not happy.");
    EXPECT_EQ(lastLog(h), "I decided to skip work today. My manager was not happy.\n");
    EXPECT_EQ(p.hoursLeft, 2);  // what the job took today, not its full hours
    EXPECT_EQ(p.dayOnJob, 0);
    EXPECT_EQ(p.skippedForToday, 1);
    h.play("press closePopUp\npress skipDay");
    EXPECT_EQ(h.show("popUpText"), "You have already skipped for today");
    EXPECT_EQ(p.hoursLeft, 2);
    h.play("press closePopUp\npress onHardWorkButtonClick");
    EXPECT_EQ(h.show("popUpText"), "You cannot work harder when you have taken a day off.");
    EXPECT_EQ(h.show("headerText"), "Work Hard");
    EXPECT_EQ(p.workedHarder, 0);
    h.play("press closePopUp\npress currentJobInDetailsPanel Back\npress jobsPanel Back");

    // Wednesday: the morning pays the wage, the skipped Tuesday notwithstanding; a skip gives
    // back all of the job's hours.
    const int wage = job.jobHours * static_cast<int>(job.jobPay);
    int bank = p.Bank;
    h.nextDay();
    EXPECT_EQ(p.Bank - bank, p.pocketMoney + wage);
    EXPECT_EQ(p.dayOnJob, 1);
    const int hours = p.hoursLeft;
    h.play("press workButton\npress currentJobButton\npress resign");
    EXPECT_EQ(h.show("popUpText"), "You cannot quit your job just yet.");
    h.play("press closePopUp\npress skipDay");
    EXPECT_EQ(p.hoursLeft, std::min(24, hours + job.jobHours));
    EXPECT_EQ(p.dayOnJob, 0);
    EXPECT_EQ(p.Bank - bank, p.pocketMoney + wage);  // a skip takes back no money
}

// Skipping work costs days on the job and the manager's mood, never the wage: two lives on
// one seed, one of them skipping every work day, end with the same money.
TEST(PartTimeJobs, SkippingEveryWorkDayPaysAsWorkingDoes) {
    int banks[2] = {0, 0};
    for (int skipper = 0; skipper < 2; ++skipper) {
        HarnessOptions o;
        o.seed = 5;
        Harness h(std::move(o));
        h.newGame();  // Monday
        const Offer job = takeFirstOffer(h);
        ASSERT_FALSE(job.jobName.empty());
        h.play("press closePopUp\npress jobsPanel Back");
        for (int day = 0; day < 10; ++day) {
            h.nextDay();
            if (skipper)
                h.play("press workButton\npress currentJobButton\npress skipDay\npress closePopUp"
                       "\npress currentJobInDetailsPanel Back\npress jobsPanel Back");
        }
        if (skipper) {
            EXPECT_LT(h.record().dayOnJob, 2);
        }
        banks[skipper] = h.record().Bank;
    }
    EXPECT_EQ(banks[0], banks[1]);
}

// A job taken on a Saturday or a Sunday takes its hours that day and counts it as a day on
// the job, as on any day; Monday's morning pays the first wage and the job can be quit then.
TEST(PartTimeJobs, AWeekendJobTakesItsHoursAtOnce) {
    for (const char* weekend : {"Saturday", "Sunday"}) {
        SCOPED_TRACE(weekend);
        Harness h;
        h.newGame();
        for (int i = 0; i < 7 && h.show("dayofWeekText") != weekend; ++i) h.nextDay();
        ASSERT_EQ(h.show("dayofWeekText"), weekend);
        player& p = h.record();
        const int hours = p.hoursLeft;
        const Offer job = takeFirstOffer(h);
        EXPECT_EQ(p.employed, 1);
        EXPECT_EQ(p.hoursLeft, std::max(0, hours - job.jobHours));
        EXPECT_EQ(p.dayOnJob, 1);
        EXPECT_EQ(h.output("popup"), "pop-up: shown\nheader: New Job\nbody: I started a job as a " +
                                         job.jobName + ". They pay me $" +
                                         platform::fmt::General(job.jobPay) +
                                         "/hr.\nadditional (hidden): \n");
        h.play("press closePopUp\npress jobsPanel Back");
        while (h.show("dayofWeekText") != "Monday") {
            const int bank = p.Bank;
            h.nextDay();
            const bool monday = h.show("dayofWeekText") == "Monday";
            EXPECT_EQ(p.Bank - bank,
                      p.pocketMoney + (monday ? job.jobHours * static_cast<int>(job.jobPay) : 0));
        }
        EXPECT_EQ(p.dayOnJob, 2);
        h.play("press workButton\npress currentJobButton\npress resign");
        EXPECT_EQ(h.show("popUpText"), "I quit my job as a " + job.jobName + ".");
        EXPECT_EQ(p.employed, 0);
    }
}

TEST(PartTimeJobs, QuittingAsOftenAsTheBatchPickedMakesANewBatch) {
    Harness h;
    h.newGame();
    partTimeUI& jobs = jobsOf(h);
    player& p = h.record();
    openOffers(h);
    const int n = jobs.pickRandomNumber;
    ASSERT_GE(static_cast<int>(offersOf(h).size()), n) << "this seed's first batch is too small";
    for (int quit = 1; quit <= n; ++quit) {
        EXPECT_EQ(jobs.buttonGenerated, 1);
        h.play("press " + offersOf(h)[0]->gameObject().name + "\npress Employ\npress closePopUp");
        ASSERT_EQ(p.employed, 1);
        p.dayOnJob = 2;  // long enough on the job to quit it
        h.play("press currentJobButton\npress resign\npress closePopUp");
        ASSERT_EQ(p.employed, 0);
        if (quit < n) h.play("press onPartTimeJobsButtonClick\nwait 0.3");
    }
    EXPECT_EQ(jobs.buttonGenerated, 0);
    EXPECT_EQ(jobs.jobsToQuit, 0);
    // The offers still in the grid stay; a new batch joins them.
    std::set<int> kept;
    for (auto* offer : offersOf(h)) kept.insert(offer->index);
    h.play("press onPartTimeJobsButtonClick\nwait 0.3");
    EXPECT_EQ(jobs.buttonGenerated, 1);
    std::set<int> now;
    for (auto* offer : offersOf(h)) EXPECT_TRUE(now.insert(offer->index).second);
    for (int index : kept) EXPECT_EQ(now.count(index), 1u);
    EXPECT_GE(now.size(), kept.size());
    EXPECT_LE(now.size(), jobs.partTimeJobsLists.size());
}

TEST(PartTimeJobs, AJobAndAQuitAcrossAContinue) {
    TempDir dir;
    Offer job;
    int bank = 0;
    {
        HarnessOptions o;
        o.dataDir = dir.path;
        Harness first(std::move(o));
        first.newGame();  // Monday
        job = takeFirstOffer(first);
        first.play("press closePopUp\npress jobsPanel Back");
        first.nextDay();  // saved at the day's finish: the job is in the record, two days on it
        bank = first.record().Bank;
    }
    HarnessOptions o;
    o.dataDir = dir.path;
    o.seed = 11;
    Harness again(std::move(o));
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    player& p = again.record();
    ASSERT_EQ(p.employed, 1);
    EXPECT_EQ(p.pickedJobName, job.jobName);
    EXPECT_EQ(jobsOf(again).jobName, p.pickedJobName);
    EXPECT_EQ(jobsOf(again).jobHours, p.jobHours);
    EXPECT_EQ(p.dayOnJob, 3);  // the load's day press is a week day too
    // Its morning pays the wage with the pocket money, as any week day's does.
    EXPECT_EQ(p.Bank - bank, p.pocketMoney + p.jobHours * static_cast<int>(p.pay));
    again.play("press workButton");
    EXPECT_EQ(again.show("currentJobButton"), job.jobName + " | shown | interactable");
    again.play("press currentJobButton\npress resign");
    EXPECT_EQ(again.show("popUpText"), "I quit my job as a " + job.jobName + ".");
    EXPECT_EQ(p.employed, 0);
    EXPECT_EQ(p.jobHours, 0);  // so the next week day keeps the job's hours
    again.play("press closePopUp\npress jobsPanel Back");
    bank = p.Bank;
    again.nextDay();
    EXPECT_EQ(p.Bank - bank, p.pocketMoney);
    const std::string slept(p.actionLog.back());
    ASSERT_EQ(slept.rfind("I slept for ", 0), 0u) << slept;
    const int sleep = std::stoi(slept.substr(12));
    const std::string weekday = again.show("dayofWeekText");
    if (weekday != "Saturday" && weekday != "Sunday") {
        EXPECT_EQ(p.hoursLeft, 24 - sleep - 5);
    }
}

TEST(PartTimeJobs, AContinuedLifeWithoutAJobShowsNone) {
    TempDir dir;
    {
        HarnessOptions o;
        o.dataDir = dir.path;
        Harness first(std::move(o));
        first.newGame();
        first.nextDay();
    }
    HarnessOptions o;
    o.dataDir = dir.path;
    Harness again(std::move(o));
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7\npress workButton");
    EXPECT_NE(again.show("currentJobButton").find("| hidden |"), std::string::npos);
}

}  // namespace
