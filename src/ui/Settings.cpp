#include "ui/Settings.h"

#include <algorithm>
#include <string>

#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/StorageSync.h"
#include "platform/TextLayout.h"
#include "ui/ScreenContext.h"
#include "ui/Ui.h"

namespace ui {
namespace {

// The palette's colours and their dark counterparts; each side is met only by its own.
struct pair {
    platform::Color light, dark;
};
// The swap runs again each frame on the same objects, so a dark colour here must not equal another
// pair's light one, or it would be swapped twice. Two pairs sharing a dark colour could not both
// find their way back.
constexpr pair kThemePairs[] = {
    {palette::paper, 0x15181FFF}, {palette::card, 0x20242DFF},   {palette::ink, 0xE8EAF0FF},
    {palette::muted, 0xA0A8B8FF}, {palette::header, 0x0E1726FF}, {palette::line, 0x3C4250FF},
    {0xE4E8F0FF, 0x2E3340FF},  // a bar's track
};

platform::Color swapped(platform::Color c, bool toDark) {
    for (const pair& p : kThemePairs) {
        if (toDark && c == p.light) return p.dark;
        if (!toDark && c == p.dark) return p.light;
    }
    // A colour in no pair stays the same in both themes.
    return c;
}

// Every object under `o`, or (`shownOnly`) only those shown: a hidden screen is set right
// in the frame that shows it, before it is drawn.
template <class F>
void eachObject(platform::GameObject& o, bool shownOnly, F&& f) {
    // With `shownOnly`, a hidden object ends the descent, so nothing beneath it is visited either.
    if (o.destroyed() || (shownOnly && !o.activeSelf())) return;
    f(o);
    for (const auto& c : o.children()) eachObject(*c, shownOnly, f);
}

bool grows(const platform::GameObject& o) {
    // The life log's text grows its frame rather than the other way round.
    const platform::GameObject* p = o.parent();
    return p && p->GetComponent<platform::FitToText>();
}

}  // namespace

void settings::Awake() {
    if (prefs) {
        // Clamped because the value indexes `kTextScales`: a stored 7 would read past its three
        // elements, and becomes 2.
        textSize_ = std::clamp(prefs->getInt(kTextSizeKey, 0), 0, 2);
        dark_ = prefs->getInt(kThemeKey, 0) == 1;
        reducedMotion_ = prefs->getInt(kMotionKey, 0) == 1;
    }
    engine().reducedMotion = reducedMotion_;
    showChoices();
    // Registered under `this`, the key the destructor uses to withdraw it. The callback holds
    // `this`, so it must not outlast the behaviour.
    engine().setBeforeLayout(this, [this] { apply(); });
}

settings::~settings() {
    if (platform::Engine* e = gameObject().engine()) e->clearBeforeLayout(this);
}

void settings::save(const char* key, int value) {
    std::string error;
    // A failed write leaves the choice in force for this run; it is only logged.
    if (prefs && !prefs->setInt(key, value, error))
        platform::DebugLog::LogWarning(std::string("The setting could not be kept: ") + error);
}

void settings::setTextSize(int step) {
    textSize_ = std::clamp(step, 0, 2);
    save(kTextSizeKey, textSize_);
    showChoices();
    apply();
}

void settings::setDark(bool dark) {
    dark_ = dark;
    save(kThemeKey, dark ? 1 : 0);
    showChoices();
    apply();
}

void settings::setReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    // The engine reads this flag itself, and no text or colour depends on it, so there is no
    // `apply` here.
    engine().reducedMotion = reduced;
    save(kMotionKey, reduced ? 1 : 0);
    showChoices();
}

void settings::showChoices() {
    // The current choice is the one button that cannot be pressed: size 1 leaves buttons 0 and 2
    // open. Parts that are not set are skipped.
    for (int i = 0; i < 3; ++i)
        if (textSizeButtons[i]) textSizeButtons[i]->interactable = i != textSize_;
    if (themeButtons[0]) themeButtons[0]->interactable = dark_;
    if (themeButtons[1]) themeButtons[1]->interactable = !dark_;
    if (motionButtons[0]) motionButtons[0]->interactable = reducedMotion_;
    if (motionButtons[1]) motionButtons[1]->interactable = !reducedMotion_;
    if (seedText) seedText->setText(seedLine);
}

