// "First Start", the title: the title panel with the version and the continue and new-game
// buttons, and the new-game form.
#include "day/events.h"
#include "life/backup.h"
#include "life/lifeScreens.h"
#include "newlife/firstStartNew.h"
#include "newlife/firstStartUIController.h"
#include "newlife/launchCounter.h"
#include "platform/Routine.h"
#include "platform/StorageSync.h"
#include "scenes/Game.h"
#include "state/savedLife.h"
#include "ui/Settings.h"
#include "ui/Ui.h"

namespace {

// A browser whose storage ends with the page (a private window).
constexpr const char* kBrowserKeepsNothing =
    "This browser will not keep your lives here: what you play ends when the page is closed. "
    "Back up your life in Settings to keep it.";

// Reads a saved life's log ahead, a piece a frame, while the title is on screen: a long
// life's log takes a while to read, and Continue then has only what is left.
class logReadAhead : public platform::Behaviour {
public:
    static constexpr size_t kPiece = 4000;  // entries a frame, about a millisecond
    // buildTitle fills this and length after AddComponent returns, so both must be set before
    // Start runs. A null store ends the loop at its first check.
    platform::SaveStore* saves = nullptr;
    int64_t length = 0;
    void Start() override { StartCoroutine(readAhead()); }

private:
    // Each pass asks the store for one more piece and then yields with a zero wait, so the title
    // keeps drawing between reads. The loop ends when readLogAhead returns false.
    platform::Routine readAhead() {
        while (saves && saves->readLogAhead(length, kPiece)) co_await platform::WaitForSeconds{0};
    }
};

// The title's two cards have a place for each way of holding the phone: upright, one column;
// held sideways (a canvas 540 high), two columns side by side, so all of it fits. Places are
// from the card's top-left corner.
struct Spot {
    struct Box {
        float x, top, w, h;
    };
    platform::GameObject* object;
    Box upright;
    Box sideways;
    bool card = false;  // centred on the screen, only its size taken from the boxes
};

void placeSpots(const std::vector<Spot>& spots, platform::Vec2 canvas) {
    const bool sideways = platform::isLandscape(canvas);
    for (const Spot& s : spots) {
        const Spot::Box& b = sideways ? s.sideways : s.upright;
        if (s.card)
            s.object->place({0.5f, 0.5f}, {0, 0}, {b.w, b.h});
        else
            ui::placeTopLeft(*s.object, b.x, b.top, b.w, b.h);
    }
}

}  // namespace

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

