// "Wendlor 1", the main screen: the status area, the life log, the day button, the buttons
// that lead to the activity screens, and the pop-ups, with every reference and button wired.
#include "assets/assetScreens.h"
#include "college/collegeScreens.h"
#include "day/events.h"
#include "day/firstStart.h"
#include "day/saveMessages.h"
#include "goal/goalScreens.h"
#include "life/lifeScreens.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/launchCounter.h"
#include "newlife/personality.h"
#include "newlife/pickHouseHold.h"
#include "platform/text/UiQuery.h"
#include "scenes/Game.h"
#include "social/socialScreens.h"
#include "ui/Settings.h"
#include "ui/Ui.h"
#include "work/workScreens.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

namespace {

constexpr float kW = platform::kCanvasWidth;
constexpr float kStatusH = 352;  // the status area, at the top of the screen
constexpr float kLogTopGap = 8;  // the log's frame hangs this far under it
// Above the day button's row and two rows of finger-sized activity buttons.
constexpr float kLogBottom = 256;
constexpr float kGap = 12;    // 8 px between buttons on a 360 x 640 screen
constexpr float kCellH = 66;  // 44 px
constexpr float kSideW = 84;  // New life and Quit
// Held sideways: the status and the buttons in a column at the right, the log at the left.
constexpr float kColumnW = 540;
constexpr float kSidewaysStatusH = 244;  // the bars two to a row

// One bar of the status area. `name` becomes the bar's object name and, with Label added, that of
// its caption; `caption` is what the player reads.
struct StatRow {
    const char* name;
    const char* caption;
    platform::Color color;
};

// The modal pop-up: a dimmed screen that blocks what lies under it, and a card. Built last,
// so it lies over every other screen.
void buildPopUp(GameObject& root, infoPopUP& pop) {
    GameObject& dim = ui::panel(root, "infoPopUp", pal::dim, true);
    dim.tag = "Pop Up";
    dim.SetActive(false);
    GameObject& card = ui::panel(dim, "popUpCard", pal::card, true);
    card.place({0.5f, 0.5f}, {0, 0}, {476, 560});
    // On a phone on its side the card is wide and low: the message, and its extra lines
    // beside it when there are any.
    ui::whenLow(card, [](GameObject& o) { o.place({0.5f, 0.5f}, {0, 0}, {920, 460}); });
    card.GetComponent<platform::Panel>()->cornerRadius = 20;

    GameObject& header = card.CreateChild("headerObject");
    ui::placeTopLeft(header, 24, 24, 428, 56);
    ui::whenLow(header, [](GameObject& o) { ui::placeTopLeft(o, 24, 24, 872, 56); });
    auto& headerText =
        ui::label(header, "headerText", "", ui::type::heading, pal::ink, HAlign::Center);
    headerText.bold = true;
    headerText.gameObject().stretch();
    header.SetActive(false);

    auto& body =
        ui::label(card, "popUpText", "", ui::type::body, pal::ink, HAlign::Center, VAlign::Top);
    ui::placeTopLeft(body.gameObject(), 24, 88, 428, 220);
    ui::whenLow(body.gameObject(), [](GameObject& o) { ui::placeTopLeft(o, 24, 88, 428, 270); });

    GameObject& extra = card.CreateChild("additionalTextObject");
    ui::placeTopLeft(extra, 24, 312, 428, 150);
    ui::whenLow(extra, [](GameObject& o) { ui::placeTopLeft(o, 468, 88, 428, 270); });
    ui::whenLowAndAlone(body.gameObject(), extra,
                        [](GameObject& o) { ui::placeTopLeft(o, 24, 88, 872, 270); });
    auto& extraText = ui::label(extra, "additionalText", "", ui::type::small, pal::muted,
                                HAlign::Center, VAlign::Top);
    extraText.gameObject().stretch();
    extra.SetActive(false);

    auto& close =
        ui::button(card, "closePopUp", "OK", ButtonRole::Primary, [&pop] { pop.closePopUp(); });
    close.gameObject().tag = "Back";
    close.gameObject().rect.anchorMin = close.gameObject().rect.anchorMax = {0.5f, 0};
    close.gameObject().rect.pivot = {0.5f, 0};
    close.gameObject().rect.anchoredPosition = {0, 24};
    close.gameObject().rect.sizeDelta = {220, 66};

    pop.infoPopUp = &dim;
    pop.headerObject = &header;
    pop.additionalTextObject = &extra;
    pop.popUpText = &body;
    pop.headerText = &headerText;
    pop.additionalText = &extraText;
}

// Where the main screen's parts stand, placed again whenever the canvas changes. Upright,
// the status is on top, the log under it and the buttons at the foot, all as wide as the
// screen (a tablet's wider status moves its right-hand figures to its right edge). Held
// sideways, the log runs down the left at its full height, and the status stands over the
// buttons in a column on the right. Only places change: what is open, focused or typed stays.
struct mainLayout {
    struct Part {
        GameObject* object;
        float x, top, w, h;
        float follows;  // the share of a wider status's extra width it moves right by
    };
    GameObject* statusArea = nullptr;
    std::vector<Part> statusParts;  // the rows above the bars
    GameObject* captions[6] = {};
    GameObject* bars[6] = {};
    GameObject* logFrame = nullptr;
    GameObject* logContent = nullptr;
    platform::Text* logText = nullptr;
    const platform::LogBook* log = nullptr;
    GameObject* dayButton = nullptr;
    GameObject* menu = nullptr;
    std::vector<GameObject*> menuButtons;  // ten activities, then New life and Quit

