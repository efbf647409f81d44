#include "platform/text/TextFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/RichText.h"
#include "platform/text/UiQuery.h"

namespace platform {

namespace {

constexpr float kRowSlack = 8;     // tops closer than this stand on one row
constexpr float kLabelGap = 12;    // a label this close above a field or button names it
constexpr float kLabelAlign = 12;  // ... when their left edges line up this well

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) {
        size_t b = l.find_first_not_of(" \t\r");
        if (b == std::string::npos) continue;
        size_t e = l.find_last_not_of(" \t\r");
        out.push_back(l.substr(b, e - b + 1));
    }
    return out;
}

// The part of an object a player sees: a text inside a scroll view counts where its frame is.
Rect seen(const GameObject& o) {
    return o.rect.world.intersect(o.rect.clip);
}

GameObject* scrollViewOf(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<ScrollView>()) return p;
    return nullptr;
}

// Reading order: top to bottom, then left to right. Inside a scroll view, entries follow
// each other where the view stands, whether scrolled into sight or not.
struct Place {
    float groupTop;
    float top;
    float x;
};
Place placeOf(const GameObject& o) {
    if (GameObject* sv = scrollViewOf(o))
        return {seen(*sv).top(), o.rect.world.top(), o.rect.world.x};
    Rect r = seen(o);
    return {r.top(), r.top(), r.x};
}
bool readsBefore(const Place& a, const Place& b) {
    if (std::abs(a.groupTop - b.groupTop) > 4) return a.groupTop > b.groupTop;
    if (std::abs(a.top - b.top) > 4) return a.top > b.top;
    return a.x < b.x;
}

std::string keyOf(const GameObject& o) {
    std::string k;
    for (const GameObject* p = &o; p; p = p->parent()) k = p->name + "/" + k;
    return k;
}

