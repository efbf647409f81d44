/*
 * Builds the Love screen, the partner's panel, the exes and buddies lists and the dating app, and
 * connects them to three behaviours added to the manager object. Some buttons call a behaviour
 * directly, others the controller, which is given functions leading back to the behaviours. Hooks
 * on the figures and the day's phases keep the screens and lists in step with the record. The
 * actions hold references and pointers to behaviours, screens and context objects, so those must
 * live as long as the buttons do.
 */
#include "social/socialScreens.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "social/buddies.h"
#include "social/buddyNameButton.h"
#include "social/exesNameButton.h"
#include "social/love.h"
#include "social/relationships.h"
#include "state/Content.h"
#include "state/player.h"
#include "ui/ListPanel.h"
#include "ui/Ui.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
namespace pal = ui::palette;

namespace {

// An entry of the buddies list: name, gender and age, and the friendship's meter; handed the
// buddies it belongs to and the controller.
std::unique_ptr<GameObject> buddyEntry(::buddies& owner, UIController& ctl) {
    ui::Entry e = ui::makeEntry("buddyButton", true, pal::popularity);
    e.detail->gameObject().rect.sizeDelta.x = 120;
    auto& ageText = ui::entryLine(e, "buddyAgeLabel", 150, 150);
    auto& b = e.object->AddComponent<buddyNameButton>();
    b.player = owner.player;
    b.buddies = &owner;
    b.UIController = &ctl;
    b.UIManager = &ctl.gameObject();
    b.button = e.button;
    b.buddyNameLabel = e.title;
    b.buddyGenderLabel = e.detail;
    b.buddyAgeLabel = &ageText;
    b.buddyMeter = e.meter;
    // `b` sits on the entry's own object, so the reference stays good when the owning pointer is
    // moved out below.
    e.button->AddListener([&b] { b.ButtonClicked(); });
    // The move must be written out: `object` is a member of a local, which a return does not move
    // by itself, and a unique_ptr cannot be copied.
    return std::move(e.object);
}

// An entry of the exes list: name, gender and age.
std::unique_ptr<GameObject> exEntry(infoPopUP& popUp) {
    // Only labels and the pop-up are connected here; relationships::addExEntry() fills in the
    // name, age and gender of the ex.
    ui::Entry e = ui::makeEntry("exButton", false);
    e.detail->gameObject().rect.sizeDelta.x = 120;
    auto& ageText = ui::entryLine(e, "exAgeLabel", 150, 150);
    auto& b = e.object->AddComponent<exesNameButton>();
    b.exNameLabel = e.title;
    b.exGenderLabel = e.detail;
    b.exAgeLabel = &ageText;
    b.infoPopUP = &popUp;
    e.button->AddListener([&b] { b.ButtonClicked(); });
    return std::move(e.object);
}

}  // namespace

