/*
 * Builds the game's widgets out of platform objects, from labels and buttons up to overlays and
 * yes/no questions, and adds small behaviours that watch them frame by frame. The larger builders
 * are made of the smaller: a question is an overlay, or a cover with a card, holding a text and
 * its answer buttons. Overlays and questions start hidden, so that their texts can be filled
 * before the caller shows them. The results and the click handlers hold plain pointers into the
 * object tree and are good for as long as those objects live.
 */
#include "ui/Ui.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/text/UiQuery.h"

namespace ui {

namespace {
// Asks `ready` once a frame and shows the target the first time it says yes. After that `shown`
// ends the asking, so code that hides the target later does not see it brought back.
class RevealWhen : public platform::Behaviour {
public:
    GameObject* target = nullptr;
    std::function<bool()> ready;
    bool shown = false;
    void Update() override {
        if (shown || !ready || !ready()) return;
        shown = true;
        target->SetActive(true);
    }
};

// Watches a scrolling log: new lines below the part in view show the marker; reaching the
// newest lines, by the marker or by scrolling, hides it.
class NewEntriesWatch : public platform::Behaviour {
public:
    GameObject* marker = nullptr;
    // Below zero means nothing seen yet: the first frame just records the height, so the text a
    // log starts with does not count as new.
    float seenHeight = -1;
    float seenWidth = -1;
    bool seenExact = true;
    void Update() override {
        auto* sv = gameObject().GetComponent<platform::ScrollView>();
        if (!sv || !sv->content) return;
        const platform::Rect& view = gameObject().rect.world;
        const platform::Rect& content = sv->content->rect.world;
        // World y grows upward, so this compares bottom edges, with one unit to spare. With the
        // view's bottom at 100, content ending at 99.5 is at its newest line, while content ending
        // at 60 has 40 units still below the view.
        const bool atNewest = content.y >= view.y - 1;
        // At another width (the phone turned), or while a long log is measured again at its
        // new size or width, the same lines are only taller, not new.
        const platform::FitToText* fit = sv->content->fitToText();
        // Content that does not fit itself to a text has no estimate to wait for and counts as
        // exact.
        const bool exact = !fit || !fit->text || fit->text->measuredExactly();
        if (atNewest)
            marker->SetActive(false);
        else if (seenHeight >= 0 && content.h > seenHeight + 0.5f && content.w == seenWidth &&
                 exact && seenExact)
            marker->SetActive(true);
        // Recorded in every frame that gets here, marker or not, so growth is judged against the
        // frame before. Both frames must be exact: the step from an estimated height to the
        // measured one would otherwise pass for new lines.
        seenHeight = content.h;
        seenWidth = content.w;
        seenExact = exact;
    }
};

// Ties three places together: an overlay puts this tag on its status line, StatusInSight fills the
// lines that carry it, and a question that wants no status clears it.
constexpr const char* kStatusTag = platform::kFiguresTag;

// Repeats the status's hours and bank on the line above each open overlay's card.
class StatusInSight : public platform::Behaviour {
public:
    const platform::Text* hours = nullptr;
    const platform::Text* bank = nullptr;
    void Update() override {
        std::string line;  // made only while an overlay is open
        for (const auto& screen : gameObject().children()) {
            if (!screen->activeSelf()) continue;
            for (const auto& part : screen->children()) {
                if (part->tag != kStatusTag) continue;
                // Made at most once a frame, however many overlays are open, since the fixed words
                // keep it from being empty afterwards. Hours "8 h" and bank "120" give "8 h, Bank
                // $120".
                if (line.empty())
                    line = std::string(hours->text()) + ", Bank $" + std::string(bank->text());
                // An unchanged line is left alone, so an open overlay does not have its text set
                // anew in every frame.
                if (auto* t = part->GetComponent<platform::Text>(); t && t->text() != line)
                    t->setText(line);
            }
        }
    }
};
}  // namespace

// `root` must be the direct parent of the overlays: the watch looks at its children for open
// screens and at their children for the tagged line, no deeper. Both texts are read by address in
// later frames, so they must live as long as the watch.
void keepStatusInSight(GameObject& root, const platform::Text& hours, const platform::Text& bank) {
    auto& watch = root.AddComponent<StatusInSight>();
    watch.hours = &hours;
    watch.bank = &bank;
}

// The frame needs a ScrollView with its content set, as scrollingText makes it; without one the
// watch does nothing and the marker stays hidden.
platform::Button& newEntriesMarker(GameObject& logFrame) {
    auto& watch = logFrame.AddComponent<NewEntriesWatch>();
    auto& marker = button(logFrame, logFrame.name + "NewEntries", "New entries",
                          platform::ButtonRole::Primary, [&logFrame, &watch] {
                              if (auto* sv = logFrame.GetComponent<platform::ScrollView>())
                                  sv->scrollBy(1e7f);  // the layout stops it at the newest line
                              // Hidden at once rather than at the watch's next update. The handler
                              // reads `marker` when pressed, which is why it may be made before
                              // the pointer is set below.
                              watch.marker->SetActive(false);
                          });
    GameObject& m = marker.gameObject();
    m.rect.anchorMin = m.rect.anchorMax = {0.5f, 0};
    m.rect.pivot = {0.5f, 0};
    m.rect.anchoredPosition = {0, grid};
    m.rect.sizeDelta = {200, 66};  // a finger's height on a small phone either way up
    m.SetActive(false);
    watch.marker = &m;
    return marker;
}

void revealWhen(GameObject& o, std::function<bool()> ready) {
    // The watcher sits on the parent: a hidden object gets no frame updates.
    o.SetActive(false);
    // `o` must already have a parent, and that parent must itself be shown for the asking to go
    // on.
    auto& watch = o.parent()->AddComponent<RevealWhen>();
    watch.target = &o;
    watch.ready = std::move(ready);
}

// Measures down from the parent's top edge although y grows upward, hence the minus sign: 24 from
// the top becomes an anchored y of -24. The anchors meet in one point, so the size is exactly w by
// h whatever the parent's size.
void placeTopLeft(GameObject& o, float x, float yFromTop, float w, float h) {
    o.rect.anchorMin = o.rect.anchorMax = {0, 1};
    o.rect.pivot = {0, 1};
    o.rect.anchoredPosition = {x, -yFromTop};
    o.rect.sizeDelta = {w, h};
}

void placeBottomLeft(GameObject& o, float x, float y, float w, float h) {
    o.rect.anchorMin = o.rect.anchorMax = {0, 0};
    o.rect.pivot = {0, 0};
    o.rect.anchoredPosition = {x, y};
    o.rect.sizeDelta = {w, h};
}

// Fills its parent to begin with; callers that want a card place or stretch it again afterwards.
GameObject& panel(GameObject& parent, const std::string& name, Color color, bool blocksInput) {
    GameObject& o = parent.CreateChild(name);
    o.stretch();
    o.AddComponent<platform::Panel>(color, blocksInput);
    return o;
}

platform::Text& label(GameObject& parent, const std::string& name, const std::string& text,
                      float size, Color color, platform::HAlign h, platform::VAlign v) {
    GameObject& o = parent.CreateChild(name);
    auto& t = o.AddComponent<platform::Text>(text, size);
    t.color = color;
    t.halign = h;
    t.valign = v;
    return t;
}

platform::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                         platform::ButtonRole role, std::function<void()> onClick) {
    GameObject& o = parent.CreateChild(name);
    // The last case takes in both Secondary and Tab. Ghost has a fully transparent fill but keeps
    // its panel, so it still takes input over its whole area.
    Color fill = role == platform::ButtonRole::Primary  ? palette::accent
                 : role == platform::ButtonRole::Danger ? palette::danger
                 : role == platform::ButtonRole::Ghost  ? 0x00000000
                                                        : palette::secondary;
    auto& p = o.AddComponent<platform::Panel>(fill, true);
    p.cornerRadius = 12;
    if (role == platform::ButtonRole::Secondary || role == platform::ButtonRole::Tab)
        p.borderColor = palette::line;
    auto& b = o.AddComponent<platform::Button>();
    b.role = role;
    // An empty function is not added, so a button can be made first and given its action later by
    // `wire`.
    if (onClick) b.AddListener(std::move(onClick));
    GameObject& c = o.CreateChild("Text");
    c.stretch(6, 2, 6, 2);
    auto& t = c.AddComponent<platform::Text>(caption, type::button);
    t.halign = platform::HAlign::Center;
    t.valign = platform::VAlign::Middle;
    t.bold = role == platform::ButtonRole::Primary || role == platform::ButtonRole::Danger;
    t.color = role == platform::ButtonRole::Primary || role == platform::ButtonRole::Danger
                  ? palette::onHeader
                  : palette::ink;
    return b;
}

