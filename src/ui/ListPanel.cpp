/*
 * Builds the shared list and detail screens and keeps a list's rows laid out. listPanel() makes
 * the object tree and hands its pointers to the ListPanel component, whose methods use them
 * unchecked, apart from emptyText. add, remove and clear change the grid's children and then call
 * arrange(), which works out the positions, the scroll height and the empty message afresh.
 * Entries are made by makeEntry, given extra lines if wanted, and then handed to add.
 */
#include "ui/ListPanel.h"

#include "platform/Widgets.h"

namespace ui {

using platform::Button;
using platform::ButtonRole;
using platform::HAlign;
using platform::VAlign;

namespace {
// A destroyed entry stays among the grid's children until the frame ends, so counting and layout
// have to pass over it.
bool isEntry(const GameObject& o) {
    return !o.destroyed();
}
}  // namespace

GameObject& ListPanel::add(std::unique_ptr<GameObject> entry) {
    GameObject& e = grid->Adopt(std::move(entry));
    e.SetActive(true);
    arrange();
    return e;
}

void ListPanel::remove(GameObject& entry) {
    entry.Destroy();
    // Laying out at once moves the rows below up in the same frame, before the entry is really
    // gone.
    arrange();
}

void ListPanel::clear() {
    for (auto& c : grid->children()) c->Destroy();
    arrange();
}

int ListPanel::count() const {
    int n = 0;
    for (auto& c : grid->children())
        if (isEntry(*c)) ++n;
    return n;
}

// A true result already records the new figures, so the caller must redraw then: the same question
// asked again gives false. The count starts at -1, which no list can have, so the first call gives
// true even for an empty list.
bool ListPanel::metersStale(uint64_t figures) {
    // Entries come and go with the list (a new one is drawn with its meter already right), so
    // the entry count is part of what was drawn.
    const int entries = static_cast<int>(grid->children().size());
    if (figures == metersDrawn_ && entries == metersCount_) return false;
    metersDrawn_ = figures;
    metersCount_ = entries;
    return true;
}

void ListPanel::beginFill() {
    backButton->gameObject().SetActive(false);
    nonClickableBackground->SetActive(true);
}

void ListPanel::endFill() {
    backButton->gameObject().SetActive(true);
    nonClickableBackground->SetActive(false);
}

// Row r hangs r * rowHeight below the grid's top. With the default 80, the third entry sits at
// -160, is 68 tall, and three entries make the grid 240 tall.
void ListPanel::arrange() {
    int row = 0;
    for (auto& c : grid->children()) {
        if (!isEntry(*c)) continue;
        GameObject& e = *c;
        e.rect.anchorMin = {0, 1};
        e.rect.anchorMax = {1, 1};
        e.rect.pivot = {0.5f, 1};
        e.rect.anchoredPosition = {0, -row * rowHeight};
        e.rect.sizeDelta = {-8, rowHeight - 12};
        ++row;
    }
    grid->rect.sizeDelta = {0, row * rowHeight};
    // A list made without a message keeps its label hidden even when it has no rows.
    if (emptyText) emptyText->gameObject().SetActive(row == 0 && !emptyText->text().empty());
}

ListPanel& listPanel(GameObject& parent, const std::string& name, const std::string& title,
                     float topArea, const std::string& emptyMessage) {
    Overlay o = overlay(parent, name, title);
    auto& list = o.root->AddComponent<ListPanel>();
    list.root = o.root;
    list.backButton = o.back;

    GameObject& top = o.body->CreateChild(name + " Top");
    placeTopLeft(top, 0, 0, 452, topArea);
    // Replaces the fixed 452 width with the full width of the body, keeping the height at topArea.
    top.rect.anchorMax = {1, 1};
    top.rect.sizeDelta = {0, topArea};
    list.body = &top;

    GameObject& frame = o.body->CreateChild(name + " Scroll");
    frame.stretch(0, 0, 0, topArea);
    frame.AddComponent<platform::ScrollView>();
    GameObject& grid = frame.CreateChild(name + " Grid");
    grid.tag = "GridWithOurElements";
    grid.hangFromTop();
    frame.GetComponent<platform::ScrollView>()->content = &grid;
    list.grid = &grid;

    auto& empty = label(frame, name + " Empty", emptyMessage, type::body, palette::muted,
                        HAlign::Center, VAlign::Top);
    empty.gameObject().stretch(0, 0, 0, 24);
    // arrange() has not run yet on a new list, so the label's first state is set here by the same
    // rule.
    empty.gameObject().SetActive(!emptyMessage.empty());
    list.emptyText = &empty;

    // Over everything in the panel while it fills: nothing under it can be pressed.
    GameObject& cover = panel(*o.root, name + " nonClickableBackground", 0x00000000, true);
    auto& wait = label(cover, name + " Filling", "One moment…", type::small, palette::onHeader,
                       HAlign::Center, VAlign::Bottom);
    wait.gameObject().stretch(0, 40, 0, 0);
    cover.SetActive(false);
    list.nonClickableBackground = &cover;
    return list;
}

// The raw pointers in the result point into `object`. They stay usable after `object` is moved
// into ListPanel::add, since only the ownership moves, and last as long as the entry itself.
Entry makeEntry(const std::string& name, bool withMeter, Color meterColor) {
    Entry e;
    e.object = std::make_unique<GameObject>(name);
    GameObject& o = *e.object;
    auto& p = o.AddComponent<platform::Panel>(palette::secondary, true);
    p.cornerRadius = 12;
    p.borderColor = palette::line;
    e.button = &o.AddComponent<Button>();
    GameObject& t = o.CreateChild("Text");
    placeTopLeft(t, 16, 6, 300, 32);
    e.title = &t.AddComponent<platform::Text>("", type::button);
    e.title->bold = true;
    e.title->valign = VAlign::Middle;
    e.title->color = palette::ink;
    GameObject& d = o.CreateChild("Detail");
    placeTopLeft(d, 16, 38, 300, 26);
    e.detail = &d.AddComponent<platform::Text>("", type::small);
    e.detail->valign = VAlign::Middle;
    e.detail->color = palette::muted;
    if (withMeter) {
        GameObject& m = o.CreateChild("relationshipMeter");
        // Pinned to the middle of the right edge, 16 in from it, so the meter follows the entry's
        // width.
        m.rect.anchorMin = m.rect.anchorMax = {1, 0.5f};
        m.rect.pivot = {1, 0.5f};
        m.rect.anchoredPosition = {-16, 0};
        m.rect.sizeDelta = {110, 14};
        e.meter = &m.AddComponent<platform::ProgressBar>();
        e.meter->fillColor = meterColor;
        e.meter->trackColor = palette::line;
        e.meter->outOf = kMeterTop;
    }
    return e;
}

platform::Button& DetailPanel::addAction(const std::string& name, const std::string& caption,
                                         std::function<void()> onClick, ButtonRole role) {
    // The buttons start at 112, just under the detail label, which ends at 52 + 52 = 104. The row
    // counter lives in this struct, so a copy of the panel counts its own rows from there on.
    return stackedButton(*body, actions++, name, caption, std::move(onClick), 112, role);
}

DetailPanel detailPanel(GameObject& parent, const std::string& name, const std::string& title) {
    Overlay o = overlay(parent, name, title);
    DetailPanel d;
    d.root = o.root;
    d.body = o.body;
    d.back = o.back;
    d.nameText = &label(*o.body, name + " Name", "", type::heading, palette::ink, HAlign::Center);
    d.nameText->bold = true;
    placeTopLeft(d.nameText->gameObject(), 0, 0, 452, 48);
    d.detailText = &label(*o.body, name + " Detail", "", type::body, palette::muted, HAlign::Center,
                          VAlign::Top);
    placeTopLeft(d.detailText->gameObject(), 0, 52, 452, 52);
    return d;
}

// Needs `entry.object`, so it has to be called before the entry is moved into a list. The top of
// 38 and height of 26 match the detail label's.
platform::Text& entryLine(Entry& entry, const std::string& name, float left, float width) {
    auto& line = label(*entry.object, name, "", type::small, palette::muted);
    placeTopLeft(line.gameObject(), left, 38, width, 26);
    return line;
}

platform::Button& stackedButton(GameObject& body, int row, const std::string& name,
                                const std::string& caption, std::function<void()> onClick,
                                float top, ButtonRole role) {
    auto& b = button(body, name, caption, role, std::move(onClick));
    // Rows are 78 apart and 66 tall, leaving a gap of 12: with a top of 112, row 2 starts at 112 +
    // 156 = 268.
    placeTopLeft(b.gameObject(), 0, top + row * 78.0f, 452, 66);  // 44 px, 8 px apart
    return b;
}

}  // namespace ui
