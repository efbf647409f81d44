/*
 * Answers the script driver and the terminal front end in plain text, from the game's scene graph
 * and its `player` record. Some answers are worked out here, as the pop-up report and the walk
 * through the life log; others are passed to the goal, life and settings code with the current
 * scene's root. Commands write to the caller's stream only when they were recognised and
 * succeeded.
 */
#include "scenes/GameHooks.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "goal/goalScreens.h"
#include "life/diary.h"
#include "life/lifeScreens.h"
#include "mainscreen/infoPopUP.h"
#include "platform/RichText.h"
#include "platform/text/UiQuery.h"
#include "ui/Settings.h"

namespace {

// The texts of a covering panel's list entries (an offer's pay, a shelf's prices). The
// readable texts leave out whatever sits on a button, as the button list shows its caption;
// an entry is a button too, but its lines are what the panel says.
void entryTexts(platform::GameObject& o, bool inEntry, std::vector<platform::GameObject*>& out) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!o.activeSelf()) return;
    // A direct child of the tagged grid is an entry, and the flag is handed down so that texts at
    // any depth inside it count too.
    const bool entry = inEntry || (o.parent() && o.parent()->tag == "GridWithOurElements");
    if (entry) {
        auto* t = o.GetComponent<platform::Text>();
        // What is left of the text after clipping must be more than half a unit wide and high, so
        // rows scrolled out of the list are not reported.
        const platform::Rect seen = o.rect.world.intersect(o.rect.clip);
        if (t && !platform::plainText(t->text()).empty() && seen.w > 0.5f && seen.h > 0.5f)
            out.push_back(&o);
    }
    for (auto& c : o.children()) entryTexts(*c, entry, out);
}

}  // namespace

// Gives one of three reports: no pop-up in this scene, another panel that covers the day button,
// or the pop-up's own three texts, shown or hidden.
std::string GameHooks::popupReport() {
    infoPopUP* p = game_.popUp();
    if (!p) return "pop-up: none on this screen\n";
    // Another panel over the day button blocks the screen as a pop-up does: name it and
    // read what it says.
    platform::GameObject* day = game_.engine.Find("daybutton");
    // The pop-up itself comes first: only while it is hidden is the day button tested for
    // something else lying over it.
    platform::GameObject* cover =
        !p->isShown() && day ? platform::coveredBy(game_.engine, *day) : nullptr;
    if (cover) {
        std::string out = "pop-up: shown (" + cover->name + ")\n";
        std::vector<platform::GameObject*> texts;
        for (platform::GameObject* o : platform::visibleReadables(game_.engine)) {
            bool inside = false;
            // Climbs the parents, since `cover` is a top-level object and the text may sit many
            // levels below it.
            for (platform::GameObject* a = o; a && !inside; a = a->parent()) inside = a == cover;
            if (inside && o->GetComponent<platform::Text>()) texts.push_back(o);
        }
        entryTexts(*cover, false, texts);
        // Top to bottom, left to right, as the panel reads.
        std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) {
            const platform::Rect& ra = a->rect.world;
            const platform::Rect& rb = b->rect.world;
            if (std::abs(ra.top() - rb.top()) > 4) return ra.top() > rb.top();
            return ra.x < rb.x;
        });
        for (platform::GameObject* o : texts)
            out += "text: " + platform::plainText(o->GetComponent<platform::Text>()->text()) + "\n";
        return out;
    }
    // This asks the parents too, so header and additional text count as hidden whenever the panel
    // around them is inactive, even though their last texts are still printed.
    auto shown = [](const platform::GameObject* o) { return o && o->activeInHierarchy(); };
    std::string out = std::string("pop-up: ") + (p->isShown() ? "shown" : "hidden") + "\n";
    out += std::string("header") + (shown(p->headerObject) ? "" : " (hidden)") + ": " +
           (p->headerText ? std::string(p->headerText->text()) : "") + "\n";
    // These texts keep their rich-text tags, unlike the lines of a covering panel above.
    out += "body: " + (p->popUpText ? std::string(p->popUpText->text()) : "") + "\n";
    out += std::string("additional") + (shown(p->additionalTextObject) ? "" : " (hidden)") + ": " +
           (p->additionalText ? std::string(p->additionalText->text()) : "") + "\n";
    return out;
}

