// The screen parts every activity shares: a list panel that a timed step fills with entries,
// the entry those lists are made of, and the detail panel an entry opens.
//
// A list panel owns its entry container. Whoever fills it adds entries to that container and
// no other, so leaving a panel while it fills can never put entries into another panel (or
// into none). While it fills, an input-blocking cover lies over the panel and its back button
// is hidden, so nobody acts on half a list.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/Widgets.h"
#include "ui/Ui.h"

namespace ui {

class ListPanel : public platform::Component {
public:
    GameObject* root = nullptr;  // the whole screen, hidden until opened
    GameObject* body = nullptr;  // the area above the list (labels, actions of the panel)
    GameObject* grid = nullptr;  // the entries' own container, tagged "GridWithOurElements"
    GameObject* nonClickableBackground = nullptr;
    platform::Button* backButton = nullptr;
    platform::Text* emptyText = nullptr;  // shown while the list has no entry
    float rowHeight = 80;  // an entry 68 tall (44 px on a small phone), 12 apart (8 px)

    void Show() { root->SetActive(true); }
    void Hide() { root->SetActive(false); }
    bool shown() const { return root->activeSelf(); }

    // Appends an entry as the last row.
    GameObject& add(std::unique_ptr<GameObject> entry);
    // Takes one entry out of the list (destroyed at the end of the frame).
    void remove(GameObject& entry);
    // Removes every entry.
    void clear();
    int count() const;

    // The list is being filled: input blocked, no way back.
    void beginFill();
    void endFill();
    bool filling() const { return nonClickableBackground->activeSelf(); }

    // Whether the entries' meters need drawing again: `figures` sums up what they would show
    // (each entry's value and the open entry), and an unchanged list with unchanged figures is
    // left as it was drawn, so refreshing the screen costs a full list nothing.
    bool metersStale(uint64_t figures);

private:
    void arrange();
    uint64_t metersDrawn_ = 0;
    int metersCount_ = -1;
};

// Folds one more figure into a list's `metersStale` summary.
inline uint64_t mixFigure(uint64_t sum, int index, float value) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    const uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(index)) << 32) | bits;
    return (sum ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

// `name`: the screen's object name; `topArea`: height kept above the list for the panel's own
// labels and buttons (in `body`).
ListPanel& listPanel(GameObject& parent, const std::string& name, const std::string& title,
                     float topArea = 0, const std::string& emptyMessage = "");

// A list entry: a button whose caption is the entry's title, with a second line and an
// optional meter. Built fresh for every entry (the entry template).
struct Entry {
    std::unique_ptr<GameObject> object;
    platform::Button* button = nullptr;
    platform::Text* title = nullptr;
    platform::Text* detail = nullptr;
    platform::ProgressBar* meter = nullptr;  // null unless asked for
};
Entry makeEntry(const std::string& name, bool withMeter, Color meterColor = palette::relationship);
// One more label on an entry's second line, beside its detail (an age, ...).
platform::Text& entryLine(Entry& entry, const std::string& name, float left, float width);

// A detail panel: a full-screen card with a heading label (the selected person or thing), a
// second label under it, and action buttons stacked below.
struct DetailPanel {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    platform::Text* nameText = nullptr;
    platform::Text* detailText = nullptr;
    platform::Button* back = nullptr;
    int actions = 0;
    platform::Button& addAction(const std::string& name, const std::string& caption,
                                std::function<void()> onClick,
                                platform::ButtonRole role = platform::ButtonRole::Secondary);
};
DetailPanel detailPanel(GameObject& parent, const std::string& name, const std::string& title);

// Stacks a full-width button in an overlay's body, row by row from the top.
platform::Button& stackedButton(GameObject& body, int row, const std::string& name,
                                const std::string& caption, std::function<void()> onClick,
                                float top = 0,
                                platform::ButtonRole role = platform::ButtonRole::Secondary);

}  // namespace ui
