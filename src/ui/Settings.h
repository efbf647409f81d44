// The player's settings, kept in the preference store: the text size (three steps), the dark
// or light theme and reduced motion; and the settings screen, which also shows the seed the
// life can be replayed with. One `settings` behaviour on each scene's manager applies them to
// every screen of the scene as it is shown: text grows only as far as its box lets it (a text
// that shrinks to fit keeps doing so), and the theme swaps the palette's colours for their
// dark counterparts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Behaviour.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"

namespace ui {

class settings : public platform::Behaviour {
public:
    platform::PreferenceStore* prefs = nullptr;

    static constexpr const char* kTextSizeKey = "TextSize";  // 0, 1, 2
    static constexpr const char* kThemeKey = "Theme";        // 0 light, 1 dark
    static constexpr const char* kMotionKey = "ReducedMotion";
    static constexpr float kTextScales[3] = {1.0f, 1.15f, 1.3f};
    static constexpr const char* kTextSizeNames[3] = {"Standard", "Large", "Largest"};

    int textSize() const { return textSize_; }
    bool dark() const { return dark_; }
    bool reducedMotion() const { return reducedMotion_; }
    void setTextSize(int step);
    void setDark(bool dark);
    void setReducedMotion(bool reduced);

    // The screen's parts, kept showing the settings.
    platform::GameObject* settingsPanel = nullptr;
    platform::Button* textSizeButtons[3] = {};
    platform::Button* themeButtons[2] = {};
    platform::Button* motionButtons[2] = {};
    platform::Text* seedText = nullptr;
    std::string seedLine;                  // what seedText says
    platform::Text* backupText = nullptr;  // what came of a backup or a restore

    void Awake() override;
    ~settings() override;
    // Applies the settings to every shown screen now (each frame does so too, last, so a screen
    // shown by any step of the frame is drawn set right).
    void apply();

private:
    void save(const char* key, int value);
    void showChoices();
    struct sized {
        float base = 0;
        float applied = 0;
        uint64_t revision = 0;
        float width = 0, height = 0;
        float scale = 0;
    };
    void fit(platform::Text& t, sized& s, float scale);
    std::unordered_map<platform::Text*, sized> sizes_;
    int textSize_ = 0;
    bool dark_ = false;
    bool reducedMotion_ = false;
    bool themeShown_ = false;  // the colours on screen are the dark ones
};

// Builds the settings screen on `root` and its behaviour on `manager`, and claims the
// button named "showSettings".
settings& buildSettings(platform::GameObject& root, platform::GameObject& manager,
                        platform::PreferenceStore* prefs, const std::string& seedLine);

// What a setting means where there is no window to change (the terminal): for the settings
// screen, one line on them all; for one of its buttons, what pressing it did. Empty for
// anything else.
std::string settingsNoteInText(const platform::GameObject& o);

}  // namespace ui
