#include "platform/text/TextFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "platform/Breaks.h"
#include "platform/RichText.h"
#include "platform/Utf8.h"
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

// The scroll view whose content holds `o` (a button laid over the view, not in its content,
// is not an entry of it). A card's body that scrolls as a whole on a low screen is part of
// its card, not a list.
GameObject* scrollViewOf(const GameObject& o) {
    const GameObject* inside = &o;
    for (GameObject* p = o.parent(); p; inside = p, p = p->parent())
        if (auto* sv = p->GetComponent<ScrollView>();
            sv && sv->content == inside && !sv->contentFitsChildren)
            return p;
    return nullptr;
}

// The block read as one that holds `o` (see kReadsAsOneTag), if any.
const GameObject* blockOf(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->tag == kReadsAsOneTag) return p;
    return nullptr;
}

// Reading order: top to bottom, then left to right. Inside a scroll view, entries follow
// each other where the view stands, whether scrolled into sight or not; so do the parts of a
// block read as one.
struct Place {
    float groupTop;
    float top;
    float x;
};
Place placeOf(const GameObject& o) {
    if (GameObject* sv = scrollViewOf(o))
        return {seen(*sv).top(), o.rect.world.top(), o.rect.world.x};
    Rect r = seen(o);
    if (const GameObject* block = blockOf(o)) return {seen(*block).top(), r.top(), r.x};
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

std::string barReading(const ProgressBar& bar) {
    return std::to_string(static_cast<int>(std::lround(bar.currentPercent))) + " of " +
           std::to_string(static_cast<int>(std::lround(bar.outOf)));
}

// A gauge filled as the window fills the bar, with the same reading beside it.
std::string gauge(const ProgressBar& bar) {
    float share = std::clamp(bar.currentPercent, 0.0f, 100.0f);
    int filled = static_cast<int>(share / 10 + 0.5f);
    return "[" + std::string(filled, '#') + std::string(10 - filled, '-') + "] " + barReading(bar);
}

// What a meter without a label beside it measures: an asset's condition, else how close a
// person is ("Relationship 73 of 99").
std::string meterName(const GameObject& o) {
    std::string n = o.name;
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n.find("condition") != std::string::npos ? "Condition" : "Relationship";
}

// Money reads as money: a price shown as "$:24" is "$24".
std::string asRead(std::string s) {
    for (size_t at; (at = s.find("$:")) != std::string::npos;) s.erase(at + 1, 1);
    return s;
}

// What a list entry shows besides its caption (a second line, a meter), as one reading:
// "Female   Age:20, Relationship 45 of 100". Empty for a plain button.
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
        if (auto* t = o->GetComponent<Text>(); t && t != caption)
            add(out, asRead(plainText(t->text())));
        if (auto* bar = o->GetComponent<ProgressBar>())
            add(meters, meterName(*o) + " " + barReading(*bar));
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    add(out, meters);  // the words first, then the meters
    return out;
}

bool isClickable(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<InputField>();
}

// The pop-up, activity screen or panel an object stands on: the nearest input-catching
// panel around it. Null on the screen's own ground (the status, the log).
const GameObject* layerOf(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        auto* panel = p->GetComponent<Panel>();
        if (panel && panel->raycastTarget && !isClickable(*p)) return p;
    }
    return nullptr;
}

template <class F>
void walkAll(GameObject& o, bool activeAbove, F&& visit) {
    if (o.destroyed()) return;
    visit(o, activeAbove);
    for (auto& c : o.children()) walkAll(*c, activeAbove && o.activeSelf(), visit);
}

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A caption as it is said: arrows and geometric shapes drawn beside its words ("◀ Earlier
// day") are for eyes; a screen reader would spell them out.
std::string withoutGlyphs(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8::sequenceAt(s, i);
        if (n == 3) {
            const unsigned cp = ((static_cast<unsigned char>(s[i]) & 0x0Fu) << 12) |
                                ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            if ((cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x25A0 && cp <= 0x25FF)) {
                i += 3;
                continue;
            }
        }
        const size_t len = n ? n : 1;
        out.append(s, i, len);
        i += len;
    }
    // The blanks the glyph stood between.
    std::string tidy;
    for (char c : out)
        if (c != ' ' || (!tidy.empty() && tidy.back() != ' ')) tidy += c;
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy.empty() ? s : tidy;
}