platform::ProgressBar& bar(GameObject& parent, const std::string& name, Color fill) {
    GameObject& o = parent.CreateChild(name);
    auto& b = o.AddComponent<platform::ProgressBar>();
    b.fillColor = fill;
    b.trackColor = 0xFFFFFF33;
    b.outOf = kMeterTop;
    return b;
}

platform::InputField& field(GameObject& parent, const std::string& name,
                            const std::string& placeholder) {
    GameObject& o = parent.CreateChild(name);
    auto& p = o.AddComponent<platform::Panel>(palette::card, true);
    p.cornerRadius = 10;
    p.borderColor = palette::line;
    auto& f = o.AddComponent<platform::InputField>();
    f.placeholder = placeholder;
    f.characterLimit = 20;
    return f;
}

ScrollingText scrollingText(GameObject& parent, const std::string& frameName,
                            const std::string& contentName, const std::string& textName,
                            float size) {
    GameObject& frame = parent.CreateChild(frameName);
    auto& scroll = frame.AddComponent<platform::ScrollView>();
    GameObject& content = frame.CreateChild(contentName);
    content.rect.anchorMin = {0, 0};
    content.rect.anchorMax = {1, 1};
    // Pivoting on the top left keeps the first line where it is while the content's height follows
    // the text.
    content.rect.pivot = {0, 1};
    content.rect.sizeDelta = {0, 0};
    GameObject& textObject = content.CreateChild(textName);
    textObject.stretch();
    auto& text = textObject.AddComponent<platform::Text>("", size);
    // The text stretches to the content and the content takes its height from the text, so the
    // width comes from the frame and the height from the wrapped lines. The frame itself is left
    // for the caller to place.
    content.AddComponent<platform::FitToText>(&text);
    scroll.content = &content;
    return {&frame, &content, &text};
}

