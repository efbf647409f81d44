#include "scenes/GameHooks.h"

#include <ostream>

#include "goal/goalScreens.h"
#include "life/lifeScreens.h"
#include "mainscreen/infoPopUP.h"
#include "platform/text/UiQuery.h"

std::string GameHooks::popupReport() {
    infoPopUP* p = game_.popUp();
    if (!p) return "pop-up: none on this screen\n";
    // Another panel over the day button blocks the screen as a pop-up does: name it and
    // read what it says.
    platform::GameObject* day = game_.engine.Find("daybutton");
    platform::GameObject* cover =
        !p->isShown() && day ? platform::coveredBy(game_.engine, *day) : nullptr;
    if (cover) {
        std::string out = "pop-up: shown (" + cover->name + ")\n";
        for (platform::GameObject* o : platform::visibleReadables(game_.engine)) {
            auto* t = o->GetComponent<platform::Text>();
            bool inside = false;
            for (platform::GameObject* a = o; a && !inside; a = a->parent()) inside = a == cover;
            if (t && inside) out += "text: " + platform::plainText(t->text()) + "\n";
        }
        return out;
    }
    auto shown = [](const platform::GameObject* o) { return o && o->activeInHierarchy(); };
    std::string out = std::string("pop-up: ") + (p->isShown() ? "shown" : "hidden") + "\n";
    out += std::string("header") + (shown(p->headerObject) ? "" : " (hidden)") + ": " +
           (p->headerText ? p->headerText->text() : "") + "\n";
    out += "body: " + (p->popUpText ? p->popUpText->text() : "") + "\n";
    out += std::string("additional") + (shown(p->additionalTextObject) ? "" : " (hidden)") + ": " +
           (p->additionalText ? p->additionalText->text() : "") + "\n";
    return out;
}

std::string GameHooks::logText() {
    std::string out;
    for (const auto& e : game_.player.actionLog) out += e;
    return out;
}

std::string GameHooks::stateJson() {
    nlohmann::json j;
    to_json(j, game_.player);
    return j.dump(2);
}

void GameHooks::seed(uint64_t value) {
    if (auto* r = dynamic_cast<platform::SeededRandom*>(game_.random.get())) r->seed(value);
}

bool GameHooks::screenshot(const std::filesystem::path& file, int width, int height,
                           std::string& error) {
    if (!renderer) {
        error = "this build has no window front end to draw with";
        return false;
    }
    return renderer(file, width, height, error);
}

bool GameHooks::gameCommand(std::string_view cmd, std::string_view rest, std::ostream& out,
                            std::string& error) {
    std::string text;
    if (!goalScriptCommand(game_.engine.root(), cmd, text, error) &&
        !life::scriptCommand(game_.engine.root(), cmd, rest, text, error))
        return false;
    out << text;
    return true;
}