// A figure that moved, said as the change: "Health 60 of 99" then "Health 62 of 99" reads
// "Health +2, now 62"; "Hours left:11, Bank $293" then "Hours left:10, Bank $280" reads
// "Hours left −1, now 10; Bank −$13, now $280". Empty when more than the numbers
// changed (another weekday, another name) or a number has no name before it.
std::string asChange(const std::string& before, const std::string& now) {
    struct Piece {
        std::string words, number;
    };
    auto split = [](const std::string& s) {
        std::vector<Piece> out(1);
        for (size_t i = 0; i < s.size();) {
            if (std::isdigit(static_cast<unsigned char>(s[i]))) {
                size_t e = i;
                while (e < s.size() && (std::isdigit(static_cast<unsigned char>(s[e])) ||
                                        ((s[e] == ',' || s[e] == '.') && e + 1 < s.size() &&
                                         std::isdigit(static_cast<unsigned char>(s[e + 1])))))
                    ++e;
                out.back().number = s.substr(i, e - i);
                out.push_back({});
                i = e;
            } else {
                out.back().words += s[i++];
            }
        }
        return out;
    };
    const auto a = split(before), b = split(now);
    if (a.size() != b.size()) return "";
    std::string said;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].words != b[i].words) return "";
        if (a[i].number == b[i].number) continue;
        if (a[i].number.find('.') != std::string::npos ||
            b[i].number.find('.') != std::string::npos || a[i].number.size() > 15 ||
            b[i].number.size() > 15)
            return "";
        // Only a figure: a meter's reading ("59 of 99"), or a number after its name's colon or
        // dollar ("Hours left:11", "Bank $293"); "Week 2" is a new line, not "Week +1".
        const std::string& words = b[i].words;
        const bool named = !words.empty() && (words.back() == ':' || words.back() == '$');
        const bool meter = i + 1 < b.size() && b[i + 1].words.rfind(" of ", 0) == 0;
        if (!named && !meter) return "";
        auto value = [](std::string n) {
            n.erase(std::remove(n.begin(), n.end(), ','), n.end());
            return std::stoll(n);
        };
        std::string name = b[i].words;
        const bool money = !name.empty() && name.back() == '$';
        if (money) name.pop_back();
        const size_t from = name.find_first_not_of(" ,;:(");
        if (from == std::string::npos) return "";
        name = name.substr(from);
        name.erase(name.find_last_not_of(" :") + 1);
        if (name == "of" || name.find_first_of("0123456789") != std::string::npos) return "";
        const long long delta = value(b[i].number) - value(a[i].number);
        const std::string unit = money ? "$" : "";
        said += (said.empty() ? "" : "; ") + name + " " + (delta < 0 ? "\u2212" : "+") + unit +
                std::to_string(delta < 0 ? -delta : delta) + ", now " + unit + b[i].number;
    }
    return said;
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

    // Everything that is shown or only covered: what leaves the screen is forgotten, so it is
    // read again when it comes back. Hidden buttons under a shown parent keep their numbers.
    alive_.clear();
    std::vector<const GameObject*> hiddenChoices;
    if (engine_.root())
        walkAll(*engine_.root(), true, [&](GameObject& o, bool activeAbove) {
            if (activeAbove && o.activeSelf()) alive_.insert(scene + keyOf(o));
            if (activeAbove && !o.activeSelf() && isClickable(o)) hiddenChoices.push_back(&o);
        });

    // What can be pressed, in the order the screen was built (the day button stays 2).
    // A button laid over a scroll view (the log's "New entries") is for eyes only: here every
    // new line is read anyway.
    auto overAView = [](const GameObject& o) {
        return o.parent() && o.parent()->GetComponent<ScrollView>() && !scrollViewOf(o);
    };
    std::vector<GameObject*> choices;
    for (GameObject* o : activeClickables(engine_))
        if (!overAView(*o) && reachable(engine_, *o)) choices.push_back(o);

    // What can be read. A one-line label just above a field or a row of tab-like buttons,
    // left edges aligned, names it and is read on its line ("First name: Ana"). Above any
    // other button it is a hint, read as text: a button reads its own caption.
    std::vector<GameObject*> readables = visibleReadables(engine_);
    // What the game tells as news (a milestone's toast) is said once, from news().
    readables.erase(std::remove_if(readables.begin(), readables.end(),
                                   [this](GameObject* r) {
                                       for (GameObject* p = r; p; p = p->parent())
                                           if (hooks_.showsNews(*p)) return true;
                                       return false;
                                   }),
                    readables.end());
    std::map<const GameObject*, std::string> labelOf;
    std::vector<const GameObject*> usedAsLabel;
    for (GameObject* c : choices) {
        if (scrollViewOf(*c)) continue;  // a list's entries read their own texts
        auto* b = c->GetComponent<Button>();
        if (b && b->role != ButtonRole::Tab) continue;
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

    // Two objects of one name tell apart by how many came before.
    std::map<std::string, int> seenKeys;
    auto uniqueKey = [&seenKeys](const std::string& k) {
        int n = seenKeys[k]++;
        return n == 0 ? k : k + "~" + std::to_string(n);
    };

    // Things side by side share a line: "Day:1, Monday, Age:23"; a label and the bar beside
    // it read "Health 59 of 99"; a text of many lines has lines of its own.
    std::string row, rowKey, rowOwner;
    Part rowPart = Part::Figure;
    float rowTop = 0;
    bool rowEndsWithLabel = false;
    int rowPieces = 0;
    bool rowTagged = false;
    auto flush = [&] {
        if (!row.empty()) {
            out.push_back({uniqueKey(rowKey), row, false, rowPart, false, rowOwner});
            out.back().figures = rowPieces > 1 || rowTagged;
        }
        row.clear();
        rowPieces = 0;
        rowTagged = false;
        rowKey.clear();
    };
    auto add = [&](const GameObject& o, const std::string& piece, bool glue) {
        float top = seen(o).top();
        if (!row.empty() && std::abs(top - rowTop) > kRowSlack) flush();
        ++rowPieces;
        rowTagged = rowTagged || o.tag == kFiguresTag;
        if (row.empty()) {
            rowTop = top;
            rowKey = scene + keyOf(o);
            rowOwner = rowKey;
            rowPart = layerOf(o) ? Part::OnTop : Part::Figure;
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
            // A meter with no label beside it says what it measures.
            bool named =
                rowEndsWithLabel && !row.empty() && std::abs(seen(*o).top() - rowTop) <= kRowSlack;
            if (!named) value = meterName(*o) + " " + value;
            add(*o, value, named);
            rowEndsWithLabel = false;
            continue;
        }
        // What the window draws rather than writes reads in words (the chart's legend).
        std::string shown;
        if (!hooks_.spokenText(*o, options_.bars, shown))
            shown = StripRichText(o->GetComponent<Text>()->text());
        auto ls = lines(asRead(shown));
        if (ls.empty()) continue;
        if (ls.size() == 1 && !scrollViewOf(*o)) {
            add(*o, ls.front(), false);
            rowEndsWithLabel = true;
            continue;
        }
        flush();
        rowEndsWithLabel = false;
        const std::string owner = scene + keyOf(*o);
        const std::string key = uniqueKey(owner) + "#";
        const bool inList = scrollViewOf(*o) != nullptr;
        const Part part = inList ? Part::Log : layerOf(*o) ? Part::OnTop : Part::Figure;
        size_t from = 0;
        if (inList && ls.size() > static_cast<size_t>(kMaxLogLines)) {
            from = ls.size() - kMaxLogLines;
            // The older lines stay in the reading, to be read when they are new (a burst of
            // many lines after one input), never on a whole screen.
            for (size_t i = 0; i < from; ++i)
                out.push_back(
                    {key + std::to_string(i), ls[i], false, Part::OlderLog, false, owner});
            out.push_back({key + "hidden", "(earlier lines hidden; type \"log\" to read them all)",
                           false, Part::Log, false, owner});
        }
        for (size_t i = from; i < ls.size(); ++i)
            out.push_back({key + std::to_string(i), ls[i], false, part, false, owner});
    }
    flush();

    // A figure drawn under its name ("Appearance" over "34") reads with it: "Appearance 34".
    auto isFigure = [](const std::string& t) {
        size_t b = t[0] == '$' ? 1 : 0;
        return t.size() > b && t.find_first_not_of("0123456789,.", b) == std::string::npos &&
               std::isdigit(static_cast<unsigned char>(t[b]));
    };
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        Line& name = out[i];
        const Line& value = out[i + 1];
        if (name.part == Part::Log || name.part == Part::OlderLog || value.part != name.part ||
            name.text.find_first_of("0123456789:,") != std::string::npos || name.text.size() > 24 ||
            !isFigure(value.text))
            continue;
        name.text += " " + value.text;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }

    // The screen the choices stand on: the pop-up or activity screen of the first of them.
    screenId_ = scene;
    for (GameObject* o : choices)
        if (!scrollViewOf(*o)) {
            if (const GameObject* l = layerOf(*o)) screenId_ = scene + keyOf(*l);
            break;
        }

    // Numbers: the order the screen was built in, a button hidden for now included (it keeps
    // its number and says it is not possible now), so a screen's numbers do not move with
    // the state. Two buttons built at one place (Single, or the partner's name) take turns
    // at one number.
    const GameObject* screenLayer = nullptr;
    for (GameObject* o : choices)
        if (!scrollViewOf(*o)) {
            screenLayer = layerOf(*o);
            break;
        }
    // What the game says of the screen that the window shows by itself, after its texts.
    for (const GameObject* p = screenLayer; p; p = p->parent())
        if (std::string note = hooks_.spokenNote(*p); !note.empty()) {
            out.push_back({screenId_ + "#note", note, false, Part::OnTop, false, screenId_});
            break;
        }
    auto samePlace = [](const GameObject& a, const GameObject& b) {
        const RectTransform &x = a.rect, &y = b.rect;
        return a.parent() == b.parent() && x.anchorMin == y.anchorMin &&
               x.anchorMax == y.anchorMax && x.anchoredPosition == y.anchoredPosition &&
               x.sizeDelta == y.sizeDelta;
    };
    struct Slot {
        std::string key;
        GameObject* object;  // null: hidden now
        const GameObject* hidden = nullptr;
    };
    std::vector<Slot> slots;
    std::map<std::string, int> seenChoice;
    auto keyFor = [&](const GameObject& o) {
        std::string k = scene + keyOf(o);
        int n = seenChoice[k]++;
        return n > 0 ? k + "~" + std::to_string(n) : k;
    };
    std::vector<const GameObject*> hiddenHere;
    for (const GameObject* o : hiddenChoices)
        if (o->GetComponent<Button>() && !scrollViewOf(*o) && !overAView(*o) &&
            layerOf(*o) == screenLayer)
            hiddenHere.push_back(o);
    if (engine_.root())
        walkAll(*engine_.root(), true, [&](GameObject& o, bool activeAbove) {
            if (!activeAbove || !isClickable(o)) return;
            if (std::find(choices.begin(), choices.end(), &o) != choices.end())
                slots.push_back({keyFor(o), &o});
            else if (std::find(hiddenHere.begin(), hiddenHere.end(), &o) != hiddenHere.end())
                slots.push_back({keyFor(o), nullptr, &o});
        });
    // A hidden button where a shown one stands gives way to it.
    for (size_t i = slots.size(); i-- > 0;) {
        if (!slots[i].hidden) continue;
        bool taken = false;
        for (size_t j = 0; j < slots.size() && !taken; ++j) {
            const GameObject* other = slots[j].object ? slots[j].object : slots[j].hidden;
            taken = j != i && samePlace(*slots[i].hidden, *other) && (slots[j].object || j < i);
        }
        if (taken) slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // A list's entries come after the screen's own buttons, so Back keeps its number however
    // long the list grows.
    std::stable_partition(slots.begin(), slots.end(),
                          [](const Slot& s) { return !s.object || !scrollViewOf(*s.object); });

    numbered_.clear();
    fieldNames_.clear();
    int entryIndex = 0;
    for (const Slot& slot : slots) {
        GameObject* o = slot.object;
        numbered_.push_back(o);
        const std::string n = "[" + std::to_string(numbered_.size()) + "] ";
        const bool entry = o && scrollViewOf(*o);
        // A list's entries are told apart by their place in it.
        std::string key = entry ? screenId_ + "#entry" + std::to_string(entryIndex++) : slot.key;
        std::string text;
        if (!o) {
            // What a hidden button last said, when it says anything while hidden.
            auto* b = slot.hidden->GetComponent<Button>();
            Text* c = b->caption();
            std::string caption = c ? withoutGlyphs(plainText(c->text())) : "";
            if (caption.empty()) caption = b->description;
            text = caption.empty() ? "(not possible now)" : caption + " (not possible now)";
        } else if (auto* b = o->GetComponent<Button>()) {
            Text* c = b->caption();
            std::string caption = c ? withoutGlyphs(plainText(c->text())) : "";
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
            text =
                name + ": " + (f->text().empty() ? std::string("(empty)") : std::string(f->text()));
            text += f->interactable
                        ? "   (type " + std::to_string(numbered_.size()) + " and the text)"
                        : " (not yet possible)";
        }
        out.push_back({key, n + text, true, Part::Figure, entry, slot.key});
    }
    return out;
}

