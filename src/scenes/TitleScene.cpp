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
    platform::SaveStore* saves = nullptr;
    int64_t length = 0;
    void Start() override { StartCoroutine(readAhead()); }

private:
    platform::Routine readAhead() {
        while (saves && saves->readLogAhead(length, kPiece)) co_await platform::WaitForSeconds{0};
    }
};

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
    title.place({0.5f, 0.5f}, {0, 0}, {460, 700});
    title.GetComponent<platform::Panel>()->cornerRadius = 24;
    title.rect.localScale = {0, 0};
    auto& version = ui::label(title, "versionText", "", ui::type::title, pal::ink, HAlign::Center);
    ui::placeTopLeft(version.gameObject(), 20, 48, 420, 140);
    auto& tagline = ui::label(title, "tagline", "Four years. One life. Every day counts.",
                              ui::type::body, pal::muted, HAlign::Center);
    ui::placeTopLeft(tagline.gameObject(), 20, 196, 420, 40);

    auto& cont = ui::button(title, "continueGameButton", "Continue", ButtonRole::Secondary,
                            [&form] { form.continueGame(); });
    ui::placeTopLeft(cont.gameObject(), 60, 300, 340, 72);
    auto& fresh = ui::button(title, "newGameButtonClick", "New game", ButtonRole::Primary, nullptr);
    ui::placeTopLeft(fresh.gameObject(), 60, 392, 340, 72);

    // The lives lived here, claimed by the life's builder.
    auto& hall = ui::button(title, "showHall", "Hall of lives", ButtonRole::Ghost, nullptr);
    ui::placeTopLeft(hall.gameObject(), 60, 476, 164, 66);
    hall.caption()->fontSize = ui::type::small;
    auto& prefsButton = ui::button(title, "showSettings", "Settings", ButtonRole::Ghost, nullptr);
    ui::placeTopLeft(prefsButton.gameObject(), 236, 476, 164, 66);
    prefsButton.caption()->fontSize = ui::type::small;

    auto& problemText = ui::label(title, "saveProblemText", "", ui::type::small, pal::danger,
                                  HAlign::Center, VAlign::Top);
    ui::placeTopLeft(problemText.gameObject(), 24, 554, 412, 108);

    // ---- the new-game form ---------------------------------------------------------------
    GameObject& formPanel = ui::panel(root, "inputNamePanel", pal::card, true);
    formPanel.place({0.5f, 0.5f}, {0, 0}, {460, 650});
    formPanel.GetComponent<platform::Panel>()->cornerRadius = 24;
    formPanel.rect.localScale = {0, 0};
    formPanel.SetActive(false);
    auto& formTitle = ui::label(formPanel, "formTitle", "<b>Who are you?</b>", ui::type::heading,
                                pal::ink, HAlign::Center);
    ui::placeTopLeft(formTitle.gameObject(), 20, 28, 420, 44);

    auto& firstCaption =
        ui::label(formPanel, "firstNameCaption", "First name", ui::type::small, pal::muted);
    ui::placeTopLeft(firstCaption.gameObject(), 40, 92, 380, 24);
    auto& first = ui::field(formPanel, "nameInputField", "Your first name");
    ui::placeTopLeft(first.gameObject(), 40, 118, 380, 66);
    auto& lastCaption =
        ui::label(formPanel, "lastNameCaption", "Last name", ui::type::small, pal::muted);
    ui::placeTopLeft(lastCaption.gameObject(), 40, 196, 380, 24);
    auto& last = ui::field(formPanel, "lastNameInputField", "Your last name");
    ui::placeTopLeft(last.gameObject(), 40, 222, 380, 66);

    auto& genderCaption =
        ui::label(formPanel, "genderCaption", "Gender", ui::type::small, pal::muted);
    ui::placeTopLeft(genderCaption.gameObject(), 40, 298, 380, 24);
    auto& male = ui::button(formPanel, "maleButton", "Male", ButtonRole::Tab,
                            [&form] { form.updateGender(0); });
    ui::placeTopLeft(male.gameObject(), 40, 324, 184, 66);
    auto& female = ui::button(formPanel, "femaleButton", "Female", ButtonRole::Tab,
                              [&form] { form.updateGender(1); });
    ui::placeTopLeft(female.gameObject(), 236, 324, 184, 66);

    auto& dice = ui::button(formPanel, "PickRandomly", "Surprise me", ButtonRole::Secondary,
                            [&form] { form.PickRandomly(); });
    ui::placeTopLeft(dice.gameObject(), 40, 402, 380, 66);
    auto& start = ui::button(formPanel, "startButton", "Start my life", ButtonRole::Primary,
                             [&form] { form.startGame(); });
    ui::placeTopLeft(start.gameObject(), 40, 480, 380, 72);
    auto& cancel = ui::button(formPanel, "cancelNamePopUP", "Cancel", ButtonRole::Ghost,
                              [&anim] { anim.cancelNamePopUP(); });
    cancel.gameObject().tag = "Back";
    ui::placeTopLeft(cancel.gameObject(), 40, 564, 380, 66);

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
        ui::placeTopLeft(quit.gameObject(), 60, 600, 340, 66);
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
        ui::placeTopLeft(again.gameObject(), 60, 600, 340, 66);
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
}
