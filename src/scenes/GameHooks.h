// What the script driver and the terminal front end read from the game: the pop-up, the
// life log, the record, the random seed, and screenshots when the window front end is built.
#pragma once

#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"

class GameHooks : public platform::ScriptHooks {
public:
    explicit GameHooks(Game& game) : game_(game) {}
    std::string popupReport() override;
    std::string logText() override;
    std::string stateJson() override;
    void seed(uint64_t value) override;
    bool screenshot(const std::filesystem::path& file, int width, int height,
                    std::string& error) override;
    std::string screenName(std::string_view scene) override;
    std::vector<std::string> news() override;
    bool showsNews(const platform::GameObject& o) override;
    std::string spokenNote(const platform::GameObject& o) override;
    bool spokenText(const platform::GameObject& o, bool bars, std::string& text) override;
    bool textCommand(std::string_view cmd, std::string_view rest, std::ostream& out,
                     std::string& error) override;
    void eachLogEntry(const EachLogEntry& each) override;
    std::string folded(std::string_view text) override;
    // `term` and `milestones` (the goal's).
    bool gameCommand(std::string_view cmd, std::string_view rest, std::ostream& out,
                     std::string& error) override;

    // Set by the application when it can render offscreen.
    std::function<bool(const std::filesystem::path&, int, int, std::string&)> renderer;

private:
    Game& game_;
};