void TextFrontEnd::print(const std::vector<Line>& lines, bool whole, bool prompt) {
    bool any = false;
    std::string result;  // what this print says besides the choices, for `again`
    // What left the screen is forgotten: a pop-up, a question or an activity screen shown
    // again reads whole, even with the same words. What is only covered stays heard, so
    // closing a pop-up does not read the unchanged screen under it again, and a whole
    // reading (`look`) forgets nothing: the main screen under an activity stays heard.
    for (auto it = heard_.begin(); it != heard_.end();)
        it = alive_.count(it->second.owner) ? std::next(it) : heard_.erase(it);
    auto unheard = [this](const Line& l) {
        auto it = heard_.find(l.key);
        return it == heard_.end() || it->second.text != l.text;
    };
    auto sayText = [&](const std::string& text) {
        out_ << "  " << text << "\n";
        result += "  " + text + "\n";
        any = true;
    };
    auto say = [&](const Line& l) { sayText(l.text); };

    // The choices: another screen reads them whole, the same screen the ones that changed. A
    // screen come back to (the main screen after an activity, an activity after its pop-up)
    // whose choices were all heard before says its name and what changed instead.
    bool screenChanged = whole || screenId_ != heardScreenId_;
    bool allHeard = false;
    std::vector<const Line*> entries;
    bool entriesChanged = false;
    if (prompt) {
        allHeard = true;
        for (const Line& l : lines) {
            if (!l.choice) continue;
            if (l.listEntry) {
                entries.push_back(&l);
                auto it = heardEntries_.find(l.key);
                if (it == heardEntries_.end() || it->second != l.text) entriesChanged = true;
                continue;
            }
            if (!lastChoices_.count(l.key)) screenChanged = true;
            if (!heardChoices_.count(l.key)) allHeard = false;
        }
        if (entries.size() != heardEntryCount_[screenId_]) entriesChanged = true;
    }
    // Only a screen that stayed open underneath comes back; one opened again reads whole.
    const std::string scene = engine_.sceneName() + ":";
    for (auto it = keptScreens_.begin(); it != keptScreens_.end();)
        it = *it == scene || alive_.count(*it) ? std::next(it) : keptScreens_.erase(it);
    const bool cameBack =
        prompt && !whole && screenChanged && allHeard && keptScreens_.count(screenId_);
    std::vector<std::string> changes;  // the figures a return says on its line

    // What the game tells (a milestone reached, the day a diary result opened), once,
    // wherever the player is; first what the last press meant where there is no window.
    std::vector<std::string> news = hooks_.news();
    if (!pressNote_.empty()) news.insert(news.begin(), std::exchange(pressNote_, ""));
    if (whole) {
        out_ << "\n----------------------------------------\n";
        for (const Line& l : lines)
            if (!l.choice && l.part != Part::OlderLog) {
                out_ << "  " << l.text << "\n";
                if (l.part == Part::OnTop) saidOnTop_.push_back(l.text);
            }
        for (const std::string& n : news) out_ << "  " << n << "\n";
    } else {
        // The result first (what a pop-up or screen says, then every new log line but the
        // ones a pop-up has just said), then the figures it moved, as changes.
        // A screen's own figures that moved ("Hours left:18, Bank $302") are said as changes.
        for (const Line& l : lines) {
            if (l.choice || l.part != Part::OnTop || !unheard(l)) continue;
            auto before = heard_.find(l.key);
            std::string change =
                before == heard_.end() || !l.figures ? "" : asChange(before->second.text, l.text);
            if (!change.empty()) {
                if (cameBack)
                    changes.push_back(change);
                else
                    sayText(change);
                saidOnTop_.push_back(l.text);  // the main screen's status need not say it again
                continue;
            }
            say(l);
            saidOnTop_.push_back(l.text);
        }
        for (const std::string& n : news) sayText(n);
        // A new day is read first, once: the log's heading for it says the same.
        std::string statusDay;
        for (const Line& l : lines)
            if (!l.choice && l.part == Part::Figure && unheard(l) && l.text.rfind("Day:", 0) == 0) {
                statusDay = "Day: " + l.text.substr(4, l.text.find(',') - 4);
                say(l);
            }
        for (const Line& l : lines) {
            if (l.choice || (l.part != Part::Log && l.part != Part::OlderLog) ||
                l.key.size() <= 6 || l.key.compare(l.key.size() - 6, 6, "hidden") == 0 ||
                !unheard(l) || l.text == statusDay)
                continue;
            auto said = std::find(saidOnTop_.begin(), saidOnTop_.end(), l.text);
            if (said != saidOnTop_.end()) {
                saidOnTop_.erase(said);
                continue;
            }
            say(l);
        }
        for (const Line& l : lines) {
            if (l.choice || l.part != Part::Figure || !unheard(l) ||
                (!statusDay.empty() && l.text.rfind("Day:", 0) == 0))
                continue;
            auto before = heard_.find(l.key);
            std::string change =
                before == heard_.end() ? "" : asChange(before->second.text, l.text);
            // The status an activity screen repeats, heard there already.
            if (auto said = std::find(saidOnTop_.begin(), saidOnTop_.end(), l.text);
                said != saidOnTop_.end()) {
                saidOnTop_.erase(said);
                continue;
            }
            if (change.empty())
                say(l);
            else if (cameBack)
                changes.push_back(change);
            else
                sayText(change);
        }
    }
    // The log on screen has had its say: what a pop-up said and the log did not repeat is
    // not kept for later.
    for (const Line& l : lines)
        if (!l.choice && (l.part == Part::Log || l.part == Part::OlderLog)) {
            saidOnTop_.clear();
            break;
        }
    for (const Line& l : lines)
        if (!l.choice) heard_[l.key] = {l.text, l.owner};

    if (cameBack) {
        std::string name;
        for (const Line& l : lines)
            if (!l.choice && l.part == Part::OnTop && l.owner.rfind(screenId_, 0) == 0) {
                name = l.text;
                break;
            }
        if (name.empty()) name = hooks_.screenName(engine_.sceneName());
        std::string back = "Back on " + name;
        for (size_t i = 0; i < changes.size(); ++i) back += (i ? "; " : ": ") + changes[i];
        out_ << "  " << back << ".\n";
        any = true;
        // `again` keeps the last result worth repeating, not a bare return.
        if (!changes.empty()) result += "  " + back + ".\n";
    }

    if (prompt) {
        // `list` and `more` read the list on the screen, whether or not it was read out now;
        // the same list on the same screen goes on from where the reading stopped.
        if (screenChanged || entriesChanged) pageAt_ = 0;
        page_.clear();
        for (const Line* e : entries) page_.push_back(e->text);
        listPage_ = page_;
        pageAt_ = std::min(pageAt_, page_.size());
        bool listRead = false;
        for (const Line& l : lines) {
            if (!l.choice) continue;
            if (l.listEntry) {
                if (listRead) continue;
                listRead = true;
                if (!whole && !entriesChanged) {
                    if (screenChanged) {
                        out_ << "(the list of " << entries.size()
                             << " as before; type \"list\" to hear it)\n";
                        any = true;
                    }
                    continue;
                }
                if (!whole && !screenChanged && entries.size() <= static_cast<size_t>(kPage)) {
                    for (const Line* e : entries)
                        if (heardEntries_[e->key] != e->text) {
                            out_ << e->text << "\n";
                            any = true;
                        }
                    continue;
                }
                pageAt_ = 0;
                printPage();
                any = true;
                continue;
            }
            auto it = heardChoices_.find(l.key);
            if ((screenChanged && !cameBack) || it == heardChoices_.end() || it->second != l.text) {
                out_ << l.text << "\n";
                any = true;
            }
        }
        lastChoices_.clear();
        for (const Line& l : lines) {
            if (!l.choice) continue;
            if (l.listEntry) {
                heardEntries_[l.key] = l.text;
            } else {
                heardChoices_[l.key] = l.text;
                lastChoices_.insert(l.key);
            }
        }
        heardEntryCount_[screenId_] = entries.size();
        heardScreenId_ = screenId_;
        keptScreens_.insert(screenId_);
    }
    if (!whole && !result.empty()) lastResult_ = result;
    if (!any && prompt && !whole)
        out_ << "(nothing changed; an empty line reads the whole screen)\n";
}