void settings::fit(platform::Text& t, sized& s, float scale) {
    const platform::Rect& r = t.gameObject().rect.local;
    const bool changed = t.fontSize != s.applied || t.revision() != s.revision || r.w != s.width ||
                         r.h != s.height || scale != s.scale;
    if (!changed) return;
    if (t.fontSize != s.applied) s.base = t.fontSize;  // set anew by its screen
    float size = s.base * scale;
    // A text that shrinks to fit does so itself; the log grows; any other grows as far as
    // its box lets it, never below its own size.
    if (t.minFontSize <= 0 && !grows(t.gameObject()) && r.w > 0 && r.h > 0 && scale > 1) {
        platform::TextLayoutParams params;
        params.defaultBold = t.bold;
        params.maxWidth = t.wrap ? r.w : 0;
        params.wrap = t.wrap;
        // Never onto more lines than at its own size: a caption grows, it does not break
        // ("Colleg" over "e").
        params.defaultSize = s.base;
        platform::TextBlock own;
        platform::LayoutRichText(t.text(), params, platform::activeFontMetrics(), own);
        for (; size > s.base; size = std::max(s.base, size - 1)) {
            params.defaultSize = size;
            platform::TextBlock block;
            platform::LayoutRichText(t.text(), params, platform::activeFontMetrics(), block);
            if (block.height <= r.h + 0.5f && block.width <= r.w + 0.5f &&
                block.lines.size() <= own.lines.size())
                break;
        }
    }
    t.fontSize = size;
    s.applied = size;
    s.revision = t.revision();
    s.width = r.w;
    s.height = r.h;
    s.scale = scale;
}

void settings::apply() {
    platform::GameObject* root = engine().root();
    if (!root) return;
    const float scale = kTextScales[textSize_];
    const bool recolour = dark_ || themeShown_;
    if (scale == 1.0f && sizes_.empty() && !recolour) return;
    // Back to the light theme: every screen, hidden ones too, takes its light colours at once
    // (later frames no longer recolour). Otherwise each frame sets right what is shown.
    const bool everything = themeShown_ && !dark_;
    eachObject(*root, !everything, [&](platform::GameObject& o) {
        if (recolour) {
            if (auto* p = o.GetComponent<platform::Panel>()) {
                p->color = swapped(p->color, dark_);
                p->borderColor = swapped(p->borderColor, dark_);
            }
            if (auto* b = o.GetComponent<platform::ProgressBar>())
                b->trackColor = swapped(b->trackColor, dark_);
        }
        // A bar's number grows with the text (its room past the bar is made for the largest).
        if (auto* b = o.GetComponent<platform::ProgressBar>()) b->valueScale = scale;
        auto* t = o.GetComponent<platform::Text>();
        if (!t) return;
        if (recolour) t->color = swapped(t->color, dark_);
        if (everything && !o.activeInHierarchy()) return;
        auto [it, added] = sizes_.try_emplace(t, sized{t->fontSize, -1, 0, -1, -1, 0});
        fit(*t, it->second, scale);
    });
    // A row or grid of buttons (the activities, the tabs) shows its captions at one size:
    // the largest that every one of them fits.
    if (scale != 1.0f)
        eachObject(*root, true, [&](platform::GameObject& grid) {
            std::vector<platform::Text*> captions;
            for (const auto& c : grid.children())
                if (c->activeSelf() && c->GetComponent<platform::Button>())
                    if (auto* t = c->GetComponent<platform::Button>()->caption();
                        t && !t->text().empty())
                        captions.push_back(t);
            if (captions.size() < 3) return;
            float smallest = captions.front()->fontSize;
            for (auto* t : captions) smallest = std::min(smallest, t->fontSize);
            for (auto* t : captions) {
                auto it = sizes_.find(t);
                if (it == sizes_.end() || t->fontSize == smallest) continue;
                // Only among captions that began at one size.
                if (it->second.base * scale < smallest) continue;
                t->fontSize = std::max(smallest, it->second.base);
                it->second.applied = t->fontSize;
            }
        });
    themeShown_ = dark_;
    // Texts gone with their screens are forgotten (their memory may hold another text).
    if (sizes_.size() > 4096) sizes_.clear();
}

std::string settingsNoteInText(const GameObject& o) {
    const std::string& n = o.name;
    if (n == "settingsPanel")
        return "Here in the terminal: text size and theme are the window's, and motion changes "
               "nothing; your terminal keeps its own letters and colours.";
    for (int i = 0; i < 3; ++i)
        if (n == std::string("textSize") + settings::kTextSizeNames[i])
            return std::string("Text size ") + settings::kTextSizeNames[i] +
                   " is kept for the window; the terminal's letters are your terminal's own.";
    if (n == "themeLight" || n == "themeDark")
        return std::string("Theme ") + (n == "themeDark" ? "Dark" : "Light") +
               " is kept for the window; the terminal keeps its own colours.";
    if (n == "motionFull" || n == "motionReduced")
        return std::string("Motion ") + (n == "motionReduced" ? "Reduced" : "Animated") +
               " is kept for the window; nothing moves in the terminal.";
    return "";
}

