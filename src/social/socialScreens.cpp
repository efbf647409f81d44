#include "social/socialScreens.h"

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "social/buddies.h"
#include "social/love.h"
#include "social/relationships.h"
#include "state/Content.h"
#include "state/player.h"
#include "ui/ListPanel.h"
#include "ui/Ui.h"

using platform::ButtonRole;
using platform::GameObject;

namespace {

// "Meet someone" is for the single: it stands on the Love screen exactly while the single
// button does.
class meetSomeoneShown : public platform::Behaviour {
public:
    GameObject* meet = nullptr;
    const player* who = nullptr;
    void Update() override {
        if (meet && who) meet->SetActive(who->taken == 0);
    }
};

}  // namespace

void buildSocialScreens(ui::ScreenContext& ctx) {
    UIController& ctl = ctx.controller;
    relationships& rel = ctx.relationships;
    auto& bud = ctx.manager.AddComponent<buddies>();
    auto& app = ctx.manager.AddComponent<love>();

    // ---- the steady partner ---------------------------------------------------------------
    rel.names = &ctx.content.names;
    rel.lastnames = &ctx.content.lastnames;
    rel.player = &ctx.player;
    rel.personality = &ctx.personality;
    rel.events = &ctx.day;
    rel.infoPopUP = &ctx.popUp;
    rel.uiController = &ctl;
    rel.arguments = &ctx.content.arguments;
    rel.random = &ctx.random;
    ctx.wire("singleButtonActivate", [&rel] { rel.singleButtonClick(); });
    ctx.wire("partnerDateButton", [&rel] { rel.GoOnADate(); });
    ctx.wire("partnerArgueButton", [&rel] { rel.Argue(); });

    // The Love screen is the main scene's; its controller fields are set after this builder.
    GameObject* loveScreen = ctx.root.FindIncludingInactive("RelationshipsPanel");
    GameObject* loveBody =
        loveScreen ? loveScreen->FindIncludingInactive("RelationshipsPanel Body") : nullptr;
    if (loveBody) {
        auto& meet = ui::stackedButton(
            *loveBody, 0, "getRelationships", "Meet someone", [&rel] { rel.getRelationships(); },
            248);
        auto& shown = ctx.manager.AddComponent<meetSomeoneShown>();
        shown.meet = &meet.gameObject();
        shown.who = &ctx.player;
    }

    // The exes list, filled when it is opened.
    auto& exes = ui::listPanel(ctx.root, "exesPanel", "Exes", 0, "No exes yet.");
    exes.grid->name = "exesGrid";
    exes.backButton->AddListener([loveScreen] {
        if (loveScreen) loveScreen->SetActive(true);
    });
    rel.exesList = &exes;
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
    ctx.day.buddies = &bud;

    auto& friends = ui::listPanel(ctx.root, "buddiesPanel", "Buddies", 0, "No buddies yet.");
    bud.buddyListPanel = &friends;
    ctl.buddies = &bud;
    ctl.buddiesPanel = friends.root;
    if (loveBody)
        ui::stackedButton(
            *loveBody, 0, "getBuddy", "Buddies",
            [&ctl, &friends] {
                ctl.getBuddy();
                friends.Show();
            },
            328);

    ui::DetailPanel buddy = ui::detailPanel(ctx.root, "buddiesDetailedPanel", "Buddy");
    ui::placeTopLeft(buddy.detailText->gameObject(), 0, 52, 452, 32);
    auto& meter = ui::bar(*buddy.body, "buddyDetailMeter", ui::palette::popularity);
    meter.trackColor = ui::palette::line;
    ui::placeTopLeft(meter.gameObject(), 76, 90, 300, 12);
    buddy.addAction("OnBuddyHangOutButtonClick", "Hang out",
                    [&ctl] { ctl.OnBuddyHangOutButtonClick(); });
    buddy.addAction("OnBuddyArgumentButtonClick", "Argue",
                    [&ctl] { ctl.OnBuddyArgumentButtonClick(); });
    buddy.addAction("onBuddyDateButtonClick", "Ask out", [&ctl] { ctl.onBuddyDateButtonClick(); });
    ctl.buddiesDetailedPanel = buddy.root;
    ctl.buddyNameDetailedButtonText = buddy.nameText;
    bud.detailMeter = &meter;
    bud.buddyDetailedText = buddy.detailText;

    // ---- the dating app ---------------------------------------------------------------------
    app.names = &ctx.content.names;
    app.lastnames = &ctx.content.lastnames;
    app.player = &ctx.player;
    app.relationships = &rel;
    app.personality = &ctx.personality;
    app.uIController = &ctl;
    app.eventsScript = &ctx.day;
    app.infoPopUP = &ctx.popUp;
    app.random = &ctx.random;

    auto dating = ui::overlay(ctx.root, "datingAppPopUp", "Dating app");
    GameObject& holder = dating.body->CreateChild("dateProfiles");
    holder.tag = "date";
    ui::placeTopLeft(holder, 0, 0, 452, 320);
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
        auto& b = ui::button(*dating.body, choices[i].name, choices[i].caption, choices[i].role,
                             [&app, f = choices[i].onClick] { (app.*f)(); });
        ui::placeTopLeft(b.gameObject(), i * 156.0f, 344, 140, 64);
    }
    dating.back->caption()->setText("Maybe later");
    dating.back->AddListener([&app] {
        app.tryDatingApp();
        app.leave();
    });
    app.datingAppPopUp = dating.root;
    app.cardHolder = &holder;
    ctx.wire("datingAppButton", [&app] { app.onDatingAppButtonClick(); });

    // ---- a continued life ---------------------------------------------------------------------
    ctl.addRestore([&rel, &bud] {
        rel.restoreExes();
        bud.generateBuddyButtons();
    });
}
