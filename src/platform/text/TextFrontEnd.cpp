#include "platform/text/TextFrontEnd.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/text/UiQuery.h"

namespace platform {

namespace {
constexpr int kMaxLabelLines = 12;

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) {
        size_t b = l.find_first_not_of(' ');
        if (b != std::string::npos) out.push_back(l.substr(b));
    }
    return out;
}
}  // namespace

TextFrontEnd::TextFrontEnd(Engine& engine, ScriptHooks& hooks, std::istream& in, std::ostream& out)
    : engine_(engine), hooks_(hooks), in_(in), out_(out) {}

void TextFrontEnd::settle() {
    // Let timed steps and animations play out, virtually: nothing here waits on a person.
    double spent = 0;
    engine_.frame(0);
    while (engine_.busy() && spent < 30 && !engine_.quitRequested()) {
        engine_.frame(ScriptDriver::kFrame);
        spent += ScriptDriver::kFrame;
    }
}

void TextFrontEnd::render(bool withChoices) {
    out_ << "\n----------------------------------------\n";
    // Things side by side on the screen share a line; a long text shows its latest lines.
    std::string row;
    float rowTop = 0;
    auto flush = [&] {
        if (!row.empty()) out_ << "  " << row << "\n";
        row.clear();
    };
    for (GameObject* o : visibleReadables(engine_)) {
        std::string piece;
        if (auto* bar = o->GetComponent<ProgressBar>()) {
            int filled =
                static_cast<int>(std::clamp(bar->currentPercent, 0.0f, 100.0f) / 10 + 0.5f);
            piece = "[" + std::string(filled, '#') + std::string(10 - filled, '-') + "] " +
                    std::to_string(static_cast<int>(bar->currentPercent + 0.5f));
        } else {
            auto ls = lines(StripRichText(o->GetComponent<Text>()->text()));
            if (ls.size() > 1) {
                flush();
                if (ls.size() > static_cast<size_t>(kMaxLabelLines)) {
                    out_ << "  (earlier lines hidden; type \"log\" to read them all)\n";
                    ls.erase(ls.begin(), ls.end() - kMaxLabelLines);
                }
                for (const auto& l : ls) out_ << "  " << l << "\n";
                continue;
            }
            if (ls.empty()) continue;
            piece = ls.front();
        }
        float top = o->rect.world.top();
        if (!row.empty() && std::abs(top - rowTop) > 8) flush();
        if (row.empty()) rowTop = top;
        row += (row.empty() ? "" : "   ") + piece;
    }
    flush();
    numbered_.clear();
    if (!withChoices) return;
    for (GameObject* o : activeClickables(engine_)) {
        if (!reachable(engine_, *o)) continue;
        if (auto* b = o->GetComponent<Button>()) {
            if (!b->interactable) continue;
            Text* c = b->caption();
            std::string caption = c ? plainText(c->text()) : "";
            if (caption.empty()) caption = b->description.empty() ? o->name : b->description;
            numbered_.push_back(o);
            out_ << "[" << numbered_.size() << "] " << caption << "\n";
        } else if (auto* f = o->GetComponent<InputField>(); f && f->interactable) {
            numbered_.push_back(o);
            out_ << "[" << numbered_.size() << "] "
                 << (f->placeholder.empty() ? o->name : f->placeholder) << ": "
                 << (f->text().empty() ? "(empty)" : f->text()) << "   (type " << numbered_.size()
                 << " and the text)\n";
        }
    }
    out_ << "> " << std::flush;
}

bool TextFrontEnd::handle(const std::string& raw) {
    std::string line = plainText(raw);
    if (line.empty()) return true;
    if (line == "help") {
        out_ << "Type a number to press that button, a number and text to fill a field, a caption, "
                "\"log\" for the whole life log, or \"exit\" to save and leave.\n";
        return true;
    }
    if (line == "log") {
        out_ << StripRichText(hooks_.logText());
        return true;
    }
    if (line == "exit") return false;
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > 0 && digits <= 4 && (digits == line.size() || line[digits] == ' ')) {
        size_t n = std::stoul(line.substr(0, digits));
        if (n == 0 || n > numbered_.size()) {
            out_ << "There is no choice " << n << " on this screen.\n";
            return true;
        }
        GameObject* o = numbered_[n - 1];
        if (auto* f = o->GetComponent<InputField>()) {
            std::string text = digits < line.size() ? line.substr(digits + 1) : "";
            if (text.empty()) {
                out_ << "Text for " << (f->placeholder.empty() ? o->name : f->placeholder) << ": "
                     << std::flush;
                if (!std::getline(in_, text)) return false;
            }
            f->setTextAsTyped(text);
            return true;
        }
        scrollIntoView(engine_, *o);
        engine_.clickAt(o->rect.world.center(), o);
        return true;
    }
    PressResult r = press(engine_, line);
    if (r.outcome == PressOutcome::NotFound)
        out_ << "Nothing called \"" << line << "\" here. Type help.\n";
    else if (r.outcome == PressOutcome::NotInteractable)
        out_ << "\"" << line << "\" cannot be used right now.\n";
    else if (r.outcome == PressOutcome::Covered)
        out_ << "\"" << line << "\" is behind something else.\n";
    return true;
}

int TextFrontEnd::run() {
    std::string line;
    while (!engine_.quitRequested()) {
        settle();
        if (engine_.quitRequested()) {
            render(false);  // the farewell stays readable
            break;
        }
        render(true);
        if (!std::getline(in_, line) || !handle(line)) {
            out_ << "\n";
            if (engine_.onApplicationQuit) engine_.onApplicationQuit();
            return 0;
        }
    }
    out_ << "\n";
    return 0;
}

}  // namespace platform