    void arrange(platform::Vec2 canvas);

private:
    // What the log shows at its top: its newest lines, or the line an entry ends on and how
    // far under the frame's top that line stands.
    struct ReadingPlace {
        bool shown = false;
        bool atNewest = true;
        size_t entry = 0;
        float below = 0;
    };
    ReadingPlace readingPlace() const;
    void keep(const ReadingPlace& place);
};

mainLayout::ReadingPlace mainLayout::readingPlace() const {
    ReadingPlace place;
    if (!logFrame->activeInHierarchy() || logContent->rect.local.w <= 0 || log->empty())
        return place;
    place.shown = true;
    place.atNewest = logContent->rect.world.y >= logFrame->rect.world.y - 1;
    if (place.atNewest) return place;
    // A text that shows something else than the log as it is (a continued life's log not in
    // yet) stays where the layout puts it.
    place.shown = logText->follows(*log);
    if (!place.shown) return place;
    const float width = logContent->rect.local.w;
    const float above = logContent->rect.local.top() - logFrame->rect.local.top();
    const size_t shownBytes = logText->textSize();
    auto endOf = [&](size_t i) { return log->endOf(i); };
    // The first entry whose last line stands at or below the frame's top.
    size_t lo = 0, hi = log->size();
    while (hi > 0 && endOf(hi - 1) > shownBytes) --hi;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (logText->topOfLastLineBefore(endOf(mid), width) < above - 0.5f)
            lo = mid + 1;
        else
            hi = mid;
    }
    place.entry = std::min(lo, log->size() - 1);
    place.below = logText->topOfLastLineBefore(endOf(place.entry), width) - above;
    return place;
}

void mainLayout::keep(const ReadingPlace& place) {
    if (!place.shown) return;
    platform::Engine& engine = *logFrame->engine();
    engine.layout();  // the log at its new width
    if (place.atNewest) {
        logFrame->GetComponent<platform::ScrollView>()->scrollBy(1e7f);  // stopped at the end
        return;
    }
    const size_t end = log->endOf(place.entry);
    const float want = logText->topOfLastLineBefore(end, logContent->rect.local.w) - place.below;
    const float above = logContent->rect.local.top() - logFrame->rect.local.top();
    logContent->rect.anchoredPosition.y += want - above;
}