void TextFrontEnd::printPage() {
    size_t end = std::min(page_.size(), pageAt_ + kPage);
    for (; pageAt_ < end; ++pageAt_) out_ << page_[pageAt_] << "\n";
    if (pageAt_ < page_.size())
        out_ << "(" << page_.size() - pageAt_ << " more: type \"more\"; \"find\" and a part of a "
             << "name chooses one)\n";
}

void TextFrontEnd::readLog(const std::string& what) {
    // The entries are read one at a time: a long log is never put together whole.
    auto readEntry = [this](std::string_view text) {
        for (const std::string& l : lines(StripRichText(text))) out_ << "  " << l << "\n";
    };
    std::istringstream in(what);
    std::string first, day, extra;
    in >> first >> day >> extra;
    if (first.empty()) {
        hooks_.eachLogEntry([&](int, std::string_view text) { readEntry(text); });
        return;
    }
    auto number = [](const std::string& s, long& n) {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        n = std::stol(s);
        return true;
    };
    long n = 0;
    if (first == "day" && number(day, n) && extra.empty()) {
        bool any = false;
        int last = 0;
        hooks_.eachLogEntry([&](int entryDay, std::string_view text) {
            last = entryDay;
            if (entryDay != n) return;
            readEntry(text);
            any = true;
        });
        if (!any)
            out_ << "The life log has no day " << n << " (it has days 1 to " << last << ").\n";
        return;
    }
    if (number(first, n) && n > 0 && day.empty()) {
        // The newest n, kept as the entries pass.
        std::deque<std::string> newest;
        hooks_.eachLogEntry([&](int, std::string_view text) {
            newest.emplace_back(text);
            if (newest.size() > static_cast<size_t>(n)) newest.pop_front();
        });
        for (const std::string& e : newest) readEntry(e);
        return;
    }
    out_ << "Type \"log\" for the whole life log, \"log\" and a number for its newest entries "
            "(\"log 5\"), or \"log day\" and a day for that day's (\"log day 3\").\n";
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

bool TextFrontEnd::readLine(std::string& line) {
    if (interrupted()) return false;
    if (options_.readLine) return options_.readLine(prompt_, line) && !interrupted();
    out_ << prompt_ << std::flush;
    return static_cast<bool>(std::getline(in_, line)) && !interrupted();
}

TextFrontEnd::Next TextFrontEnd::choose(GameObject* o) {
    if (!o) {
        out_ << "That is not possible right now.\n";
        return Next::Nothing;
    }
    if (!pressNumbered(*o)) return Next::Nothing;
    pressNote_ = hooks_.spokenNote(*o);
    return Next::Changes;
}

TextFrontEnd::Next TextFrontEnd::handle(const std::string& raw) {
    bool hadControls = false;
    const std::string typed = withoutTerminalKeys(raw, &hadControls);
    std::string line = plainText(typed);
    if (line.empty() && hadControls) {
        out_ << "Arrow and other keys do nothing here: type a number or a caption.\n";
        return Next::Nothing;
    }
    if (line.empty() || line == "look") return Next::Whole;
    if (line == "help") {
        out_
            << "Type a number to press that button, a number and text to fill a field, a caption "
               "or a part of a name, \"find\" and a part of a name, \"more\" for the next page of "
               "a long list, \"list\" to hear it from the start, \"again\" to hear the last result "
               "again, \"log\" for the whole life log (\"log 5\" its newest 5 entries, \"log day "
               "3\" day 3's), \"chart\" for the chart in words (\"chart day 3\" picks day 3 on "
               "it), \"backup FILE\" and \"restore FILE\" for the whole save as one file and back, "
               "\"look\" (or an empty line) for the whole screen, \"export FILE\" (or "
               "\"export --replace FILE\") to write the life to a file, or \"exit\" to save and "
               "leave.\n";
        return Next::Nothing;
    }
    if (line == "again") {
        out_ << (lastResult_.empty() ? "Nothing has come of an input yet.\n" : lastResult_);
        return Next::Nothing;
    }
    if (line == "log" || line.rfind("log ", 0) == 0) {
        readLog(line.substr(3));
        return Next::Nothing;
    }
    if (line == "exit") return Next::Quit;
    // The life written to a file, as a script writes it ("export FILE", "export --replace FILE").
    if (line.starts_with("export ")) {
        std::string error;
        std::ostringstream said;
        if (hooks_.gameCommand("export", std::string_view(line).substr(7), said, error))
            out_ << (error.empty() ? said.str() : error + "\n");
        else
            out_ << "There is nothing to export here.\n";
        return Next::Nothing;
    }
    if (line == "more" || line == "list") {
        if (line == "list") {
            page_ = listPage_;
            pageAt_ = 0;
        }
        if (page_.empty() || pageAt_ >= page_.size()) {
            out_ << (page_.empty() ? "There is no long list on this screen.\n"
                                   : "That was the end of the list; \"list\" reads it again.\n");
            return Next::Nothing;
        }
        printPage();
        return Next::Nothing;
    }
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > 0 && digits <= 4 && (digits == line.size() || line[digits] == ' ')) {
        size_t n = std::stoul(line.substr(0, digits));
        if (n == 0 || n > numbered_.size()) {
            out_ << "There is no choice " << n << " on this screen.\n";
            return Next::Nothing;
        }
        GameObject* o = numbered_[n - 1];
        if (auto* f = o ? o->GetComponent<InputField>() : nullptr) {
            if (!f->interactable) {
                out_ << "That is not possible right now.\n";
                return Next::Nothing;
            }
            // The text as typed, markup and all, as at the prompt: only the command is read
            // as plain text.
            std::string text = digits < line.size() ? line.substr(digits + 1) : "";
            const size_t from = typed.find_first_not_of(" \n\t");
            if (!text.empty() && from != std::string::npos &&
                typed.compare(from, digits, line, 0, digits) == 0 &&
                typed.size() > from + digits + 1 && typed[from + digits] == ' ') {
                text = typed.substr(from + digits + 1);
                text.erase(text.find_last_not_of(" \n\t\r") + 1);
            }
            if (text.empty()) {
                const std::string prompt = prompt_;
                prompt_ = "Text for " + fieldNames_[o] + ": ";
                bool got = readLine(text);
                prompt_ = prompt;
                if (!got) return Next::Quit;
                // Keys are dropped; markup is the player's own text.
                text = withoutTerminalKeys(text);
            }
            f->setTextAsTyped(text);
            if (f->text().size() < text.size())
                out_ << "Too long for " << fieldNames_[o] << ": cut to "
                     << breaks::graphemeCount(f->text()) << " letters, \"" << f->text() << "\".\n";
            return Next::Changes;
        }
        return choose(o);
    }
    // A button's reading as the list shows it ("Gender: female") presses it too.
    const std::string wanted = lowerCase(line);
    for (GameObject* o : numbered_)
        if (o && o->GetComponent<Button>() && lowerCase(fieldNames_[o]) == wanted) return choose(o);
    // The game's own words for what a screen draws: `chart`, `chart day N`.
    if (const size_t sp = wanted.find(' '); wanted.substr(0, sp) == "chart") {
        std::string error;
        const std::string rest = sp == std::string::npos ? "" : plainText(wanted.substr(sp + 1));
        std::ostringstream said;
        if (hooks_.textCommand("chart", rest, said, error)) {
            for (const std::string& l : lines(said.str())) out_ << "  " << l << "\n";
            if (!error.empty()) out_ << error << "\n";
            return Next::Nothing;
        }
    }
    // The whole save as one file and back: `backup FILE`, `restore FILE` (the name as typed).
    if (const size_t sp = line.find(' ');
        sp != std::string::npos &&
        (wanted.rfind("backup ", 0) == 0 || wanted.rfind("restore ", 0) == 0)) {
        std::string error;
        std::ostringstream said;
        if (hooks_.textCommand(wanted.substr(0, sp), line.substr(sp + 1), said, error)) {
            for (const std::string& l : lines(said.str())) out_ << l << "\n";
            if (!error.empty()) out_ << error << "\n";
            return Next::Changes;
        }
    }
    bool find = wanted.rfind("find ", 0) == 0;
    if (!find) {
        GameObject* target = findClickable(engine_, line);
        PressResult r = press(engine_, line);
        if (r.outcome == PressOutcome::Pressed) {
            if (target) pressNote_ = hooks_.spokenNote(*target);
            return Next::Changes;
        }
        if (r.outcome == PressOutcome::NotInteractable) {
            out_ << "\"" << line << "\" cannot be used right now.\n";
            return Next::Nothing;
        }
        if (r.outcome == PressOutcome::Covered) {
            out_ << "\"" << line << "\" is behind something else.\n";
            return Next::Nothing;
        }
    }
    // A part of a name: the one choice that has it is chosen; several are listed. Without
    // `find`, a part shorter than three letters is taken for a slip, not a name.
    const std::string part = find ? plainText(wanted.substr(5)) : wanted;
    if (!find && utf8::codepoints(part) < 3) {
        out_ << "Nothing called \"" << line << "\" here. Type help.\n";
        return Next::Nothing;
    }
    // Case and accents aside, as the diary's search: "amelie" finds "Amélie".
    const std::string sought = hooks_.folded(part);
    std::vector<size_t> matches;
    for (size_t i = 0; i < numbered_.size() && !sought.empty(); ++i)
        if (numbered_[i] &&
            hooks_.folded(fieldNames_[numbered_[i]]).find(sought) != std::string::npos)
            matches.push_back(i);
    if (matches.size() == 1) return choose(numbered_[matches.front()]);
    if (matches.empty()) {
        if (find)
            out_ << "No choice here has \"" << part << "\" in its name.\n";
        else
            out_ << "Nothing called \"" << line << "\" here. Type help.\n";
        return Next::Nothing;
    }
    // Many read in pages, as a long list does: `more` goes on, `list` reads the list again.
    out_ << matches.size() << " choices have \"" << part << "\" in their names:\n";
    page_.clear();
    for (size_t i : matches)
        page_.push_back("[" + std::to_string(i + 1) + "] " + fieldNames_[numbered_[i]]);
    pageAt_ = 0;
    printPage();
    return Next::Nothing;
}

int TextFrontEnd::run() {
    std::string line;
    Next next = Next::Whole;
    while (!engine_.quitRequested() && !interrupted()) {
        settle();
        if (engine_.quitRequested()) {
            print(screen(), false, false);  // the farewell stays readable
            break;
        }
        if (next != Next::Nothing)
            print(screen(), next == Next::Whole || engine_.sceneName() != heardScene_, true);
        heardScene_ = engine_.sceneName();
        if (!readLine(line) || (next = handle(line)) == Next::Quit) break;
    }
    out_ << "\n";
    // The end of the input, `exit` and Ctrl-C all save and leave; a quit from the game has
    // saved already.
    if (!engine_.quitRequested() && engine_.onApplicationQuit) engine_.onApplicationQuit();
    return 0;
}

}  // namespace platform