void Game::buildTitle(GameObject& root) {
    ui::panel(root, "Background", pal::header);

    GameObject& manager = root.CreateChild("Title Manager");
    auto& form = manager.AddComponent<firstStartNew>();
    auto& anim = manager.AddComponent<firstStartUIController>();
    auto& counter = manager.AddComponent<launchCounter>();

    // ---- the title panel ----------------------------------------------------------------
    GameObject& title = ui::panel(root, "firstStartPanel", pal::card, true);
    std::vector<Spot> spots;
    spots.push_back({&title, {0, 0, 460, 700}, {0, 0, 880, 440}, true});
    title.GetComponent<platform::Panel>()->cornerRadius = 24;
    title.rect.localScale = {0, 0};
    auto& version = ui::label(title, "versionText", "", ui::type::title, pal::ink, HAlign::Center);
    spots.push_back({&version.gameObject(), {20, 48, 420, 140}, {20, 40, 420, 140}});
    auto& tagline = ui::label(title, "tagline", "Four years. One life. Every day counts.",
                              ui::type::body, pal::muted, HAlign::Center);
    spots.push_back({&tagline.gameObject(), {20, 196, 420, 40}, {20, 188, 420, 40}});

    auto& cont = ui::button(title, "continueGameButton", "Continue", ButtonRole::Secondary,
                            [&form] { form.continueGame(); });
    spots.push_back({&cont.gameObject(), {60, 300, 340, 72}, {460, 48, 380, 72}});
    auto& fresh = ui::button(title, "newGameButtonClick", "New game", ButtonRole::Primary, nullptr);
    spots.push_back({&fresh.gameObject(), {60, 392, 340, 72}, {460, 140, 380, 72}});

    // The lives lived here, claimed by the life's builder.
    auto& hall = ui::button(title, "showHall", "Hall of lives", ButtonRole::Ghost, nullptr);
    spots.push_back({&hall.gameObject(), {60, 476, 164, 66}, {460, 232, 184, 66}});
    hall.caption()->fontSize = ui::type::small;
    auto& prefsButton = ui::button(title, "showSettings", "Settings", ButtonRole::Ghost, nullptr);
    spots.push_back({&prefsButton.gameObject(), {236, 476, 164, 66}, {656, 232, 184, 66}});
    prefsButton.caption()->fontSize = ui::type::small;

    auto& problemText = ui::label(title, "saveProblemText", "", ui::type::small, pal::danger,
                                  HAlign::Center, VAlign::Top);
    spots.push_back({&problemText.gameObject(), {24, 554, 412, 108}, {24, 244, 400, 176}});

    // ---- the new-game form ---------------------------------------------------------------
    GameObject& formPanel = ui::panel(root, "inputNamePanel", pal::card, true);
    spots.push_back({&formPanel, {0, 0, 460, 650}, {0, 0, 880, 430}, true});
    formPanel.GetComponent<platform::Panel>()->cornerRadius = 24;
    formPanel.rect.localScale = {0, 0};
    formPanel.SetActive(false);
    auto& formTitle = ui::label(formPanel, "formTitle", "<b>Who are you?</b>", ui::type::heading,
                                pal::ink, HAlign::Center);
    spots.push_back({&formTitle.gameObject(), {20, 28, 420, 44}, {20, 28, 840, 44}});

    auto& firstCaption =
        ui::label(formPanel, "firstNameCaption", "First name", ui::type::small, pal::muted);
    spots.push_back({&firstCaption.gameObject(), {40, 92, 380, 24}, {40, 92, 380, 24}});
    auto& first = ui::field(formPanel, "nameInputField", "Your first name");
    spots.push_back({&first.gameObject(), {40, 118, 380, 66}, {40, 118, 380, 66}});
    auto& lastCaption =
        ui::label(formPanel, "lastNameCaption", "Last name", ui::type::small, pal::muted);
    spots.push_back({&lastCaption.gameObject(), {40, 196, 380, 24}, {40, 196, 380, 24}});
    auto& last = ui::field(formPanel, "lastNameInputField", "Your last name");
    spots.push_back({&last.gameObject(), {40, 222, 380, 66}, {40, 222, 380, 66}});

    auto& genderCaption =
        ui::label(formPanel, "genderCaption", "Gender", ui::type::small, pal::muted);
    spots.push_back({&genderCaption.gameObject(), {40, 298, 380, 24}, {40, 298, 380, 24}});
    auto& male = ui::button(formPanel, "maleButton", "Male", ButtonRole::Tab,
                            [&form] { form.updateGender(0); });
    spots.push_back({&male.gameObject(), {40, 324, 184, 66}, {40, 324, 184, 66}});
    auto& female = ui::button(formPanel, "femaleButton", "Female", ButtonRole::Tab,
                              [&form] { form.updateGender(1); });
    spots.push_back({&female.gameObject(), {236, 324, 184, 66}, {236, 324, 184, 66}});

    auto& dice = ui::button(formPanel, "PickRandomly", "Surprise me", ButtonRole::Secondary,
                            [&form] { form.PickRandomly(); });
    // Held sideways, the choices stand in a column of their own beside the names.
    spots.push_back({&dice.gameObject(), {40, 402, 380, 66}, {460, 118, 380, 66}});
    auto& start = ui::button(formPanel, "startButton", "Start my life", ButtonRole::Primary,
                             [&form] { form.startGame(); });
    spots.push_back({&start.gameObject(), {40, 480, 380, 72}, {460, 214, 380, 72}});
    auto& cancel = ui::button(formPanel, "cancelNamePopUP", "Cancel", ButtonRole::Ghost,
                              [&anim] { anim.cancelNamePopUP(); });
    cancel.gameObject().tag = "Back";
    spots.push_back({&cancel.gameObject(), {40, 564, 380, 66}, {460, 324, 380, 66}});

    // A new game over a saved life asks first (unless the main screen's New life just did).
    fresh.AddListener(ui::askBeforeNewLife(
        root,
        [this]() -> std::optional<int> {
            if (std::exchange(newLifeAgreed, false)) return std::nullopt;
            return savedLifeDay();
        },
        [&anim] { anim.newGameButtonClick(); }));
    cont.AddListener([this] { newLifeAgreed = false; });

    // ---- wiring ------------------------------------------------------------------------
    form.player = &player;
    form.names = &content->names;
    form.lastNames = &content->lastnames;
    form.storeGameInfo = &storeGameInfo;
    form.firstStartUIController = &anim;
    form.nameInputField = &first;
    form.lastNameInputField = &last;
    form.versionText = &version;
    form.maleButton = &male;
    form.femaleButton = &female;
    form.startButton = &start;
    anim.firstStartPanel = &title;
    anim.inputNamePanel = &formPanel;
    counter.continueGameButton = &cont;
    counter.prefs = prefs;

    ui::buildSettings(root, manager, prefs, seedLine());
    ui::Stores stores;
    stores.saves = saves;
    stores.prefs = prefs;
    stores.dataDir = storage ? storage->file().parent_path() : "";
    stores.storage = storage;
    stores.restored = [eng = &engine] { eng->LoadScene(kTitleScene); };
    life::buildTitleScreens(root, manager, *content, stores);

    using Status = platform::LoadResult::Status;
    const savedLife::Read stored = readSavedLife();
    counter.savedLifeReadable = stored.status == Status::Ok;
    if (counter.savedLifeReadable && stored.logLength > 0 && saves) {
        auto& ahead = manager.AddComponent<logReadAhead>();
        ahead.saves = saves;
        ahead.length = stored.logLength;
    }
    const std::string unwritable = storage ? storage->unwritable() : std::string();
    if (storage && storage->openElsewhere()) {
        // Never two writers of one life: this game may look, or go.
        problemText.setText(std::string(events::lookOnlyText()) + "; or quit.");
        auto& quit =
            ui::button(title, "Quit", "Quit", ButtonRole::Ghost, [this] { engine.Quit(); });
        spots.push_back({&quit.gameObject(), {60, 600, 340, 66}, {460, 318, 380, 66}});
        fresh.interactable = false;  // a new life here would be lost or mixed with the other
    } else if (storage && !storage->diskTrouble().empty()) {
        // Not damage: the life may be whole once the disk lets it be read.
        const std::string& why = storage->diskTrouble();  // "cannot read FILE: reason"
        problemText.setText(
            "Your saved life cannot be read right now: the disk is full or "
            "unreadable (" +
            why.substr(why.rfind(": ") == std::string::npos ? 0 : why.rfind(": ") + 2) +
            "). Nothing was moved or changed. Free some space, then try again.");
        auto& again = ui::button(title, "retry", "Try again", ButtonRole::Ghost, [this] {
            storage->retry();
            engine.LoadScene(kTitleScene);
        });
        spots.push_back({&again.gameObject(), {60, 600, 340, 66}, {460, 318, 380, 66}});
        fresh.interactable = false;  // a new life must not replace one that may be whole
    } else if (stored.status == Status::Unreadable) {
        if (storage && storage->problem().empty()) storage->markUnreadable(stored.error);
        // Why, without the words the reason begins with when they say the same.
        std::string why = stored.error;
        if (const std::string same = "the saved life is not readable: "; why.starts_with(same))
            why.erase(0, same.size());
        problemText.setText("Your saved life could not be read (" + why +
                            "), so it cannot be continued; starting a new game keeps the old "
                            "save file aside.");
    } else if (stored.status == Status::Ok && !unwritable.empty()) {
        problemText.setText(
            "Your life can be continued, but it cannot be saved there: " + unwritable + ".");
    } else if (!unwritable.empty()) {
        problemText.setText("Your life cannot be saved: " + unwritable +
                            ". You can play, but nothing will be kept.");
    } else if (stored.fellBack) {
        problemText.setText(stored.notice() + ".");
    } else if (const auto& kept = platform::browserStorage(); kept.known && !kept.lasting) {
        problemText.setText(kBrowserKeepsNothing);
    }
    // A restore came here to read the life it brought back.
    if (const std::string note = life::takeRestoreNote(); !note.empty()) problemText.setText(note);
    engine.arrangeForCanvas(
        [spots = std::move(spots)](platform::Vec2 canvas) { placeSpots(spots, canvas); });
}