void mainLayout::arrange(platform::Vec2 canvas) {
    const ReadingPlace place = readingPlace();
    const bool sideways = platform::isLandscape(canvas);
    const float columnW = sideways ? kColumnW : canvas.x;
    const float left = canvas.x - columnW;
    // Two bars to a row only where the column is too short for one a row (a phone held
    // sideways; a 4:3 window has the room).
    const bool barsInRows = !sideways || canvas.y >= kStatusH + kLogBottom;
    ui::placeTopLeft(*statusArea, left, 0, columnW, barsInRows ? kStatusH : kSidewaysStatusH);
    // Beside the log, the status is read whole before the log, as it is upright.
    statusArea->tag = sideways ? platform::kReadsAsOneTag : "";
    for (const Part& p : statusParts)
        ui::placeTopLeft(*p.object, p.x + p.follows * (columnW - kW), p.top, p.w, p.h);
    for (int i = 0; i < 6; ++i) {
        if (!barsInRows) {
            // Two to a row, each name beside its bar, their tops level so that a reader
            // hears each name with its own bar.
            const float cellW = (columnW - 40 - 24) / 2;
            const float x = 20 + static_cast<float>(i % 2) * (cellW + 24);
            const float top = 134 + static_cast<float>(i / 2) * 34;
            ui::placeTopLeft(*captions[i], x, top + 4, 120, 24);
            ui::placeTopLeft(*bars[i], x + 124, top + 6,
                             cellW - 124 - platform::ProgressBar::kValueRoom, 16);
        } else {
            const float top = 134 + static_cast<float>(i) * 34;
            ui::placeTopLeft(*captions[i], 20, top, 130, 28);
            ui::placeTopLeft(*bars[i], 156, top + 6,
                             columnW - 176 - platform::ProgressBar::kValueRoom, 16);
        }
    }
    if (sideways)
        logFrame->stretch(16, 16, columnW + 16, 16);
    else  // between the status and the buttons, however tall the screen is
        logFrame->stretch(16, kLogBottom, 24, kStatusH + kLogTopGap);

    // Every button is a finger's size on a 360 x 640 phone either way up (66 units: 44 px)
    // with 12 units (8 px) or more between them; New life and Quit stand beside the day
    // button, away from the activities.
    const float dayW = columnW - 32 - 2 * kSideW - 3 * kGap;
    ui::placeBottomLeft(*dayButton, left + 16, 16, dayW, 72);
    ui::placeBottomLeft(*menu, left + 16, 100, columnW - 32, 2 * kCellH + kGap);
    const float cellW = (columnW - 32 - 4 * kGap) / 5;
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        const float n = static_cast<float>(i);
        if (i < 10)
            ui::placeBottomLeft(*menuButtons[i], static_cast<float>(i % 5) * (cellW + kGap),
                                i < 5 ? kCellH + kGap : 0, cellW, kCellH);
        else  // New life, then Quit, at the day button's right (below the menu's foot)
            ui::placeBottomLeft(*menuButtons[i], dayW + 2 * kGap + (n - 10) * (kSideW + kGap),
                                16 - 100, kSideW, 72);
    }
    keep(place);
}

}  // namespace

