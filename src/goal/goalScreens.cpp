/*
 * Builds the milestones card, the life story card, the graduation question and the toast, and ties
 * them to one goalLife component that it adds to the manager object. Widgets are handed to that
 * component as pointers, while button clicks, day phases and save entries reach it through lambdas
 * that hold a reference to it. The toast's widgets go to ctx.popUp instead. The free functions at
 * the end run later, without the context: two of them find the component again through the scene's
 * "UI Manager" object.
 */
#include "goal/goalScreens.h"

#include <memory>

#include "college/classmates.h"
#include "college/collegeLife.h"
#include "day/events.h"
#include "goal/goalLife.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "state/savedLife.h"
#include "ui/Ui.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

void buildGoalScreens(ui::ScreenContext& ctx) {
    // The lambdas below capture this component by reference, and it stores plain pointers into
    // what ctx refers to. The component must therefore outlive the buttons and hooks, and the
    // player, day and content must outlive the component.
    auto& aim = ctx.manager.AddComponent<goalLife>();
    aim.player = &ctx.player;
    aim.events = &ctx.day;
    aim.infoPopUp = &ctx.popUp;
    // Looked up once, at build time, so the collegeLife component has to be on the manager before
    // this builder runs.
    aim.college = ctx.manager.GetComponent<collegeLife>();
    aim.owned = &ctx.owned;
    aim.content = &ctx.content;
    aim.random = &ctx.random;
    aim.termText = ctx.claimText("termText");
    aim.gradePointAverageText = ctx.claimText("gradePointAverageText");

    // ---- the milestones ---------------------------------------------------------------
    auto list = ui::overlay(ctx.root, "milestonesPanel", "Milestones");
    auto& countText = ui::label(*list.body, "milestonesCountText", "", ui::type::body, pal::ink);
    ui::placeTopLeft(countText.gameObject(), 0, 0, 452, 32);
    // The list scrolls once it is longer than the card.
    ui::ScrollingText scrolling = ui::scrollingText(
        *list.body, "milestonesScroll", "milestonesContent", "milestonesText", ui::type::small);
    ui::placeTopLeft(*scrolling.frame, 0, 40, 452, 576);
    auto& listText = *scrolling.text;
    listText.color = pal::ink;
    listText.valign = VAlign::Top;
    aim.milestonesCountText = &countText;
    auto& storyButton = ui::button(*list.body, "showLifeStory", "My story so far",
                                   ButtonRole::Secondary, [&aim] { aim.showLifeStory(); });
    ui::placeTopLeft(storyButton.gameObject(), 0, 628, 452, 66);
    aim.milestonesPanel = list.root;
    aim.milestonesText = &listText;

    // ---- the life's story -------------------------------------------------------------
    auto story = ui::overlay(ctx.root, "lifeStoryPanel", "The story of a life");
    auto& title = ui::label(*story.body, "storyTitleText", "", ui::type::heading, pal::accent,
                            HAlign::Center, VAlign::Top);
    ui::placeTopLeft(title.gameObject(), 0, 0, 452, 80);
    // A story with its epilogue is longer than the card: it scrolls.
    ui::ScrollingText storyScroll =
        ui::scrollingText(*story.body, "storyScroll", "storyContent", "storyText", ui::type::body);
    ui::placeTopLeft(*storyScroll.frame, 0, 96, 452, 500);
    auto& text = *storyScroll.text;
    text.color = pal::ink;
    text.valign = VAlign::Top;
    // Once the life is over the story is its last screen: what is left is a new life, by the
    // main screen's own New life (which asks before the saved life is replaced).
    GameObject& root = ctx.root;
    // The click handler looks up "newGameLoad" when it is pressed, not now, so that button may be
    // built after this card. With no such object, or one without a Button, the click does nothing.
    auto& again =
        ui::button(*story.body, "startNewLife", "Start a new life", ButtonRole::Primary, [&root] {
            GameObject* menu = root.FindIncludingInactive("newGameLoad");
            if (auto* b = menu ? menu->GetComponent<platform::Button>() : nullptr) b->Click();
        });
    ui::placeTopLeft(again.gameObject(), 0, 612, 452, 60);
    // Hidden from the start; aim gets the object on the next line so that it can be shown later.
    again.gameObject().SetActive(false);
    aim.startNewLifeButton = &again.gameObject();
    aim.lifeStoryPanel = story.root;
    aim.storyTitleText = &title;
    aim.storyText = &text;

    // ---- the graduation's choice ------------------------------------------------------
    ui::Ask choice;
    choice.title = "Graduation day";
    choice.yesCaption = "Go on studying";
    choice.noCaption = "Start a career";
    choice.yesName = "goOnStudying";
    choice.noName = "startCareer";
    choice.yesRole = ButtonRole::Primary;
    choice.onYes = [&aim] { aim.goOnStudying(); };
    choice.onNo = [&aim] { aim.startCareer(); };
    // The question takes over `choice` by move, so its fields must all be set before this line.
    // From here on the widgets are reached through `asked`.
    ui::Question asked = ui::question(ctx.root, "graduationChoice", std::move(choice));
    ui::placeTopLeft(asked.text->gameObject(), 0, 8, 452, 380);
    asked.text->fontSize = ui::type::small;
    ui::placeTopLeft(asked.yes->gameObject(), 0, 400, 452, 68);
    ui::placeTopLeft(asked.no->gameObject(), 0, 480, 452, 68);
    aim.graduationChoice = asked.overlay.root;
    aim.graduationChoiceText = asked.text;
    aim.goOnStudyingCaption = asked.yes->caption();

    // ---- the toast: over the top of the log, passing clicks through ---------------------
    GameObject& toast = ui::panel(ctx.root, "milestoneToast", pal::header);
    // Taking 48 from the canvas width leaves a margin of 24 on both sides, matching the x of 24.
    ui::placeTopLeft(toast, 24, 372, platform::kCanvasWidth - 48, 80);
    toast.GetComponent<platform::Panel>()->cornerRadius = 16;
    auto& toastText =
        ui::label(toast, "milestoneToastText", "", ui::type::small, pal::onHeader, HAlign::Center);
    toastText.gameObject().stretch(12, 4, 12, 4);
    toast.SetActive(false);
    ctx.popUp.toastObject = &toast;
    ctx.popUp.toastText = &toastText;

    ctx.wire("showMilestones", [&aim] { aim.showMilestones(); });

    // ---- the day ----------------------------------------------------------------------
    ::events& day = ctx.day;
    // The day that ends is counted while the college's skip and study flags still say it.
    day.join(dayPhase::countTheDay, "goal", [&aim] { aim.closeDay(); });
    // What the job paid, as the morning's pay step credits it.
    day.onWagePaid.push_back([&aim](int64_t paid) { aim.wagePaid(paid); });
    // A life enters by one of two phases: newLife for a fresh one, continuedLife for one read from
    // a save.
    day.join(dayPhase::startANewLife, "goal", [&aim] { aim.newLife(); });
    day.join(dayPhase::showTheSavedLife, "goal", [&aim] { aim.continuedLife(); });
    ctx.controller.showFigures.push_back([&aim] { aim.refreshed(); });
    // A life over, or a graduation's choice, holds the day button.
    day.dayHeld = [&aim] { return aim.holdsTheDay(); };
    // dayHeld and onDayHeld are assigned, not appended like the lists around them, so each has a
    // single holder and a later assignment would replace this one.
    day.onDayHeld = [&aim] { aim.dayHeld(); };
    // The hook is joined only when classmates is already on the manager; otherwise meetings with
    // classmates are not passed on to the goal.
    if (auto* mates = ctx.manager.GetComponent<classmates>())
        mates->onHangOut.push_back(
            [&aim](const ::classmatesList& c) { aim.hungOutWith(c.classmateName); });
    day.onLogShown.push_back([&aim] { aim.refreshed(); });
    // A save entry is a key, a function that gives the value to write, one that reads it back and
    // one that applies it. Reading can fail with a message in `error`, which is why applying is a
    // step of its own.
    day.savedWithLife.push_back({"goal", [&aim] { return aim.saved(); },
                                 [&aim](const nlohmann::json* stored, std::string& error) {
                                     return aim.read(stored, error);
                                 },
                                 [&aim] { aim.apply(); }});
    // The stories of the lives before change only with a new life.
    auto stories = std::make_shared<savedLife::Revision<nlohmann::json>>();
    // This entry has a fourth function, which gives a revision of the stories. The Revision object
    // sits in a shared_ptr captured by value, because it must keep its state between saves, long
    // after this builder has returned.
    day.savedWithLife.push_back({"lifeStories", [&aim] { return aim.lifeStories; },
                                 [&aim](const nlohmann::json* stored, std::string& error) {
                                     return aim.readStories(stored, error);
                                 },
                                 [&aim] { aim.applyStories(); },
                                 [&aim, stories] { return stories->of(aim.lifeStories); }});
}