Overlay overlay(GameObject& parent, const std::string& name, const std::string& title) {
    GameObject& root = panel(parent, name, palette::dim, true);
    root.SetActive(false);
    // The line under the card, read after the screen's own texts: empty until a status is
    // kept in sight.
    auto& status =
        label(root, name + " Status", "", type::small, palette::onHeader, platform::HAlign::Center);
    // From 6 up to 34, which keeps the line inside the 40 units left free under the card.
    placeBottomLeft(status.gameObject(), 24, 6, 492, 28);
    // Anchored to both bottom corners, the line is as wide as its parent less 24 on either side:
    // 492 in a parent of 540, and more in a wider one. The heading is stretched the same way
    // within the card.
    status.gameObject().rect.anchorMax = {1, 0};
    status.gameObject().rect.sizeDelta = {-48, 28};
    status.gameObject().tag = kStatusTag;
    GameObject& card = panel(root, name + " Card", palette::card, true);
    card.stretch(20, 40, 20, 40);
    card.GetComponent<platform::Panel>()->cornerRadius = 18;
    auto& heading = label(card, name + " Title", "<b>" + title + "</b>", type::heading,
                          palette::ink, platform::HAlign::Center);
    placeTopLeft(heading.gameObject(), 24, 24, 452, 44);
    heading.gameObject().rect.anchorMax = {1, 1};
    heading.gameObject().rect.sizeDelta = {-48, 44};
    GameObject& body = card.CreateChild(name + " Body");
    // Clear of the Back button below, 24 + 66 + 12 = 102, and of the heading above, 24 + 44 + 16 =
    // 84.
    body.stretch(24, 102, 24, 84);  // 12 units above the Back button
    auto& back = button(card, name + " Back", "Back", platform::ButtonRole::Secondary,
                        [&root] { root.SetActive(false); });
    back.gameObject().tag = "Back";
    back.gameObject().rect.anchorMin = back.gameObject().rect.anchorMax = {0.5f, 0};
    back.gameObject().rect.pivot = {0.5f, 0};
    back.gameObject().rect.anchoredPosition = {0, 24};
    back.gameObject().rect.sizeDelta = {200, 66};  // a finger's size on a small phone
    return Overlay{&root, &body, &back, &heading};
}