void Game::buildMain(GameObject& root) {
    ui::panel(root, "Background", pal::paper);

    // The behaviours live on two objects: the day cycle on "events", everything the
    // screen serves on "UI Manager" (list buttons find the controller by that name).
    GameObject& eventsObject = root.CreateChild("events");
    GameObject& manager = root.CreateChild("UI Manager");
    auto& day = eventsObject.AddComponent<events>();
    auto& ctl = manager.AddComponent<UIController>();
    auto& pers = manager.AddComponent<personality>();
    auto& house = manager.AddComponent<pickHouseHold>();
    auto& trip = manager.AddComponent<travel>();
    auto& counter = manager.AddComponent<launchCounter>();
    counter.prefs = prefs;
    auto& pop = manager.AddComponent<infoPopUP>();

    // ---- status area ------------------------------------------------------------------
    // Kept by the step that places it, which goes with the scene.
    auto placed = std::make_shared<mainLayout>();
    mainLayout& place = *placed;
    GameObject& statusArea = ui::panel(root, "statusArea", pal::header);
    place.statusArea = &statusArea;
    // What the status says shows once the life's values are in: after the first day's
    // finish, or at once for a continued life.
    GameObject& status = statusArea.CreateChild("statusContent");
    status.stretch();
    ui::revealWhen(status, [this] { return player.dayCount > 0; });

    auto& nameText = ui::label(status, "playerNameGamePanel", "", ui::type::heading, pal::onHeader);
    nameText.bold = true;
    nameText.minFontSize = ui::type::small;  // a long name shrinks, then ends in "…"
    nameText.trailingMark = "\u203A";        // it opens "At a glance": a chevron says so
    // Tall enough for the name at the largest text size (it shrinks only to fit its width).
    place.statusParts.push_back({&nameText.gameObject(), 20, 10, 260, 50, 0});
    auto& profileTap = ui::button(status, "onProfilePopUp", "", ButtonRole::Ghost, nullptr);
    profileTap.description = "At a glance";
    // A finger's height over the name.
    place.statusParts.push_back({&profileTap.gameObject(), 12, 4, 280, 66, 0});
    // Where the studies stand ("Year 2 · Term 1 · Week 7"), filled by the goal's builder.
    auto& termText =
        ui::label(status, "termText", "", ui::type::small, pal::onHeader, HAlign::Right);
    place.statusParts.push_back({&termText.gameObject(), 290, 20, 230, 28, 1});

    auto& dayText = ui::label(status, "dayText", "Day:0", ui::type::body, pal::onHeader);
    place.statusParts.push_back({&dayText.gameObject(), 20, 60, 120, 30, 0});
    auto& weekdayText =
        ui::label(status, "dayofWeekText", "", ui::type::body, pal::onHeader, HAlign::Center);
    place.statusParts.push_back({&weekdayText.gameObject(), 160, 60, 220, 30, 0.5f});
    auto& ageText =
        ui::label(status, "ageText", "Age:", ui::type::body, pal::onHeader, HAlign::Right);
    place.statusParts.push_back({&ageText.gameObject(), 400, 60, 120, 30, 1});

    auto& hoursText =
        ui::label(status, "hoursLeftText", "Hours left:24", ui::type::body, pal::onHeader);
    place.statusParts.push_back({&hoursText.gameObject(), 20, 94, 240, 30, 0});
    auto& bankCaption =
        ui::label(status, "bankCaption", "Bank $", ui::type::body, pal::onHeader, HAlign::Right);
    place.statusParts.push_back({&bankCaption.gameObject(), 270, 94, 110, 30, 1});
    auto& moneyText = ui::label(status, "playerMoneyText", "0", ui::type::body, pal::onHeader);
    moneyText.bold = true;
    place.statusParts.push_back({&moneyText.gameObject(), 384, 94, 140, 30, 1});

    // Shown while saves fail (the day cycle keeps it up to date).
    GameObject& saveMarker = ui::panel(status, "saveMarker", pal::danger);
    place.statusParts.push_back({&saveMarker, 408, 18, 112, 30, 1});
    saveMarker.GetComponent<platform::Panel>()->cornerRadius = 15;
    auto& saveMarkerText = ui::label(saveMarker, "saveMarkerText", "<b>Not saved</b>",
                                     ui::type::small, pal::onHeader, HAlign::Center);
    saveMarkerText.gameObject().stretch();
    saveMarker.SetActive(false);

    const StatRow rows[] = {{"healthBar", "Health", pal::health},
                            {"happinessBar", "Happiness", pal::happiness},
                            {"appearanceBar", "Appearance", pal::appearance},
                            {"intelligenceBar", "Intelligence", pal::intelligence},
                            {"socialLifeBar", "Popularity", pal::popularity},
                            {"relationshipMeter", "Relationship", pal::relationship}};
    platform::ProgressBar* bars[6] = {};
    for (int i = 0; i < 6; ++i) {
        auto& caption = ui::label(status, std::string(rows[i].name) + "Label", rows[i].caption,
                                  ui::type::small, pal::onHeader);
        bars[i] = &ui::bar(status, rows[i].name, rows[i].color);
        bars[i]->valueColor = pal::onHeader;
        place.captions[i] = &caption.gameObject();
        place.bars[i] = &bars[i]->gameObject();
    }

    // ---- the life log -----------------------------------------------------------------
    ui::ScrollingText log =
        ui::scrollingText(root, "textScrollRect", "textToMove", "descriptionText", ui::type::body);
    GameObject& logFrame = *log.frame;
    GameObject& logContent = *log.content;
    platform::Text& logText = *log.text;
    place.logFrame = &logFrame;
    place.logContent = &logContent;
    place.logText = &logText;
    place.log = &player.actionLog;
    ui::newEntriesMarker(logFrame);
    ui::revealWhen(logFrame, [this] { return player.dayCount > 0; });  // no last life's log
    ui::keepStatusInSight(root, hoursText, moneyText);

    // ---- buttons (placed by mainLayout) ------------------------------------------------
    auto& dayButton = ui::button(root, "daybutton", "Next day", ButtonRole::Primary,
                                 [&day] { day.onButtonClick(); });
    dayButton.caption()->fontSize = ui::type::heading;
    place.dayButton = &dayButton.gameObject();

    GameObject& menu = root.CreateChild("activityButtons");
    place.menu = &menu;
    // Made here so the screens they open draw over them; each activity's builder claims its
    // own button.

    // ---- profile ----------------------------------------------------------------------
    auto prof = ui::overlay(root, "profilePanel", "Profile");
    GameObject* profilePanel = prof.root;
    const char* profileRows[] = {"playerNameProfileText",  "BankProfileText",
                                 "drivingLicenseText",     "relationshipStatusText",
                                 "collegeNameTextProfile", "courseNameText"};
    platform::Text* profileTexts[6];
    for (int i = 0; i < 6; ++i) {
        profileTexts[i] =
            &ui::label(*prof.body, profileRows[i], "", i == 0 ? ui::type::heading : ui::type::body);
        ui::placeTopLeft(profileTexts[i]->gameObject(), 0, 8 + i * 52.0f, 452, 44);
    }
    // The course line names the course and the college: two lines of small type, down to
    // the button under it.
    profileTexts[5]->fontSize = ui::type::small;
    profileTexts[5]->valign = VAlign::Top;
    profileTexts[5]->gameObject().rect.sizeDelta.y = 68;
    profileTexts[0]->bold = true;
    profileTexts[0]->minFontSize = ui::type::small;  // the whole name, smaller if need be
    profileTexts[0]->ellipsis = false;
    profileTexts[0]->gameObject().rect.sizeDelta.y = 50;  // two lines of it at the smallest
    auto& store = ui::button(*prof.body, "openWendlor", "More games from us", ButtonRole::Secondary,
                             [&ctl] { ctl.openWendlor(); });
    ui::placeTopLeft(store.gameObject(), 0, 344, 452, 66);
    // The studies' average and the milestones, filled and claimed by the goal's builder.
    auto& average = ui::label(*prof.body, "gradePointAverageText", "", ui::type::small);
    ui::placeTopLeft(average.gameObject(), 0, 416, 452, 50);
    auto& milestones =
        ui::button(*prof.body, "showMilestones", "Milestones", ButtonRole::Secondary, nullptr);
    // The profile's own first button takes the focus as it opens, not the link to our page.
    milestones.gameObject().tag = "FirstFocus";
    ui::placeTopLeft(milestones.gameObject(), 0, 470, 452, 66);
    // The life as a whole, claimed by the life's builder.
    auto& chartButton =
        ui::button(*prof.body, "showChart", "Chart", ButtonRole::Secondary, nullptr);
    ui::placeTopLeft(chartButton.gameObject(), 0, 548, 220, 66);
    auto& diaryButton =
        ui::button(*prof.body, "showDiary", "Diary", ButtonRole::Secondary, nullptr);
    ui::placeTopLeft(diaryButton.gameObject(), 232, 548, 220, 66);
    auto& hallButton =
        ui::button(*prof.body, "showHall", "Hall of lives", ButtonRole::Secondary, nullptr);
    ui::placeTopLeft(hallButton.gameObject(), 0, 626, 220, 66);
    auto& prefsButton =
        ui::button(*prof.body, "showSettings", "Settings", ButtonRole::Secondary, nullptr);
    ui::placeTopLeft(prefsButton.gameObject(), 232, 626, 220, 66);

    auto popProfile = ui::overlay(root, "profilePopUp", "At a glance");
    const char* glanceRows[] = {"playerNameTextPopUP", "dayTextPopUp", "hoursLeftTextPopUp",
                                "BankTextPopUp"};
    platform::Text* glance[4];
    for (int i = 0; i < 4; ++i) {
        glance[i] =
            &ui::label(*popProfile.body, glanceRows[i], "",
                       i == 0 ? ui::type::heading : ui::type::body, pal::ink, HAlign::Center);
        ui::placeTopLeft(glance[i]->gameObject(), 0, 8 + i * 56.0f, 452, 48);
    }
    glance[0]->minFontSize = ui::type::small;
    GameObject* glancePanel = popProfile.root;
    profileTap.AddListener([&ctl, glancePanel] {
        ctl.onProfilePopUp();
        glancePanel->SetActive(true);
    });

    // ---- quitting ---------------------------------------------------------------------
    ui::Ask leaving;
    leaving.title = "Leave for now?";
    leaving.yesCaption = "Yes, quit";
    leaving.noCaption = "No, stay";
    leaving.onYes = [&day] { day.onQuitYesButtonClicked(); };
    leaving.textName = "quitQuestion";
    leaving.yesName = "onQuitYesButtonClicked";
    leaving.keepsStatusInSight = true;  // the day that is saved, in sight
    ui::Question quit = ui::question(root, "quitPanel", std::move(leaving));
    GameObject* quitPanel = quit.overlay.root;
    platform::Text& quitText = *quit.text;
    quitText.setText(events::kQuitQuestion);

    // ---- the activity buttons ----------------------------------------------------------
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> onClick;
    };
    const Entry entries[] = {
        {"collegeButton", "College", nullptr},
        {"relationshipButton", "Love", nullptr},
        {"workButton", "Work", nullptr},
        {"selfButton", "Self", nullptr},
        {"clubButton", "Club", nullptr},
        {"lotteryButton", "Lottery", nullptr},
        {"licenseButton", "Licence", nullptr},
        {"assetsButton", "Shop", nullptr},
        {"onTravelButtonClicked", "Travel", [&trip] { trip.onTravelButtonClicked(); }},
        {"onProfileButtonClick", "Profile",
         [&ctl, profilePanel] {
             ctl.onProfileButtonClick();
             profilePanel->SetActive(true);
         }},
        {"newGameLoad", "New life",
         ui::askBeforeNewLife(
             root, [this] { return savedLifeDay(); },
             [this, &ctl] {
                 newLifeAgreed = savedLifeDay().has_value();
                 ctl.newGameLoad();
             })},
        {"quitButton", "Quit", [quitPanel] { quitPanel->SetActive(true); }},
    };
    const int kActivities = 8;  // the first eight open the activities
    for (int i = 0; i < 12; ++i) {
        auto& b = ui::button(menu, entries[i].name, entries[i].caption, ButtonRole::Secondary,
                             entries[i].onClick);
        place.menuButtons.push_back(&b.gameObject());
        b.caption()->fontSize = ui::type::small;
        if (i < kActivities) day.activityButtons.push_back(&b);
    }
    engine.arrangeForCanvas([placed](platform::Vec2 canvas) { placed->arrange(canvas); });

    // ---- the activities' own screens ----------------------------------------------------
    ui::ScreenContext screens{
        root,
        manager,
        player,
        *content,
        *random,
        day,
        ctl,
        pop,
        pers,
        storeGameInfo,
        {saves, prefs, storage ? storage->file().parent_path() : "", seed, &runSeedTaken,
         &askedSeed, storage, [eng = &engine] { eng->LoadScene(kTitleScene); }}};
    day.refreshScreen = [&ctl] { ctl.updateUIValues(); };
    buildCollegeScreens(screens);
    buildSocialScreens(screens);
    buildWorkScreens(screens);
    buildAssetScreens(screens);
    buildGoalScreens(screens);
    // The settings' screen is the title's too, which has no context.
    ui::buildSettings(root, manager, prefs, seedLine());
    life::buildLifeScreens(screens);

    // ---- the forty-day panel ----------------------------------------------------------
    auto promo = ui::overlay(root, "wendlorPopUp", "Forty days!");
    auto& promoText =
        ui::label(*promo.body, "wendlorText",
                  "Forty days of college life, and you are still here. Thank you for playing!\n\n"
                  "We are a tiny studio and every player matters to us. If you have a minute, "
                  "have a look at what else we make.",
                  ui::type::body, pal::ink, HAlign::Center, VAlign::Top);
    ui::placeTopLeft(promoText.gameObject(), 0, 8, 452, 300);
    auto& promoVisit = ui::button(*promo.body, "wendlorVisit", "Take a look", ButtonRole::Primary,
                                  [&ctl] { ctl.openWendlor(); });
    ui::placeTopLeft(promoVisit.gameObject(), 0, 320, 452, 66);
    promo.back->caption()->setText("Back to my life");

    // ---- the new-life curtain -----------------------------------------------------------
    GameObject& curtain = ui::panel(root, "thisPanel", pal::header, true);
    auto& curtainText =
        ui::label(curtain, "thisPanelText",
                  "<b>A new life begins</b>\n<size=20>Freshman year. Anything can happen.</size>",
                  ui::type::title, pal::onHeader, HAlign::Center);
    curtainText.gameObject().stretch(24, 0, 24, 0);

    buildPopUp(root, pop);

    // ---- wiring -------------------------------------------------------------------------
    day.descriptionText = &logText;
    day.ageText = &ageText;
    day.dayText = &dayText;
    day.dayofWeekText = &weekdayText;
    day.textScrollRect = &logFrame;
    day.textToMove = &logContent;
    day.daybutton = &dayButton;
    day.personality = &pers;
    day.player = &player;
    day.pickHouseHold = &house;
    day.eventscontainer = &content->eventscontainer;
    day.uIController = &ctl;
    day.infoPopUp = &pop;
    day.wendlorPopUp = promo.root;
    day.random = random.get();
    day.saveStore = saves;
    day.lookOnly = storage && storage->openElsewhere();
    day.onFirstSave = [&counter] {
        if (counter.launchCount <= 1) counter.updateCounter();
    };
    day.onSaveResult.push_back(saveMessages{&pop, &saveMarker, &quitText});
    day.onSaveResult.push_back([this](const events::saveOutcome& outcome) {
        lifeUnsaved_ = !outcome.saved && !outcome.lookOnly;
    });
    day.listenToStorage();

    pers.player = &player;
    pers.PersonalityTraits = &content->personalityTraits;
    pers.random = random.get();
    pers.healthBar = bars[0];
    pers.happinessBar = bars[1];
    pers.appearanceBar = bars[2];
    pers.intelligenceBar = bars[3];
    pers.socialLifeBar = bars[4];

    house.household = &content->household;
    house.player = &player;
    house.random = random.get();

    trip.infoPopUP = &pop;
    pop.seenWhenUncovered = &dayButton.gameObject();

    ctl.personality = &pers;
    ctl.player = &player;
    ctl.infoPopUP = &pop;
    ctl.playerNameGamePanel = &nameText;
    ctl.relationshipMeter = bars[5];
    ctl.events = &day;
    ctl.hoursLeftText = &hoursText;
    ctl.playerMoneyText = &moneyText;
    ctl.playerNameTextPopUP = glance[0];
    ctl.dayTextPopUp = glance[1];
    ctl.hoursLeftTextPopUp = glance[2];
    ctl.BankTextPopUp = glance[3];
    ctl.playerNameProfileText = profileTexts[0];
    ctl.BankProfileText = profileTexts[1];
    ctl.drivingLicenseText = profileTexts[2];
    ctl.relationshipStatusText = profileTexts[3];
    ctl.collegeNameTextProfile = profileTexts[4];
    ctl.courseNameText = profileTexts[5];
    ctl.links = &content->links;

    auto& starter = manager.AddComponent<firstStart>();
    starter.thisPanel = &curtain;
    starter.player = &player;
    starter.personality = &pers;
    starter.events = &day;
    starter.storeGameInfo = &storeGameInfo;
    starter.uIController = &ctl;
    starter.storage = storage;
}
