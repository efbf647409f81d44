// The shop overlay ("Assets"): category tabs, the category's heading and its two buttons,
// one grid for the offers of a visit and one for each owned list in the same place, the
// cover that lies over the shop while offers are placed, and the purchase pop-up.
#include "assets/assetScreens.h"

#include <memory>

#include "assets/assets.h"
#include "assets/assetsButton.h"
#include "assets/ownedAssetButton.h"
#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "state/Content.h"
#include "state/savedLife.h"
#include "ui/ListPanel.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

namespace {

// Heights count down from the top of the shop's body: the tabs take 0 to 66, the heading 70 to 110
// and the two buttons 114 to 180. The grid therefore starts 12 below the buttons and ends at 192 +
// 502 = 694. Moving a row above means moving this too.
constexpr float kGridTop = 192;
constexpr float kGridHeight = 502;

// A grid of its own under the category buttons, scrolling, with the list that fills it.
ui::ListPanel& grid(GameObject& body, const std::string& name, platform::Button& back,
                    GameObject& cover) {
    GameObject& frame = body.CreateChild(name);
    ui::placeTopLeft(frame, 0, kGridTop, 452, kGridHeight);
    auto& scroll = frame.AddComponent<platform::ScrollView>();
    GameObject& content = frame.CreateChild(name + " Content");
    // The content object carries the cards and is what the scroll view moves; the frame around it
    // keeps its size and place.
    content.tag = "GridWithOurElements";
    content.hangFromTop();
    scroll.content = &content;
    // The list sits on the frame, so the returned reference is good only while the frame lives.
    // The frame is also its root, which is what the callers hand to the shop as the grid to show.
    auto& list = frame.AddComponent<ui::ListPanel>();
    list.root = &frame;
    list.grid = &content;
    list.backButton = &back;
    list.nonClickableBackground = &cover;
    return list;
}

// The object owns the card; the other pointers lead to parts inside it. Moving `object` out hands
// over ownership without moving the GameObject itself, so pointers copied from here stay valid
// afterwards.
struct Card {
    std::unique_ptr<GameObject> object;
    // Stays null on a card that cannot be pressed, so test or know the kind before using it.
    platform::Button* button = nullptr;
    platform::Text* name = nullptr;
    platform::Text* type = nullptr;
    platform::Text* price = nullptr;
    platform::ProgressBar* meter = nullptr;
};

// One asset in a grid: its name, and under it its type, price and condition.
Card card(const std::string& objectName, bool pressable) {
    Card c;
    c.object = std::make_unique<GameObject>(objectName);
    GameObject& o = *c.object;
    auto& p = o.AddComponent<platform::Panel>(pressable ? pal::secondary : pal::paper, pressable);
    p.cornerRadius = 12;
    p.borderColor = pal::line;
    if (pressable) c.button = &o.AddComponent<platform::Button>();
    c.name = &ui::label(o, "assetNameLabel", "", ui::type::button);
    c.name->bold = true;
    // The name has a single row 32 high; a second line would run into the type and price that
    // start at 38.
    c.name->wrap = false;
    ui::placeTopLeft(c.name->gameObject(), 16, 6, 412, 32);
    c.type = &ui::label(o, "assetTypeLabel", "", ui::type::small, pal::muted);
    ui::placeTopLeft(c.type->gameObject(), 16, 38, 90, 24);
    c.price = &ui::label(o, "priceLabel", "", ui::type::small, pal::ink, HAlign::Right);
    c.price->bold = true;
    // The lower row is shared out left to right: type 16 to 106, price 106 to 306, meter 318 to
    // 428. The name's right edge is also 16 + 412 = 428, so a wider price has to take its room
    // from a neighbour.
    ui::placeTopLeft(c.price->gameObject(), 106, 38, 200, 24);
    c.meter = &ui::bar(o, "conditionMeter", pal::appearance);
    c.meter->trackColor = pal::line;
    ui::placeTopLeft(c.meter->gameObject(), 318, 44, 110, 12);
    return c;
}

}  // namespace