// Goal news comes first, then the lines of an opened diary day; a negative day means no day was
// opened.
std::vector<std::string> GameHooks::news() {
    std::vector<std::string> out = takeGoalNews(game_.engine.root());
    // A diary result opened the log at a day: that day's entries are read.
    if (const int day = life::takeOpenedDay(game_.engine.root()); day >= 0)
        eachLogEntry([&](int entryDay, std::string_view text) {
            // `eachLogEntry` passes the day of the latest heading, so entries without a heading of
            // their own are matched as well.
            if (entryDay == day) {
                std::istringstream lines(platform::StripRichText(text));
                for (std::string l; std::getline(lines, l);) {
                    // Trims blanks at both ends and drops lines that hold nothing else. For "
                    // Rest " the first letter is at 2 and the last at 5, so 4 characters are taken
                    // from 2.
                    const size_t b = l.find_first_not_of(' ');
                    if (b != std::string::npos)
                        out.push_back(l.substr(b, l.find_last_not_of(' ') - b + 1));
                }
            }
        });
    return out;
}

bool GameHooks::spokenText(const platform::GameObject& o, bool bars, std::string& text) {
    return life::spokenText(game_.engine.root(), o, bars, text);
}

bool GameHooks::textCommand(std::string_view cmd, std::string_view rest, std::ostream& out,
                            std::string& error) {
    std::string text;
    // On failure `out` is left untouched and the reason, if any, is in `error`.
    if (!life::textCommand(game_.engine.root(), cmd, rest, text, error)) return false;
    out << text;
    return true;
}

std::string GameHooks::spokenNote(const platform::GameObject& o) {
    return ui::settingsNoteInText(o);
}

bool GameHooks::showsNews(const platform::GameObject& o) {
    return isGoalToast(o);
}

std::string GameHooks::screenName(std::string_view scene) {
    if (scene == Game::kMainScene) return "the main screen";
    if (scene == Game::kTitleScene) return "the title screen";
    // A scene without a spoken name is called by its own.
    return std::string(scene);
}

void GameHooks::eachLogEntry(const EachLogEntry& each) {
    int day = 0;
    for (std::string_view e : game_.player.actionLog) {
        // The day changes before the entry is passed on, so a heading belongs to the day it opens.
        // Entries ahead of the first heading are given day 0.
        if (int d = life::dayOfHeading(e); d >= 0) day = d;
        each(day, e);
    }
}

std::string GameHooks::folded(std::string_view text) {
    return life::fold(text);
}

std::string GameHooks::logText() {
    std::string out;
    // Nothing is put between the entries, so line breaks appear only where the entries hold them.
    for (const auto& e : game_.player.actionLog) out += e;
    return out;
}

std::string GameHooks::stateJson() {
    nlohmann::json j;
    to_json(j, game_.player);
    // Indents by two and writes non-ASCII letters as they are. With `replace`, bytes that are not
    // valid UTF-8 become the replacement character; the default handler would throw.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void GameHooks::seed(uint64_t value) {
    // Only a `SeededRandom` can be reseeded; any other source, such as a scripted one, goes on as
    // it was. The run's own `seed` is not changed.
    if (auto* r = dynamic_cast<platform::SeededRandom*>(game_.random.get())) r->seed(value);
    // The next new life begins with it too, whatever the run's seed, so the script lives the
    // same life in every run.
    game_.askedSeed = value;
}

bool GameHooks::screenshot(const std::filesystem::path& file, int width, int height,
                           std::string& error) {
    // `renderer` is empty until the application sets it, and calling an empty `std::function`
    // would throw.
    if (!renderer) {
        error = "this build has no window front end to draw with";
        return false;
    }
    return renderer(file, width, height, error);
}

bool GameHooks::gameCommand(std::string_view cmd, std::string_view rest, std::ostream& out,
                            std::string& error) {
    std::string text;
    // The goal's commands are tried first and the life's only if those refuse, so a name known to
    // both goes to the goal. The goal's commands take no arguments: `rest` reaches only the
    // life's.
    if (!goalScriptCommand(game_.engine.root(), cmd, text, error) &&
        !life::scriptCommand(game_.engine.root(), cmd, rest, text, error))
        return false;
    out << text;
    return true;
}
