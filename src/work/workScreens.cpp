/*
 * Builds the screens for jobs, self-improvement, the club, the lottery and the driving licence.
 * Each builder adds a behaviour to the manager object, points it at the player record, the day,
 * the popup and the random source, then makes the panels and hands over the labels the behaviour
 * needs. Lambdas on the buttons hold references to the behaviours, so a behaviour must live as
 * long as its buttons. Some builders also join day phases, to restore a saved job, clear daily
 * flags or have something drawn afresh for a new life.
 */
#include "work/workScreens.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "state/Content.h"
#include "ui/ListPanel.h"
#include "ui/Ui.h"
#include "work/club.h"
#include "work/drivingLicense.h"
#include "work/lottery.h"
#include "work/partTimeUI.h"
#include "work/self.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

namespace {

// The width shared by the body texts and the gym's buttons, which are placed by hand.
constexpr float kBodyW = 452;

platform::Text& bodyText(GameObject& body, const std::string& name, const std::string& text,
                         float top, float height, float size = ui::type::body,
                         platform::Color color = pal::ink) {
    auto& t = ui::label(body, name, text, size, color, HAlign::Center, VAlign::Top);
    ui::placeTopLeft(t.gameObject(), 0, top, kBodyW, height);
    return t;
}

// An offer in the list: the job, its pay and, on the right, its hours. It belongs to the jobs
// screen that made it.
std::unique_ptr<GameObject> offerEntry(partTimeUI& jobs) {
    ui::Entry e = ui::makeEntry("partTimeJobsButton", false);
    // The entry's object owns this component, and moving the unique_ptr leaves the object where it
    // is, so the reference held by the listener and the label pointers stay valid after the
    // return.
    auto& offer = e.object->AddComponent<partTimeJobsButton>();
    offer.jobs = &jobs;
    offer.uIController = jobs.uIController;
    offer.jobNameLabel = e.title;
    offer.jobPayLabel = e.detail;
    GameObject& hours = e.object->CreateChild("hoursLabel");
    // Anchor and pivot sit at the middle of the right edge, so -16 moves the box inward: 110 wide,
    // it spans 126 to 16 units from that edge.
    hours.rect.anchorMin = hours.rect.anchorMax = {1, 0.5f};
    hours.rect.pivot = {1, 0.5f};
    hours.rect.anchoredPosition = {-16, 0};
    hours.rect.sizeDelta = {110, 30};
    offer.hoursLabel = &hours.AddComponent<platform::Text>("", ui::type::body);
    offer.hoursLabel->halign = HAlign::Right;
    offer.hoursLabel->valign = VAlign::Middle;
    offer.hoursLabel->color = pal::ink;
    e.button->AddListener([&offer] { offer.ButtonClicked(); });
    // The move must be spelled out: a unique_ptr cannot be copied, and a member of a local is not
    // moved implicitly.
    return std::move(e.object);
}

// The work menu, the offers, one offer's details and the current job.
void buildJobs(ui::ScreenContext& ctx) {
    UIController& ctl = ctx.controller;
    auto& jobs = ctx.manager.AddComponent<partTimeUI>();
    jobs.partTimeJobs = &ctx.content.partTimeJobs;
    jobs.uIController = &ctl;
    jobs.player = &ctx.player;
    jobs.events = &ctx.day;
    jobs.infoPopUp = &ctx.popUp;
    jobs.random = &ctx.random;
    ctl.partTimeUI = &jobs;
    // The menu button calls the controller, and this callback gives the controller a way into the
    // jobs screen.
    ctl.forward.partTimeJobs = [&jobs] { jobs.onPartTimeJobsButtonClicked(); };

    auto menu = ui::overlay(ctx.root, "jobsPanel", "Work");
    bodyText(*menu.body, "jobsPanelText",
             "A part-time job takes its hours from every week day and pays them each week-day "
             "morning with your pocket money. Saturdays and Sundays are days off.",
             0, 100, ui::type::small, pal::muted);
    ui::stackedButton(
        *menu.body, 0, "onPartTimeJobsButtonClick", "Find a job",
        [&ctl] { ctl.onPartTimeJobsButtonClick(); }, 112, ButtonRole::Primary);
    auto& current = ui::stackedButton(
        *menu.body, 1, "currentJobButton", "", [&jobs] { jobs.onCurrentJobButtonClick(); }, 112);
    // Hidden while there is no job: Employ and restoreJob show it, resign hides it again.
    current.gameObject().SetActive(false);

    ui::ListPanel& offers =
        ui::listPanel(ctx.root, "partTimeJobsPanel", "Job offers", 56, "No offers right now.");
    bodyText(*offers.body, "partTimeJobsPanelText", "Open an offer to see it in full.", 8, 40,
             ui::type::small, pal::muted);
    // Copied out because menu is a local: the lambdas below outlive this function, so they hold
    // the panel's pointer by value.
    GameObject* menuRoot = menu.root;
    // Opening the offers hides the work menu, so going back has to show it again.
    offers.backButton->AddListener([menuRoot] { menuRoot->SetActive(true); });
    jobs.offers = &offers;
    // Called by makeOffer once for each offer, as every one needs an entry of its own.
    jobs.offerButton = [&jobs] { return offerEntry(jobs); };

    auto detail = ui::overlay(ctx.root, "partTimeJobsInDetails", "Job offer");
    // Empty here; the offer that is opened writes its name, pay and hours into it.
    auto& detailText = bodyText(*detail.body, "jobDetailedButtonText", "", 8, 120);
    ui::stackedButton(
        *detail.body, 0, "Employ", "Take the job", [&jobs] { jobs.Employ(); }, 150,
        ButtonRole::Primary);

    auto mine = ui::overlay(ctx.root, "currentJobInDetailsPanel", "My job");
    auto& mineText = bodyText(*mine.body, "currentJobInDetailsPanelText", "", 8, 120);
    ui::stackedButton(
        *mine.body, 0, "onHardWorkButtonClick", "Work harder",
        [&jobs] { jobs.onHardWorkButtonClick(); }, 150);
    ui::stackedButton(
        *mine.body, 1, "skipDay", "Skip work today", [&jobs] { jobs.skipDay(); }, 150);
    ui::stackedButton(
        *mine.body, 2, "resign", "Quit the job", [&jobs] { jobs.resign(); }, 150,
        ButtonRole::Danger);

    jobScreens& screens = jobs.screens;
    screens.jobsPanel = menu.root;
    screens.partTimeJobsPanel = offers.root;
    screens.partTimeJobsInDetails = detail.root;
    screens.jobDetailedButtonText = &detailText;
    screens.currentJobButton = &current.gameObject();
    // The button's own caption serves as the name label, which is why it was made with an empty
    // one.
    screens.currentJobNameText = current.caption();
    screens.currentJobInDetailsPanel = mine.root;
    screens.currentJobInDetailsPanelText = &mineText;
    // The controller's job fields name the same panels.
    ctl.jobsPanel = screens.jobsPanel;
    ctl.partTimeJobsPanel = screens.partTimeJobsPanel;
    ctl.partTimeJobsInDetails = screens.partTimeJobsInDetails;
    ctl.jobDetailedButtonText = screens.jobDetailedButtonText;
    ctl.currentJobButton = screens.currentJobButton;
    ctl.currentJobNameText = screens.currentJobNameText;
    ctl.currentJobInDetailsPanel = screens.currentJobInDetailsPanel;
    ctl.currentJobInDetailsPanelText = screens.currentJobInDetailsPanelText;

    ctx.wire("workButton", [menuRoot] { menuRoot->SetActive(true); });
    // On a continue, restoreJob returns at once unless the record says the player is employed.
    ctx.day.join(dayPhase::showTheSavedLife, "job", [&jobs] { jobs.restoreJob(); });
}

// The self panel and the gym's question.
void buildSelf(ui::ScreenContext& ctx) {
    auto& me = ctx.manager.AddComponent<::self>();
    me.player = &ctx.player;
    me.eventsScript = &ctx.day;
    me.infoPopUP = &ctx.popUp;
    me.uIController = &ctx.controller;
    me.names = &ctx.content.names;
    me.random = &ctx.random;

    auto panel = ui::overlay(ctx.root, "selfPanel", "Self");
    bodyText(*panel.body, "selfPanelText",
             "Once a day each. None of them takes any of your hours; only the gym costs money.", 0,
             100, ui::type::small, pal::muted);
    ui::stackedButton(
        *panel.body, 0, "onGymButtonClicked", "Gym", [&me] { me.onGymButtonClicked(); }, 112);
    ui::stackedButton(
        *panel.body, 1, "onJogButtonClick", "Go for a jog", [&me] { me.onJogButtonClick(); }, 112);
    ui::stackedButton(
        *panel.body, 2, "onLibraryButtonClick", "Library", [&me] { me.onLibraryButtonClick(); },
        112);
    ui::stackedButton(
        *panel.body, 3, "onMeditateButtonClick", "Meditate", [&me] { me.onMeditateButtonClick(); },
        112);

    // The gym asks under its name and price, which cost the day's money: the status stays.
    ui::Ask ask;
    ask.title = "Gym";
    ask.onYes = [&me] { me.onGymYesClicked(); };
    ask.onNo = [&me] { me.onGymNoClicked(); };
    ask.textName = "gymQuestion";
    ask.yesName = "onGymYesClicked";
    ask.noName = "onGymNoClicked";
    ask.yesRole = ButtonRole::Primary;
    ask.keepsStatusInSight = true;
    ui::Question gym = ui::question(ctx.root, "gymPopUp", std::move(ask));
    // Both labels stay empty until generateGym fills them on the first press of the Gym button.
    me.gymNameText = &bodyText(*gym.overlay.body, "gymNameText", "", 8, 80, ui::type::heading);
    me.gymCostText = &bodyText(*gym.overlay.body, "gymCostText", "", 100, 40);
    gym.text->setText("Work out here today?");
    gym.text->color = pal::muted;
    // Laid out by hand below the price, which ends at 140: the question takes 150 to 190, yes 210
    // to 276, no 288 to 354.
    ui::placeTopLeft(gym.text->gameObject(), 0, 150, kBodyW, 40);
    ui::placeTopLeft(gym.yes->gameObject(), 0, 210, kBodyW, 66);
    ui::placeTopLeft(gym.no->gameObject(), 0, 288, kBodyW, 66);

    // Once a day each; the gym is drawn once a life.
    ctx.day.join(dayPhase::clearTheDaysFlags, "self", [&me] {
        // A new once-a-day activity needs its flag here too, or it could be done only once until
        // the scene is loaded again.
        me.workedAtGym = 0;
        me.wentForJog = 0;
        me.meditated = 0;
        me.wentToLibrary = 0;
    });
    // At 0 the next press of the Gym button draws a new name and price; until then the labels keep
    // the old ones.
    ctx.day.join(dayPhase::startANewLife, "self", [&me] { me.pickedGym = 0; });

    me.selfPanel = panel.root;
    me.gymPopUp = gym.overlay.root;
    GameObject* selfRoot = panel.root;
    ctx.wire("selfButton", [selfRoot] { selfRoot->SetActive(true); });
}

void buildClub(ui::ScreenContext& ctx) {
    auto& night = ctx.manager.AddComponent<club>();
    night.player = &ctx.player;
    night.events = &ctx.day;
    night.uIController = &ctx.controller;
    night.names = &ctx.content.names;
    night.infoPopUP = &ctx.popUp;
    night.random = &ctx.random;

    auto panel = ui::overlay(ctx.root, "clubPopUp", "Night club");
    night.clubNameText = &bodyText(*panel.body, "clubNameText", "", 8, 80, ui::type::heading);
    night.clubCostText = &bodyText(*panel.body, "clubCostText", "", 100, 40);
    bodyText(*panel.body, "clubHoursText", "A night out takes 3 hours.", 150, 40, ui::type::small,
             pal::muted);
    ui::stackedButton(
        *panel.body, 0, "onBuyTicket", "Go in", [&night] { night.onBuyTicket(); }, 210,
        ButtonRole::Primary);

    // Held by value like menuRoot: panel is gone by the time the button is pressed.
    GameObject* root = panel.root;
    ctx.wire("clubButton", [&night, root] {
        // The behaviour runs first, so whatever it writes to the labels is in place when the panel
        // appears.
        night.onClubButtonClick();
        root->SetActive(true);
    });
}

void buildLottery(ui::ScreenContext& ctx) {
    auto& lot = ctx.manager.AddComponent<lottery>();
    lot.player = &ctx.player;
    lot.uIController = &ctx.controller;
    lot.events = &ctx.day;
    lot.infoPopUP = &ctx.popUp;
    lot.random = &ctx.random;

    auto panel = ui::overlay(ctx.root, "lotteryPopUp", "Lottery");
    lot.jackpotText = &bodyText(*panel.body, "jackpotText", "", 8, 50, ui::type::heading);
    lot.ticketCostText = &bodyText(*panel.body, "ticketCostText", "", 70, 40);
    // Fixed text that matches kWinsAtMost: 0.005 out of 100 is 1 in 20,000. Changing the limit
    // means changing this too.
    bodyText(*panel.body, "lotteryOdds", "About one ticket in 20,000 wins.", 120, 40,
             ui::type::small, pal::muted);
    ui::stackedButton(
        *panel.body, 0, "onBuyOneClicked", "Buy one ticket", [&lot] { lot.onBuyOneClicked(); }, 180,
        ButtonRole::Primary);
    ui::stackedButton(
        *panel.body, 1, "onTwentyButtonClicked", "Buy twenty tickets",
        [&lot] { lot.onTwentyButtonClicked(); }, 180);
    // Clears what the overlay put on its back button, so that a press runs closePopUP alone.
    panel.back->RemoveAllListeners();
    panel.back->AddListener([&lot] { lot.closePopUP(); });

    lot.lotteryPopUp = panel.root;
    // Unlike the club, the panel is not shown here; the behaviour holds it in lotteryPopUp.
    ctx.wire("lotteryButton", [&lot] { lot.onLotteryButtonClicked(); });
}

void buildLicence(ui::ScreenContext& ctx) {
    auto& licence = ctx.manager.AddComponent<drivingLicense>();
    licence.player = &ctx.player;
    licence.infoPopUp = &ctx.popUp;
    licence.events = &ctx.day;
    licence.random = &ctx.random;

    auto panel = ui::overlay(ctx.root, "noLicensePopUP", "Driving licence");
    licence.licenseCostText =
        &bodyText(*panel.body, "licenseCostText", "", 8, 50, ui::type::heading);
    bodyText(*panel.body, "licenseText", "Pass the test, pay the fee, and the road is yours.", 70,
             60, ui::type::small, pal::muted);
    ui::stackedButton(
        *panel.body, 0, "onBuyButtonClick", "Buy the licence",
        [&licence] { licence.onBuyButtonClick(); }, 150, ButtonRole::Primary);

    licence.noLicensePopUP = panel.root;
    // Wired in the same way as the lottery: the press goes only to the behaviour, which holds the
    // panel.
    ctx.wire("licenseButton", [&licence] { licence.ondrivingLicenseButtonClick(); });
    // The price is kept by this screen only (it is not saved): a new life draws it again, as
    // does a continued life, whose screen is new.
    ctx.day.join(dayPhase::startANewLife, "licence", [&licence] { licence.alreadyGenerated = 0; });
}

}  // namespace

// Meant to run once for a screen context: each call adds another set of behaviours and panels.
void buildWorkScreens(ui::ScreenContext& ctx) {
    buildJobs(ctx);
    buildSelf(ctx);
    buildClub(ctx);
    buildLottery(ctx);
    buildLicence(ctx);
}