// Builds the hidden parts and the shop component first, then the two card factories, then fills in
// the shop's pointers, and last hooks up saving and the button that opens it. The listeners hold
// references to the shop component and to the player, owned lists and day reached through `ctx`,
// so those must outlive the screen.
void buildAssetScreens(ui::ScreenContext& ctx) {
    ::storeGameInfo& owned = ctx.owned;
    auto shopScreen = ui::overlay(ctx.root, "Assets", "Shop");
    GameObject& root = *shopScreen.root;
    GameObject& body = *shopScreen.body;
    // The shop component lives on the overlay's root, the parent of the parts built below, so the
    // listeners that capture `shop` belong to objects under the same root.
    auto& shop = root.AddComponent<assets>();

    // ---- the categories ----------------------------------------------------------------
    struct Tab {
        const char* name;
        const char* caption;
        void (assets::*open)();
    };
    const Tab tabs[] = {
        {"onVehiclesButtonClicked", "Vehicles", &assets::onVehiclesButtonClicked},
        {"onGadgetsButtonClicked", "Gadgets", &assets::onGadgetsButtonClicked},
        {"onPropertyButtonClicked", "Properties", &assets::onPropertyButtonClicked}};
    for (int i = 0; i < 3; ++i) {
        // Copied out because `tabs` is gone when this function returns, while the listener runs at
        // a later press.
        auto open = tabs[i].open;
        auto& b = ui::button(body, tabs[i].name, tabs[i].caption, ButtonRole::Tab,
                             [&shop, open] { (shop.*open)(); });
        // Three tabs at 0, 155 and 310, each 142 wide, leave gaps of 13 and end at 310 + 142 =
        // 452, the width of the grid.
        ui::placeTopLeft(b.gameObject(), i * 155.0f, 0, 142, 66);
    }
    auto& header =
        ui::label(body, "assetsHeaderText", "", ui::type::heading, pal::ink, HAlign::Center);
    header.bold = true;
    ui::placeTopLeft(header.gameObject(), 0, 70, 452, 40);

    struct Action {
        const char* name;
        const char* caption;
        ButtonRole role;
        void (assets::*press)();
        // Which of the shop's fields receives the finished button, so that the shop can show and
        // hide it later.
        GameObject* assets::*field;
        bool left;
    };
    const Action actions[] = {
        {"buyVehicles", "Browse vehicles", ButtonRole::Primary, &assets::vehicleButtonGenerate,
         &assets::buyVehicles, true},
        {"ownedVehicles", "My vehicles", ButtonRole::Secondary,
         &assets::onOwnedVehiclesButtonClicked, &assets::ownedVehicles, false},
        {"buyGadgets", "Browse gadgets", ButtonRole::Primary, &assets::gadgetButtonGenerate,
         &assets::buyGadgets, true},
        {"ownedGadgets", "My gadgets", ButtonRole::Secondary, &assets::onOwnedGadgetsButtonClicked,
         &assets::ownedGadgets, false},
        // Nothing is sold or owned here yet: the buttons are shown, greyed out.
        {"buyProperties", "Browse properties", ButtonRole::Primary, nullptr, &assets::buyProperties,
         true},
        {"ownedProperties", "My properties", ButtonRole::Secondary, nullptr,
         &assets::ownedProperties, false},
    };
    for (const Action& a : actions) {
        auto press = a.press;
        // Made without a listener, since a null `press` must not be wrapped in one: calling
        // through it would be undefined.
        auto& b = ui::button(body, a.name, a.caption, a.role, nullptr);
        if (press)
            b.AddListener([&shop, press] { (shop.*press)(); });
        else
            b.interactable = false;
        // The left button covers 0 to 220 and the right one 232 to 452. All three categories use
        // these same two places, so showing two pairs at once would lay one over the other.
        ui::placeTopLeft(b.gameObject(), a.left ? 0 : 232, 114, 220, 66);
        // Hidden until a category is opened; before that there is no pair to choose.
        b.gameObject().SetActive(false);
        shop.*(a.field) = &b.gameObject();
    }

    // ---- the grids -----------------------------------------------------------------------
    platform::Button& back = *shopScreen.back;
    back.gameObject().name = "backButtonPressed";
    // The overlay's button may come with its own action. It is cleared before the shop's is added,
    // so that a press runs the shop's step back and nothing else.
    back.RemoveAllListeners();
    back.AddListener([&shop] { shop.backButtonPressed(); });

    // Over the whole card while offers are placed: nothing under it reacts.
    GameObject& cover = ui::panel(root, "nonClickableBackground", 0x00000000, true);
    auto& wait = ui::label(cover, "nonClickableBackground Text", "Unpacking the offers…",
                           ui::type::small, pal::muted, HAlign::Center, VAlign::Bottom);
    wait.gameObject().stretch(0, 120, 0, 0);
    cover.SetActive(false);

    // The three grids lie in exactly the same rectangle and share one Back button and one cover.
    // Hiding two of them here leaves the main grid as the one in view at the start.
    auto& mainList = grid(body, "mainGrid", back, cover);
    auto& vehicleList = grid(body, "vehicleGrid", back, cover);
    auto& gadgetList = grid(body, "gadgetGrid", back, cover);
    vehicleList.Hide();
    gadgetList.Hide();

    // In the shop's grid frame, where the offers would be (and so readable over the list).
    auto note = [frame = mainList.root](const std::string& name, const std::string& text) {
        auto& l =
            ui::label(*frame, name, text, ui::type::body, pal::muted, HAlign::Center, VAlign::Top);
        ui::placeTopLeft(l.gameObject(), 16, 24, 420, 200);
        l.gameObject().SetActive(false);
        return &l.gameObject();
    };
    GameObject* hint = note("assetsPanel",
                            "Wheels to get around campus, gadgets to show off in class.\n\n"
                            "Pick a category above.");
    GameObject* properties = note("propertiesText",
                                  "No properties on the market for students yet.\n\n"
                                  "Maybe after graduation.");
    GameObject* noOffers = note("noOffersText",
                                "Nothing of this kind on offer right now.\n\n"
                                "Open the category again for another look.");

    // ---- the purchase: a question on a card over the shop ---------------------------------
    ui::Ask buying;
    buying.yesCaption = "Buy";
    buying.noCaption = "Not now";
    buying.onYes = [&shop] { shop.onBuyButtonClicked(); };
    buying.onNo = [&shop] { shop.closeAssetPopUp(); };
    buying.textName = "askText";
    buying.yesName = "onBuyButtonClicked";
    buying.noName = "closeAssetPopUp";
    buying.yesRole = ButtonRole::Primary;
    buying.onCard = true;
    // `buying` is moved from here, so any change to the question has to be made above this line.
    ui::Question purchase = ui::question(root, "assetPopUP", std::move(buying));
    // Condition and cost are added to the question's own card. The caption ends at 134 and the
    // meter runs from 140 to 436, the same right edge as the cost line, 24 + 412.
    GameObject& popCard = *purchase.overlay.body;
    auto& conditionCaption =
        ui::label(popCard, "conditionCaption", "Condition", ui::type::small, pal::muted);
    ui::placeTopLeft(conditionCaption.gameObject(), 24, 176, 110, 24);
    auto& meter = ui::bar(popCard, "conditionMeter", pal::appearance);
    meter.trackColor = pal::line;
    ui::placeTopLeft(meter.gameObject(), 140, 182, 296, 14);
    auto& cost = ui::label(popCard, "costText", "", ui::type::heading, pal::ink, HAlign::Center);
    ui::placeTopLeft(cost.gameObject(), 24, 214, 412, 44);

    // ---- templates -----------------------------------------------------------------------
    shop.assetButton = [&who = ctx.player, &store = owned, &shop] {
        Card c = card("assetOffer", true);
        c.object->tag = "assets";  // leaving the shop removes every offer by this tag
        auto& b = c.object->AddComponent<assetsButton>();
        b.player = &who;
        b.storeGameInfo = &store;
        b.AssetsScript = &shop;
        b.Assets = &shop.gameObject();
        b.button = c.button;
        b.assetNameLabel = c.name;
        b.assetTypeLabel = c.type;
        b.priceLabel = c.price;
        b.conditionMeter = c.meter;
        // The listener's reference is to a component on the same card as the button, so the two go
        // away together.
        c.button->AddListener([&b] { b.onButtonClick(); });
        // The explicit move is needed: a member of a local is not moved by a plain return, and a
        // unique_ptr cannot be copied.
        return std::move(c.object);
    };
    shop.ownedAssetButton = [&who = ctx.player, &store = owned, &shop] {
        // Only shown: nothing is done with an owned asset.
        Card c = card("ownedAsset", false);
        // `c.button` is null on this kind of card, so unlike an offer it gets neither a button
        // pointer nor a listener.
        auto& b = c.object->AddComponent<ownedAssetButton>();
        b.player = &who;
        b.storeGameInfo = &store;
        b.AssetsScript = &shop;
        b.Assets = &shop.gameObject();
        b.assetNameLabel = c.name;
        b.assetTypeLabel = c.type;
        b.priceLabel = c.price;
        b.conditionMeter = c.meter;
        return std::move(c.object);
    };

    // ---- wiring --------------------------------------------------------------------------
    shop.morePanel = &root;
    shop.assetsPanel = hint;
    shop.headerText = &header;
    shop.mainGrid = mainList.root;
    shop.nonClickableBackground = &cover;
    shop.infoPopUP = &ctx.popUp;
    shop.assetsScriptable = &ctx.content.assetsScriptable;
    shop.storeGameInfo = &owned;
    shop.player = &ctx.player;
    shop.events = &ctx.day;
    shop.assetPopUP = purchase.overlay.root;
    shop.askText = purchase.text;
    shop.costText = &cost;
    shop.conditionMeter = &meter;
    shop.vehicleGrid = vehicleList.root;
    shop.gadgetGrid = gadgetList.root;
    shop.random = &ctx.random;
    shop.assetPopUPHeader = purchase.header;
    shop.propertiesText = properties;
    shop.noOffersText = noOffers;
    shop.mainList = &mainList;
    shop.vehicleList = &vehicleList;
    shop.gadgetList = &gadgetList;

    // The owned assets are saved with the life, in the day's transaction, and loaded with it;
    // a life saved before they were kept owns nothing. Most days change none of them.
    auto loaded = std::make_shared<::storeGameInfo>();
    auto revision =
        std::make_shared<savedLife::Revision<std::vector<ownedAssets>, std::vector<ownedAssets>>>();
    // In order: the key, how to write the lists, how to read them into the holding place, how to
    // put them in force, and a revision taken from both lists. A third owned list would have to be
    // added to the last two steps and to the clearing below.
    ctx.day.savedWithLife.push_back(
        {"assets", [&owned] { return savedOwnedAssets(owned); },
         [loaded](const nlohmann::json* stored, std::string& error) {
             return readSavedAssets(stored, *loaded, error);
         },
         [&owned, loaded] {
             owned.ownedVehicleLists = std::move(loaded->ownedVehicleLists);
             owned.ownedGadgetLists = std::move(loaded->ownedGadgetLists);
         },
         [&owned, revision] {
             return revision->of(owned.ownedVehicleLists, owned.ownedGadgetLists);
         }});
    // The lists outlive a single life, so without this a new one would begin with the previous
    // one's vehicles and gadgets.
    ctx.day.join(dayPhase::startANewLife, "owned assets", [&owned] {
        owned.ownedVehicleLists.clear();
        owned.ownedGadgetLists.clear();
    });
    // The grids of this scene are new and empty: no owned asset has its card in them yet.
    for (auto* list : {&owned.ownedVehicleLists, &owned.ownedGadgetLists})
        for (ownedAssets& a : *list) a.buttonGenerated = 0;

    // Hooked up last, when the pointers and factories the shop works with have been set.
    ctx.wire("assetsButton", [&shop] { shop.onAssetsButtonCLick(); });
}
