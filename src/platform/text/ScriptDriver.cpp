/*
 * Plays a text script against the engine, one command a line, so the game can be driven and read
 * back without a window. The run loop hands each line to runLine, which trims it, splits off the
 * command word and goes down a chain of matches. Presses and typing go through the engine and the
 * UiQuery lookups, while the log, pop-up, state, seed and screenshot come from the hooks, which
 * are also offered each word the chain does not know. Answers go to one stream and numbered error
 * messages to the other. In this code the engine's frames run only where a command asks for them,
 * so a script's timing does not depend on the clock.
 */
#include "platform/text/ScriptDriver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "platform/text/UiQuery.h"

namespace platform {

// Works byte by byte. The cast to unsigned char matters because std::tolower is undefined for
// negative values, which the bytes of a UTF-8 letter are wherever char is signed.
std::string ScriptHooks::folded(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

namespace {
// Carriage returns count as blanks, so a script saved with Windows line ends reads the same. The
// result is a view into the caller's text and lives no longer than that does.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first word.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
    // Expects trimmed input, since a leading blank would give an empty word. "type name Ann Lee"
    // gives "type" and leaves "name Ann Lee"; a second call gives "name" and "Ann Lee", with the
    // blanks inside the text kept.
    size_t sp = s.find_first_of(" \t");
    if (sp == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = trim(s.substr(sp));
    return s.substr(0, sp);
}
}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, ScriptHooks& hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(hooks), out_(out), err_(err) {}

// Returns false in every case, so a command can report and end in one return statement.
bool ScriptDriver::fail(int lineNumber, const std::string& message) {
    err_ << "line " << lineNumber << ": " << message << "\n";
    return false;
}

void ScriptDriver::advance(double seconds) {
    double left = seconds;
    // Steps are at most kFrame long and the last takes what remains: two and a half frames' worth
    // runs as two whole steps and a half one. The small threshold keeps the rounding left by the
    // float step from adding one more, nearly empty frame. A quit ends the wait early.
    while (left > 1e-9 && !engine_.quitRequested()) {
        float step = static_cast<float>(std::min<double>(kFrame, left));
        engine_.frame(step);
        left -= step;
    }
}

bool ScriptDriver::runLine(std::string_view raw, int n) {
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') return true;
    std::string_view rest;
    std::string_view cmd = firstWord(line, rest);
    // A frame places only what is in sight; a line reads and presses rows out of sight too.
    // A line that only lets time pass or prints the record reads no places (its frames lay
    // out what they show).
    if (cmd != "wait" && cmd != "seed" && cmd != "state" && cmd != "log" && cmd != "debug")
        engine_.layout();

    if (cmd == "press") {
        if (rest.empty()) return fail(n, "press: which button? (press NAME)");
        PressResult r = press(engine_, rest);
        switch (r.outcome) {
            case PressOutcome::Pressed:
                break;
            case PressOutcome::NotFound:
                return fail(n, "press: no visible button or field is named or captioned \"" +
                                   std::string(rest) + "\"");
            case PressOutcome::Covered:
                return fail(
                    n, "press: \"" + std::string(rest) + "\" is covered by \"" + r.detail + "\"");
            case PressOutcome::NotInteractable:
                return fail(n,
                            "press: \"" + std::string(rest) + "\" is not interactable right now");
        }
        engine_.frame(0);  // the click's frame: per-frame rules see it before the next line
        return true;
    }
    if (cmd == "type") {
        std::string_view text;
        // The name is a single word here, because the rest of the line is the text; press takes
        // its whole rest as the name, so a caption with blanks works there.
        std::string_view name = firstWord(rest, text);
        if (name.empty()) return fail(n, "type: which field? (type NAME TEXT)");
        GameObject* o = findClickable(engine_, name);
        InputField* f = o ? o->GetComponent<InputField>() : nullptr;
        if (!f)
            return fail(n, "type: no visible input field is named \"" + std::string(name) + "\"");
        if (!f->interactable)
            return fail(n, "type: \"" + std::string(name) + "\" is not interactable right now");
        if (!reachable(engine_, *o))
            return fail(n, "type: \"" + std::string(name) + "\" is covered");
        f->setTextAsTyped(withoutTerminalKeys(text));
        engine_.frame(0);
        return true;
    }
    if (cmd == "wait") {
        double seconds = 0;
        std::string s(rest);
        char* end = nullptr;
        seconds = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it cannot use, so "0.7s" is caught by the end check.
        // It also accepts "inf" and "nan", which the finite check turns away.
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 86400)
            return fail(n, "wait: give a number of seconds from 0 to 86400 (wait 0.7)");
        advance(seconds);
        return true;
    }
    if (cmd == "show") {
        if (rest.empty()) return fail(n, "show: which widget? (show NAME)");
        // Clickable objects are tried first, then anything of that name, so a hidden widget can
        // still be reported.
        GameObject* o = findClickable(engine_, rest);
        if (!o) o = findAnywhere(engine_, rest);
        if (!o) return fail(n, "show: nothing is named \"" + std::string(rest) + "\"");
        bool shown = o->activeInHierarchy();
        if (auto* b = o->GetComponent<Button>()) {
            Text* c = b->caption();
            out_ << (c ? c->text() : "") << " | " << (shown ? "shown" : "hidden") << " | "
                 << (b->interactable ? "interactable" : "not interactable");
            // A finger meets what lies over it instead.
            if (GameObject* cover = shown ? coveredBy(engine_, *o) : nullptr)
                out_ << " | covered by " << cover->name;
            out_ << "\n";
        } else if (auto* f = o->GetComponent<InputField>()) {
            out_ << f->text() << "\n";
        } else if (auto* p = o->GetComponent<ProgressBar>()) {
            out_ << fmt::General(p->currentPercent) << "\n";
        } else if (auto* t = o->GetComponent<Text>()) {
            out_ << t->text() << "\n";
        } else {
            out_ << (shown ? "shown" : "hidden") << "\n";
        }
        return true;
    }
    if (cmd == "popup") {
        out_ << hooks_.popupReport();
        return true;
    }
    if (cmd == "log") {
        hooks_.eachLogEntry([this](int, std::string_view text) { out_ << text; });
        return true;
    }
    if (cmd == "state") {
        out_ << hooks_.stateJson() << "\n";
        return true;
    }
    if (cmd == "seed") {
        uint64_t v = 0;
        // The whole word must be digits: "42x" stops short of the end, "-1" does not parse as
        // unsigned, and a number too big for 64 bits sets the error code.
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        if (rest.empty() || ec != std::errc() || p != rest.data() + rest.size())
            return fail(n, "seed: give a whole number (seed 42)");
        hooks_.seed(v);
        return true;
    }
    if (cmd == "screenshot") {
        if (rest.empty()) return fail(n, "screenshot: give a file name (screenshot title.png)");
        // A size after the name ("screenshot small.png 360x640") draws the frame at it.
        int width = 540, height = 960;
        std::string file(rest);
        // Only the part after the last blank can be a size, and only if exactly three items are
        // read. "small.png 360x640" gives 360 by 640; in "shot 2.png" the scan stops after two, so
        // the whole text stays the file name.
        if (size_t blank = file.rfind(' '); blank != std::string::npos) {
            const std::string size = file.substr(blank + 1);
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && x == 'x') {
                if (w < 100 || h < 100 || w > 4096 || h > 4096)
                    return fail(n, "screenshot: a size from 100x100 to 4096x4096, not " + size);
                width = w;
                height = h;
                file.erase(blank);
            }
        }
        engine_.layout();
        std::string error;
        if (!hooks_.screenshot(std::filesystem::path(file), width, height, error))
            return fail(n, "screenshot: " + error);
        return true;
    }
    if (cmd == "debug") {
        for (const auto& l : DebugLog::lines())
            out_ << (l.level == DebugLog::Level::Info ? "info: " : "warning: ") << l.text << "\n";
        return true;
    }
    std::string error;
    // True means the hooks knew the word, even if the command then failed; failure shows as a
    // non-empty error text.
    if (hooks_.gameCommand(cmd, rest, out_, error)) {
        // A command that changes the scene (a restore) has it in place for the next line.
        if (engine_.hasPendingScene()) engine_.frame(0);
        return error.empty() || fail(n, error);
    }
    return fail(n,
                "unknown command \"" + std::string(cmd) +
                    "\" (try press, type, wait, show, popup, log, state, seed, screenshot, debug)");
}

// A failed line is counted and the script goes on; the return value is that count. Blank and
// comment lines advance the line number too, so messages match the script as written.
int ScriptDriver::run(std::istream& in) {
    int failures = 0;
    std::string line;
    int n = 0;
    while (!engine_.quitRequested() && std::getline(in, line)) {
        ++n;
        if (!runLine(line, n)) ++failures;
    }
    return failures;
}

}  // namespace platform