std::vector<std::string> takeGoalNews(GameObject* sceneRoot) {
    GameObject* manager = sceneRoot ? sceneRoot->FindIncludingInactive("UI Manager") : nullptr;
    goalLife* aim = manager ? manager->GetComponent<goalLife>() : nullptr;
    std::vector<std::string> out;
    // Swapping with the empty vector hands over the news and clears it in one step, so a second
    // call straight after returns nothing.
    if (aim) out.swap(aim->news);
    return out;
}

// Recognised by name alone, so this string must stay equal to the one given to ui::panel in
// buildGoalScreens.
bool isGoalToast(const GameObject& o) {
    return o.name == "milestoneToast";
}

bool goalScriptCommand(GameObject* sceneRoot, std::string_view cmd, std::string& out,
                       std::string& error) {
    // False means "not my command" and leaves `out` and `error` untouched. Past this line the
    // answer is true even on failure, and the caller tells the two apart by `error`.
    if (cmd != "term" && cmd != "milestones") return false;
    GameObject* manager = sceneRoot ? sceneRoot->FindIncludingInactive("UI Manager") : nullptr;
    goalLife* aim = manager ? manager->GetComponent<goalLife>() : nullptr;
    // A dayCount of 0 or less counts as no life, so both commands are refused before the first
    // day.
    if (!aim || aim->player->dayCount <= 0) {
        error = std::string(cmd) + ": no life is being played";
        return true;
    }
    out = cmd == "term" ? aim->termReport() : aim->milestonesReport();
    return true;
}