settings& buildSettings(GameObject& root, GameObject& manager, platform::PreferenceStore* prefs,
                        const std::string& seedLine) {
    auto& s = manager.AddComponent<settings>();
    s.prefs = prefs;
    s.seedLine = seedLine;
    Overlay o = overlay(root, "settingsPanel", "Settings");
    s.settingsPanel = o.root;
    GameObject& body = *o.body;
    auto caption = [&](const char* name, const char* text, float top) {
        auto& l = label(body, name, text, type::small, palette::muted);
        placeTopLeft(l.gameObject(), 0, top, 452, 28);
    };
    caption("textSizeCaption", "Text size", 0);
    const char* sizeNames[3] = {"textSizeStandard", "textSizeLarge", "textSizeLargest"};
    for (int i = 0; i < 3; ++i) {
        auto& b = button(body, sizeNames[i], settings::kTextSizeNames[i], platform::ButtonRole::Tab,
                         [&s, i] { s.setTextSize(i); });
        placeTopLeft(b.gameObject(), i * 155.0f, 32, 142, 66);
        s.textSizeButtons[i] = &b;
    }
    caption("themeCaption", "Theme", 110);
    s.themeButtons[0] =
        &button(body, "themeLight", "Light", platform::ButtonRole::Tab, [&s] { s.setDark(false); });
    placeTopLeft(s.themeButtons[0]->gameObject(), 0, 142, 220, 66);
    s.themeButtons[1] =
        &button(body, "themeDark", "Dark", platform::ButtonRole::Tab, [&s] { s.setDark(true); });
    placeTopLeft(s.themeButtons[1]->gameObject(), 232, 142, 220, 66);
    caption("motionCaption", "Motion", 220);
    s.motionButtons[0] = &button(body, "motionFull", "Animated", platform::ButtonRole::Tab,
                                 [&s] { s.setReducedMotion(false); });
    placeTopLeft(s.motionButtons[0]->gameObject(), 0, 252, 220, 66);
    s.motionButtons[1] = &button(body, "motionReduced", "Reduced", platform::ButtonRole::Tab,
                                 [&s] { s.setReducedMotion(true); });
    placeTopLeft(s.motionButtons[1]->gameObject(), 232, 252, 220, 66);
    auto& motionNote =
        label(body, "motionNote", "Reduced: panels appear at once.", type::small, palette::muted);
    placeTopLeft(motionNote.gameObject(), 0, 324, 452, 28);
    caption("seedCaption", "Seed", 356);
    auto& seed = label(body, "seedText", seedLine, type::body, palette::ink, platform::HAlign::Left,
                       platform::VAlign::Top);
    placeTopLeft(seed.gameObject(), 0, 386, 452, 104);
    s.seedText = &seed;
    // In a browser: how lasting its storage is (nothing elsewhere, where the disk keeps it).
    const std::string storage = platform::storageLine(platform::browserStorage());
    auto& storageText = label(body, "storageText", storage, type::small, palette::muted,
                              platform::HAlign::Left, platform::VAlign::Top);
    placeTopLeft(storageText.gameObject(), 0, 492, 452, 40);
    storageText.gameObject().SetActive(!storage.empty());
    // The whole save as one file, and back (the life's builder claims both buttons).
    caption("backupCaption", "Backup", 532);
    auto& backup =
        button(body, "onBackup", "Back up my life", platform::ButtonRole::Secondary, [] {});
    placeTopLeft(backup.gameObject(), 0, 562, 220, 66);
    auto& restore = button(body, "onRestore", "Restore", platform::ButtonRole::Secondary, [] {});
    placeTopLeft(restore.gameObject(), 232, 562, 220, 66);
    auto& backupText = label(body, "backupText", "", type::small, palette::ink,
                             platform::HAlign::Left, platform::VAlign::Top);
    placeTopLeft(backupText.gameObject(), 0, 632, 452, 62);
    s.backupText = &backupText;

    GameObject* panel = o.root;
    // The browser may have answered about its storage since the screen was built.
    platform::Text* storageLine = &storageText;
    wire(root, "showSettings", [panel, storageLine] {
        const std::string now = platform::storageLine(platform::browserStorage());
        storageLine->setText(now);
        storageLine->gameObject().SetActive(!now.empty());
        panel->SetActive(true);
    });
    return s;
}

}  // namespace ui