std::string lowerFirst(std::string s) {
    if (s.size() > 1 && std::isupper(static_cast<unsigned char>(s[0])) &&
        std::islower(static_cast<unsigned char>(s[1])))
        s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

std::string gauge(const ProgressBar& bar) {
    float share = std::clamp(bar.currentPercent, 0.0f, 100.0f);
    int filled = static_cast<int>(share / 10 + 0.5f);
    return "[" + std::string(filled, '#') + std::string(10 - filled, '-') + "] " +
           std::to_string(static_cast<int>(std::lround(bar.currentPercent)));
}

std::string barReading(const ProgressBar& bar) {
    return std::to_string(static_cast<int>(std::lround(bar.currentPercent))) + " of " +
           std::to_string(static_cast<int>(std::lround(bar.outOf)));
}

// What a list entry shows besides its caption (a second line, a meter), as one reading:
// "Female   Age:20, 45 of 100". Empty for a plain button.
std::string entryDetails(const GameObject& button, const Text* caption) {
    std::string out, meters;
    auto add = [](std::string& to, const std::string& piece) {
        if (piece.empty()) return;
        to += (to.empty() ? "" : ", ") + piece;
    };
    std::vector<const GameObject*> stack;
    for (auto it = button.children().rbegin(); it != button.children().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (auto* t = o->GetComponent<Text>(); t && t != caption) add(out, plainText(t->text()));
        if (auto* bar = o->GetComponent<ProgressBar>()) add(meters, barReading(*bar));
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    add(out, meters);  // the words first, then the meters
    return out;
}

}  // namespace

TextFrontEnd::TextFrontEnd(Engine& engine, ScriptHooks& hooks, std::istream& in, std::ostream& out,
                           TextOptions options)
    : engine_(engine), hooks_(hooks), in_(in), out_(out), options_(options) {}

void TextFrontEnd::settle() {
    // Let timed steps and animations play out, virtually: nothing here waits on a person.
    double spent = 0;
    engine_.frame(0);
    while (engine_.busy() && spent < 30 && !engine_.quitRequested()) {
        engine_.frame(ScriptDriver::kFrame);
        spent += ScriptDriver::kFrame;
    }
    // Per-frame rules see what the last timed step did, as the next frame on screen would.
    if (!engine_.quitRequested()) engine_.frame(0);
}

std::vector<TextFrontEnd::Line> TextFrontEnd::screen() {
    engine_.layout();
    std::vector<Line> out;
    const std::string scene = engine_.sceneName() + ":";

    // What can be pressed, in the order the screen was built (the day button stays 2).
    std::vector<GameObject*> choices;
    for (GameObject* o : activeClickables(engine_))
        if (reachable(engine_, *o)) choices.push_back(o);

    // What can be read. A one-line label just above a field or button, left edges aligned,
    // names it and is read on its line ("First name: Ana").
    std::vector<GameObject*> readables = visibleReadables(engine_);
    std::map<const GameObject*, std::string> labelOf;
    std::vector<const GameObject*> usedAsLabel;
    for (GameObject* c : choices) {
        if (scrollViewOf(*c)) continue;  // a list's entries read their own texts
        const Rect& cr = c->rect.world;
        for (GameObject* r : readables) {
            Text* t = r->GetComponent<Text>();
            if (!t || scrollViewOf(*r)) continue;
            auto ls = lines(StripRichText(t->text()));
            const Rect& rr = r->rect.world;
            float gap = rr.y - cr.top();
            if (ls.size() == 1 && gap >= -2 && gap <= kLabelGap &&
                std::abs(rr.x - cr.x) <= kLabelAlign) {
                labelOf[c] = ls.front();
                usedAsLabel.push_back(r);
            }
        }
    }
    // Tab-like buttons on one row share the label of the first ("Gender: female").
    for (GameObject* c : choices) {
        auto* b = c->GetComponent<Button>();
        if (!b || b->role != ButtonRole::Tab || labelOf.count(c)) continue;
        for (GameObject* other : choices) {
            auto* ob = other->GetComponent<Button>();
            if (other != c && ob && ob->role == ButtonRole::Tab && labelOf.count(other) &&
                std::abs(other->rect.world.top() - c->rect.world.top()) <= kRowSlack)
                labelOf[c] = labelOf[other];
        }
    }

    std::vector<GameObject*> ordered;
    for (GameObject* r : readables)
        if (std::find(usedAsLabel.begin(), usedAsLabel.end(), r) == usedAsLabel.end())
            ordered.push_back(r);
    std::stable_sort(ordered.begin(), ordered.end(), [](GameObject* a, GameObject* b) {
        return readsBefore(placeOf(*a), placeOf(*b));
    });

    // Things side by side share a line: "Day:1, Monday, Age:23"; a label and the bar beside
    // it read "Health 59 of 99"; a text of many lines has lines of its own.
    std::string row, rowKey;
    float rowTop = 0;
    bool rowEndsWithLabel = false;
    auto flush = [&] {
        if (!row.empty()) out.push_back({rowKey, row});
        row.clear();
        rowKey.clear();
    };
    auto add = [&](const GameObject& o, const std::string& piece, bool glue) {
        float top = seen(o).top();
        if (!row.empty() && std::abs(top - rowTop) > kRowSlack) flush();
        if (row.empty()) {
            rowTop = top;
            rowKey = scene + keyOf(o);
            row = piece;
        } else {
            // "Bank $" and "4290" are one reading: "Bank $4290".
            char last = row.back();
            bool tight = last == '$' || last == '#' || last == '(';
            row += (tight ? "" : glue ? " " : ", ") + piece;
        }
    };
    for (GameObject* o : ordered) {
        if (auto* bar = o->GetComponent<ProgressBar>()) {
            std::string value = options_.bars ? gauge(*bar) : barReading(*bar);
            add(*o, value, rowEndsWithLabel);
            rowEndsWithLabel = false;
            continue;
        }
        auto ls = lines(StripRichText(o->GetComponent<Text>()->text()));
        if (ls.empty()) continue;
        if (ls.size() == 1 && !scrollViewOf(*o)) {
            add(*o, ls.front(), false);
            rowEndsWithLabel = true;
            continue;
        }
        flush();
        rowEndsWithLabel = false;
        const std::string key = scene + keyOf(*o) + "#";
        size_t from = 0;
        if (scrollViewOf(*o) && ls.size() > static_cast<size_t>(kMaxLogLines)) {
            from = ls.size() - kMaxLogLines;
            out.push_back(
                {key + "hidden", "(earlier lines hidden; type \"log\" to read them all)"});
        }
        for (size_t i = from; i < ls.size(); ++i) out.push_back({key + std::to_string(i), ls[i]});
    }
    flush();

    numbered_.clear();
    fieldNames_.clear();
    for (GameObject* o : choices) {
        numbered_.push_back(o);
        const std::string n = "[" + std::to_string(numbered_.size()) + "] ";
        std::string text;
        if (auto* b = o->GetComponent<Button>()) {
            Text* c = b->caption();
            std::string caption = c ? plainText(c->text()) : "";
            if (caption.empty()) caption = b->description.empty() ? o->name : b->description;
            auto label = labelOf.find(o);
            text = label == labelOf.end() ? caption : label->second + ": " + lowerFirst(caption);
            fieldNames_[o] = text;  // what the player may type to press it
            if (std::string more = entryDetails(*o, c); !more.empty()) text += " (" + more + ")";
            if (!b->interactable)
                text += b->role == ButtonRole::Tab ? " (chosen)" : " (not yet possible)";
        } else if (auto* f = o->GetComponent<InputField>()) {
            auto label = labelOf.find(o);
            std::string name = label != labelOf.end()   ? label->second
                               : f->placeholder.empty() ? o->name
                                                        : f->placeholder;
            fieldNames_[o] = name;
            text = name + ": " + (f->text().empty() ? "(empty)" : f->text());
            text += f->interactable
                        ? "   (type " + std::to_string(numbered_.size()) + " and the text)"
                        : " (not yet possible)";
        }
        out.push_back({"", n + text, true});
    }
    return out;
}

void TextFrontEnd::print(const std::vector<Line>& lines, bool whole, bool prompt) {
    std::vector<std::string> choices;
    for (const Line& l : lines)
        if (l.choice) choices.push_back(l.text);
    bool any = false;
    if (whole) out_ << "\n----------------------------------------\n";
    for (const Line& l : lines) {
        if (l.choice) continue;
        auto it = heard_.find(l.key);
        if (whole || it == heard_.end() || it->second != l.text) {
            out_ << "  " << l.text << "\n";
            any = true;
        }
    }
    // Numbers do not move, so on the same screen only the choices that changed are read.
    if (prompt) {
        bool same = !whole && choices.size() == heardChoices_.size();
        for (size_t i = 0; i < choices.size(); ++i) {
            if (same && choices[i] == heardChoices_[i]) continue;
            out_ << choices[i] << "\n";
            any = true;
        }
    }
    if (!any && prompt) out_ << "(nothing changed; an empty line reads the whole screen)\n";
    // What was heard stays remembered while a pop-up is up, so closing it does not read the
    // unchanged screen under it again; a whole screen starts the memory afresh.
    if (whole) heard_.clear();
    for (const Line& l : lines)
        if (!l.choice) heard_[l.key] = l.text;
    heardChoices_ = choices;
    if (prompt) out_ << "> " << std::flush;
}

bool TextFrontEnd::pressNumbered(GameObject& o) {
    // An entry of a list that is scrolled out of sight is brought into it first.
    scrollIntoView(engine_, o);
    GameObject* hit = nullptr;
    switch (engine_.clickAt(o.rect.world.center(), &o, &hit)) {
        case Engine::ClickResult::Clicked:
            return true;
        case Engine::ClickResult::NotInteractable:
            out_ << "That is not possible right now.\n";
            return false;
        case Engine::ClickResult::Covered:
        case Engine::ClickResult::Missed:
            out_ << "That is behind " << (hit ? hit->name : "something else") << ".\n";
            return false;
    }
    return false;
}

TextFrontEnd::Next TextFrontEnd::handle(const std::string& raw) {
    std::string line = plainText(raw);
    if (line.empty() || line == "look") return Next::Whole;
    if (line == "help") {
        out_ << "Type a number to press that button, a number and text to fill a field, a caption, "
                "\"log\" for the whole life log, \"look\" (or an empty line) for the whole "
                "screen, or \"exit\" to save and leave.\n";
        return Next::Nothing;
    }
    if (line == "log") {
        out_ << StripRichText(hooks_.logText());
        return Next::Nothing;
    }
    if (line == "exit") return Next::Quit;
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > 0 && digits <= 4 && (digits == line.size() || line[digits] == ' ')) {
        size_t n = std::stoul(line.substr(0, digits));
        if (n == 0 || n > numbered_.size()) {
            out_ << "There is no choice " << n << " on this screen.\n";
            return Next::Nothing;
        }
        GameObject* o = numbered_[n - 1];
        if (auto* f = o->GetComponent<InputField>()) {
            if (!f->interactable) {
                out_ << "That is not possible right now.\n";
                return Next::Nothing;
            }
            // The text as typed, markup and all, as at the prompt: only the command is read
            // as plain text.
            std::string text = digits < line.size() ? line.substr(digits + 1) : "";
            const size_t from = raw.find_first_not_of(" \n\t");
            if (!text.empty() && from != std::string::npos &&
                raw.compare(from, digits, line, 0, digits) == 0 && raw.size() > from + digits + 1 &&
                raw[from + digits] == ' ') {
                text = raw.substr(from + digits + 1);
                text.erase(text.find_last_not_of(" \n\t\r") + 1);
            }
            if (text.empty()) {
                out_ << "Text for " << fieldNames_[o] << ": " << std::flush;
                if (!std::getline(in_, text)) return Next::Quit;
            }
            f->setTextAsTyped(text);
            return Next::Changes;
        }
        return pressNumbered(*o) ? Next::Changes : Next::Nothing;
    }
    // A button's reading as the list shows it ("Gender: female") presses it too.
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (GameObject* o : numbered_)
        if (o->GetComponent<Button>() && same(fieldNames_[o], line))
            return pressNumbered(*o) ? Next::Changes : Next::Nothing;
    PressResult r = press(engine_, line);
    if (r.outcome == PressOutcome::NotFound)
        out_ << "Nothing called \"" << line << "\" here. Type help.\n";
    else if (r.outcome == PressOutcome::NotInteractable)
        out_ << "\"" << line << "\" cannot be used right now.\n";
    else if (r.outcome == PressOutcome::Covered)
        out_ << "\"" << line << "\" is behind something else.\n";
    return r.outcome == PressOutcome::Pressed ? Next::Changes : Next::Nothing;
}

int TextFrontEnd::run() {
    std::string line;
    Next next = Next::Whole;
    while (!engine_.quitRequested()) {
        settle();
        if (engine_.quitRequested()) {
            print(screen(), false, false);  // the farewell stays readable
            break;
        }
        if (next == Next::Nothing)
            out_ << "> " << std::flush;
        else
            print(screen(), next == Next::Whole || engine_.sceneName() != heardScene_, true);
        heardScene_ = engine_.sceneName();
        if (!std::getline(in_, line) || (next = handle(line)) == Next::Quit) {
            out_ << "\n";
            if (engine_.onApplicationQuit) engine_.onApplicationQuit();
            return 0;
        }
    }
    out_ << "\n";
    return 0;
}

}  // namespace platform