void buildSocialScreens(ui::ScreenContext& ctx) {
    UIController& ctl = ctx.controller;
    // The behaviours come first because the button actions below capture them. Their pointers are
    // filled in further down, which must be done before a press is handled.
    auto& rel = ctx.manager.AddComponent<relationships>();
    auto& bud = ctx.manager.AddComponent<buddies>();
    auto& app = ctx.manager.AddComponent<love>();

    // ---- the Love screen and the partner's panel ------------------------------------------
    auto loveScreen = ui::overlay(ctx.root, "RelationshipsPanel", "Relationships");
    GameObject& loveBody = *loveScreen.body;
    // Buttons on this screen stand 80 apart: 8, 88, 168, 248 and 328. A new one at the end would
    // go to 408.
    auto loveButton = [&loveBody](const char* name, const char* caption,
                                  std::function<void()> onClick, float top) -> platform::Button& {
        return ui::stackedButton(loveBody, 0, name, caption, std::move(onClick), top);
    };
    auto& single = loveButton(
        "singleButtonActivate", "Single", [&rel] { rel.singleButtonClick(); }, 8);
    auto& partner = loveButton(
        "relationshipButtonActivate", "", [&ctl] { ctl.onRelationshipButtonClick(); }, 8);
    // This button shares the place at 8 with the single button, so only one of them may show. It
    // starts hidden, and a break-up swaps the two back.
    partner.gameObject().SetActive(false);
    loveButton(
        "datingAppButton", "Dating app", [&app] { app.onDatingAppButtonClick(); }, 88);
    loveButton(
        "onExesButtonClicked", "Exes", [&ctl] { ctl.onExesButtonClicked(); }, 168);
    // "Meet someone" is for the single: it stands on the Love screen exactly while the single
    // button does.
    auto& meet = loveButton(
        "getRelationships", "Meet someone", [&rel] { rel.getRelationships(); }, 248);
    // "Meet someone" is for the single: it stands on the Love screen exactly while the single
    // button does, and follows the record as the figures do.
    ctl.showFigures.push_back([meet = &meet.gameObject(), &who = ctx.player] {
        // The state is compared first, so SetActive() runs only on a change. The lambda takes the
        // player itself and not `ctx`, which it therefore does not need to outlive.
        if (meet->activeSelf() != (who.taken == 0)) meet->SetActive(who.taken == 0);
    });

    auto current = ui::overlay(ctx.root, "currentRelationshipPanel", "My partner");
    // Name and age start out empty; the controller receives both labels further down and has them
    // to fill.
    auto& partnerName = ui::label(*current.body, "relationshipCurrentButtonText", "",
                                  ui::type::heading, pal::ink, HAlign::Center);
    ui::placeTopLeft(partnerName.gameObject(), 0, 8, 452, 48);
    auto& partnerAge = ui::label(*current.body, "relationshipAgeText", "", ui::type::body,
                                 pal::muted, HAlign::Center);
    ui::placeTopLeft(partnerAge.gameObject(), 0, 60, 452, 32);
    ui::stackedButton(
        *current.body, 0, "partnerDateButton", "Go on a date", [&rel] { rel.GoOnADate(); }, 110);
    ui::stackedButton(
        *current.body, 0, "partnerArgueButton", "Argue", [&rel] { rel.Argue(); }, 190);
    // Breaking up asks first.
    ui::Question breakUp = ui::question(ctx.root, "breakUpQuestion", "Break up", "Yes, break up",
                                        "No", [&ctl] { ctl.BreakUp(); });
    breakUp.text->setText("Are you sure?");
    breakUp.yes->gameObject().name = "confirmBreakUp";
    // The pointer is copied out because `breakUp` is a local that is gone by the time the button
    // is pressed.
    GameObject* asking = breakUp.overlay.root;
    ui::stackedButton(
        *current.body, 0, "BreakUp", "Break up", [asking] { asking->SetActive(true); }, 270,
        ButtonRole::Danger);

    rel.screens.loveScreen = loveScreen.root;
    rel.screens.partnerPanel = current.root;
    rel.screens.partnerButton = &partner.gameObject();
    rel.screens.singleButton = &single.gameObject();
    // The controller's names for the same behaviour and objects.
    ctl.relationships = &rel;
    // These copy the pointers just stored in `rel.screens`, so they must stay below those
    // assignments or the controller would be handed nulls.
    ctl.RelationshipsPanel = rel.screens.loveScreen;
    ctl.currentRelationshipPanel = rel.screens.partnerPanel;
    ctl.relationshipButtonActivate = rel.screens.partnerButton;
    ctl.singleButtonActivate = rel.screens.singleButton;
    ctl.relationshipButtonText = partner.caption();
    ctl.relationshipCurrentButtonText = &partnerName;
    ctl.relationshipAgeText = &partnerAge;
    // The question's "Yes" goes to the controller, while the work of ending the relationship is in
    // `rel`; this function joins the two.
    ctl.forward.breakUp = [&rel] { rel.BreakUp(); };
    ctl.forward.exes = [&rel] { rel.onExesButtonClicked(); };
    ctl.forward.dateEx = [&rel] { rel.dateEx(); };
    ctx.wire("relationshipButton", [&ctl] { ctl.relationshipButton(); });

    // ---- the steady partner ---------------------------------------------------------------
    rel.names = &ctx.content.names;
    rel.lastnames = &ctx.content.lastnames;
    rel.player = &ctx.player;
    rel.personality = &ctx.personality;
    rel.events = &ctx.day;
    rel.infoPopUP = &ctx.popUp;
    rel.uiController = &ctl;
    rel.arguments = &ctx.content.arguments;
    // The partner, the buddies and the dating app share one source of draws, so an extra draw in
    // one changes what the others get next.
    rel.random = &ctx.random;
    // A day press lets the partner's argument candidates be drawn afresh; a new life has
    // none yet.
    ctx.day.join(dayPhase::clearTheDaysFlags, "partner", [&rel] { rel.listGenerated = 0; });
    // Clearing the flag alone would not do: Argue() draws from any list that is not empty, so the
    // previous character's candidates would still be used.
    ctx.day.join(dayPhase::startANewLife, "partner", [&rel] {
        rel.relationshipArgumentList.clear();
        rel.listGenerated = 0;
    });

    // The exes list, filled when it is opened.
    auto& exes = ui::listPanel(ctx.root, "exesPanel", "Exes", 0, "No exes yet.");
    exes.grid->name = "exesGrid";
    GameObject* loveRoot = loveScreen.root;
    // Leaving the exes brings the Love screen back. As above, a plain pointer is captured because
    // `loveScreen` itself is a local.
    exes.backButton->AddListener([loveRoot] { loveRoot->SetActive(true); });
    // Both the list and the template are needed: onExesButtonClicked() and restoreExes() return
    // without doing anything while either is unset.
    rel.screens.exesList = &exes;
    rel.exButton = [&pop = ctx.popUp] { return exEntry(pop); };
    ctl.exesPanel = exes.root;

    // ---- buddies ----------------------------------------------------------------------------
    bud.names = &ctx.content.names;
    bud.player = &ctx.player;
    bud.lastnames = &ctx.content.lastnames;
    bud.hangOut = &ctx.content.hangOut;
    bud.uIController = &ctl;
    bud.arguments = &ctx.content.arguments;
    bud.events = &ctx.day;
    bud.infoPopUp = &ctx.popUp;
    bud.personality = &ctx.personality;
    bud.random = &ctx.random;

    auto& friends = ui::listPanel(ctx.root, "buddiesPanel", "Buddies", 0, "No buddies yet.");
    bud.screens.list = &friends;
    bud.screens.loveScreen = loveScreen.root;
    // Called once for each new entry, so every buddy gets an object of its own, tied to the same
    // `bud` and controller.
    bud.buddyButton = [&bud, &ctl] { return buddyEntry(bud, ctl); };
    // Lets the buddies' meters follow the record whenever the figures are shown.
    ctl.showFigures.push_back([&bud] { bud.showMeters(); });
    ctl.buddies = &bud;
    ctl.buddiesPanel = friends.root;
    loveButton(
        "getBuddy", "Buddies",
        [&ctl, &friends] {
            // Called before Show(), so the panel opens with whatever this call has changed.
            ctl.getBuddy();
            friends.Show();
        },
        328);
    ctl.forward.getBuddy = [&bud] { bud.getBuddy(); };
    // Turns a buddies method into an action that first copies the controller's choice of buddy.
    // The index is read at the press, not while wiring: with `BuddyIndex` at 2, "Hang out" sets
    // `indexFromController` to 2 and then runs BuddyhangOut(). The method pointer is captured by
    // value because `action` is a parameter.
    auto withBuddy = [&bud, &ctl](void (buddies::*action)()) {
        return [&bud, &ctl, action] {
            bud.indexFromController = ctl.BuddyIndex;
            (bud.*action)();
        };
    };
    ctl.forward.buddyArgument = withBuddy(&buddies::BuddyArgument);
    ctl.forward.buddyHangOut = withBuddy(&buddies::BuddyhangOut);
    ctl.forward.buddyDate = withBuddy(&buddies::onBuddyDateButtonClick);

    ui::DetailPanel buddy = ui::detailPanel(ctx.root, "buddiesDetailedPanel", "Buddy");
    ui::placeTopLeft(buddy.detailText->gameObject(), 0, 52, 452, 32);
    auto& meter = ui::bar(*buddy.body, "buddyDetailMeter", ui::palette::popularity);
    meter.trackColor = ui::palette::line;
    // The bar is centred under the text line, which is 452 wide: 76 + 300 + 76 = 452.
    ui::placeTopLeft(meter.gameObject(), 76, 90, 300, 12);
    // The three actions go to the controller and not straight to `bud`, because the index is
    // copied only in the functions made by withBuddy(). A direct call would work on the index left
    // by an earlier press.
    buddy.addAction("OnBuddyHangOutButtonClick", "Hang out",
                    [&ctl] { ctl.OnBuddyHangOutButtonClick(); });
    buddy.addAction("OnBuddyArgumentButtonClick", "Argue",
                    [&ctl] { ctl.OnBuddyArgumentButtonClick(); });
    buddy.addAction("onBuddyDateButtonClick", "Ask out", [&ctl] { ctl.onBuddyDateButtonClick(); });
    bud.screens.panel = buddy.root;
    bud.screens.name = buddy.nameText;
    bud.screens.line = buddy.detailText;
    bud.screens.meter = &meter;
    // Taken from `bud.screens`, so that the behaviour and the controller change the same panel and
    // name label.
    ctl.buddiesDetailedPanel = bud.screens.panel;
    ctl.buddyNameDetailedButtonText = bud.screens.name;

    // ---- the dating app ---------------------------------------------------------------------
    app.names = &ctx.content.names;
    app.lastnames = &ctx.content.lastnames;
    app.player = &ctx.player;
    // The app needs the partner's behaviour because a hook-up leaves an ex too, recorded through
    // recordEx().
    app.relationships = &rel;
    app.personality = &ctx.personality;
    app.uIController = &ctl;
    app.eventsScript = &ctx.day;
    app.infoPopUP = &ctx.popUp;
    app.random = &ctx.random;

    auto dating = ui::overlay(ctx.root, "datingAppPopUp", "Dating app");
    // The holder keeps the cards apart from the buttons. It ends at 320 and the choices start at
    // 344, which leaves 24 between them.
    GameObject& holder = dating.body->CreateChild("dateProfiles");
    holder.tag = "date";
    ui::placeTopLeft(holder, 0, 0, 452, 320);
    // One row for each choice, with the method it runs; a new row also needs the loop's count and
    // the spacing below changed.
    const struct {
        const char* name;
        const char* caption;
        ButtonRole role;
        void (love::*onClick)();
    } choices[] = {
        {"onNoClick", "No", ButtonRole::Secondary, &love::onNoClick},
        {"onDateButtonClick", "Date", ButtonRole::Primary, &love::onDateButtonClick},
        {"onHookupButtonClick", "Hook up", ButtonRole::Secondary, &love::onHookupButtonClick}};
    for (int i = 0; i < 3; ++i) {
        // The method pointer is copied into the lambda, because `choices` is gone once this
        // function returns.
        auto& b = ui::button(*dating.body, choices[i].name, choices[i].caption, choices[i].role,
                             [&app, f = choices[i].onClick] { (app.*f)(); });
        // Three buttons of 140 with gaps of 16 start at 0, 156 and 312, and the last ends at 452,
        // the width of the holder.
        ui::placeTopLeft(b.gameObject(), i * 156.0f, 344, 140, 66);
    }
    dating.back->caption()->setText("Maybe later");
    // Going back counts as leaving without a choice. leave() takes the card away, so the stranger
    // is not still in the holder at the next opening.
    dating.back->AddListener([&app] {
        app.tryDatingApp();
        app.leave();
    });
    app.datingAppPopUp = dating.root;
    app.cardHolder = &holder;

    // ---- a continued life ---------------------------------------------------------------------
    ctx.day.join(dayPhase::showTheSavedLife, "exes and buddies", [&rel, &bud] {
        // Saved exes may carry a flag of 1, which onExesButtonClicked() takes as already listed,
        // so a loaded life needs restoreExes() to get their entries back. The list and the
        // template were set above, as it requires.
        rel.restoreExes();
        bud.generateBuddyButtons();
    });
}