namespace {
// An answer: the question goes, then what the answer does.
std::function<void()> answer(GameObject* question, std::function<void()> then) {
    return [question, then = std::move(then)] {
        // Hidden before the action runs, so an action that opens this same question again, or
        // another screen, is not undone by the hiding.
        question->SetActive(false);
        if (then) then();
    };
}

std::string nameOr(const std::string& given, const std::string& made) {
    return given.empty() ? made : given;
}

// The compact form: a card of fixed size in the middle of a dimming cover, with no status line and
// no separate Back button. It moves the callbacks out of `ask`, so the caller must not use them
// afterwards.
Question questionOnCard(GameObject& parent, const std::string& name, Ask& ask) {
    GameObject& cover = panel(parent, name, palette::dim, true);
    cover.SetActive(false);
    GameObject& card = panel(cover, name + " Card", palette::card, true);
    card.place({0.5f, 0.5f}, {0, 0}, {460, 420});
    card.GetComponent<platform::Panel>()->cornerRadius = 20;
    auto& header = label(card, name + "Header", ask.title, type::heading, palette::ink,
                         platform::HAlign::Center);
    header.bold = true;
    placeTopLeft(header.gameObject(), 24, 20, 412, 44);
    auto& text = label(card, nameOr(ask.textName, name + "Text"), "", type::body, palette::ink,
                       platform::HAlign::Center, platform::VAlign::Top);
    placeTopLeft(text.gameObject(), 24, 76, 412, 90);
    auto& yes = button(card, nameOr(ask.yesName, name + "Yes"), ask.yesCaption, ask.yesRole,
                       answer(&cover, std::move(ask.onYes)));
    // The buttons fill the card's width, 24 + 200 + 12 + 200 + 24 = 460, and end 24 above its
    // bottom, 330 + 66 + 24 = 420.
    placeTopLeft(yes.gameObject(), 24, 330, 200, 66);
    auto& no = button(card, nameOr(ask.noName, name + "No"), ask.noCaption,
                      platform::ButtonRole::Secondary, answer(&cover, std::move(ask.onNo)));
    no.gameObject().tag = "Back";
    placeTopLeft(no.gameObject(), 236, 330, 200, 66);
    // To callers that treat it as an overlay, the card is the body and No is the way back.
    return Question{Overlay{&cover, &card, &no, &header}, &text, &yes, &no, &header};
}
}  // namespace

Question question(GameObject& parent, const std::string& name, Ask ask) {
    if (ask.onCard) return questionOnCard(parent, name, ask);
    Overlay o = overlay(parent, name, ask.title);
    if (!ask.keepsStatusInSight)
        if (GameObject* status = o.root->FindIncludingInactive(name + " Status"))
            status->tag.clear();
    auto& text = label(*o.body, nameOr(ask.textName, name + "Text"), "", type::body, palette::ink,
                       platform::HAlign::Center, platform::VAlign::Top);
    placeTopLeft(text.gameObject(), 0, 8, 452, 120);
    auto& yes = button(*o.body, nameOr(ask.yesName, name + "Yes"), ask.yesCaption, ask.yesRole,
                       answer(o.root, std::move(ask.onYes)));
    placeTopLeft(yes.gameObject(), 0, 150, 452, 66);
    platform::Button* no = o.back;
    // With an action of its own, No becomes a separate button, and Back remains as a way out that
    // runs neither answer. Without one, No would do no more than close the question, which Back
    // already does, so Back takes its caption.
    if (ask.onNo) {
        no = &button(*o.body, nameOr(ask.noName, name + "No"), ask.noCaption,
                     platform::ButtonRole::Secondary, answer(o.root, std::move(ask.onNo)));
        placeTopLeft(no->gameObject(), 0, 228, 452, 66);
    } else {
        o.back->caption()->setText(ask.noCaption);
    }
    return Question{o, &text, &yes, no, o.title};
}

Question question(GameObject& parent, const std::string& name, const std::string& title,
                  const std::string& yesCaption, const std::string& noCaption,
                  std::function<void()> onYes) {
    // No action for No is set here, so on an overlay the Back button serves as the No.
    Ask ask;
    ask.title = title;
    ask.yesCaption = yesCaption;
    ask.noCaption = noCaption;
    ask.onYes = std::move(onYes);
    return question(parent, name, std::move(ask));
}

// Builds the question once and returns what the New life button should do; the parent's screen
// must outlive that function, which keeps pointers into it.
std::function<void()> askBeforeNewLife(GameObject& parent,
                                       std::function<std::optional<int>()> savedDay,
                                       std::function<void()> goOn) {
    // `goOn` is copied here and moved only afterwards into the returned function, because both
    // ways need it: Yes runs the copy, and a press with no saved life runs the other.
    Question q =
        question(parent, "newLifeQuestion", "A new life", "Yes, start anew", "No, keep it", goOn);
    // Replaces the name "newLifeQuestionYes" that the builder gave it, so a search by name must
    // use the new one.
    q.yes->gameObject().name = "confirmNewLife";
    return [q, savedDay = std::move(savedDay), goOn = std::move(goOn)] {
        // Asked anew at each press, so the day in the text is that of the life saved now and not
        // of the one saved when the screen was built.
        std::optional<int> day = savedDay();
        if (!day) {
            goOn();
            return;
        }
        q.text->setText("Start a new life? Your saved life, day " + std::to_string(*day) +
                        ", will be replaced.");
        q.overlay.root->SetActive(true);
    };
}

}  // namespace ui
