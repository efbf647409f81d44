// campus-days: picks where the game's files live and which front end plays it.
//
//   campus-days                  the window (or the terminal when no display can be opened)
//   campus-days --text           the terminal front end
//   campus-days --script FILE    play a script (FILE "-" reads standard input)
// Options: --seed N, --data-dir DIR, --content DIR, --screenshot FILE (after a script),
//          --no-save (keep everything in memory), --verbose, --help.
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/lineEditor.h"
#include "platform/DataDir.h"
#include "platform/DebugLog.h"
#include "platform/StorageSync.h"
#include "platform/text/ScriptDriver.h"
#include "platform/text/TextFrontEnd.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"
#if CAMPUS_HAVE_WINDOW
#include "platform/sdl/Page.h"
#include "platform/sdl/Window.h"
#endif

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "Usage: campus-days [--text | --script FILE] [options]\n"
    "  (no mode)         play in a window; in the terminal when no display is available\n"
    "  --text            play in the terminal\n"
    "  --bars            in the terminal, draw the statistics as gauges, not only numbers\n"
    "  --script FILE     run a script of commands (\"-\" for standard input); see README\n"
    "  --seed N          seed the random draws (a repeatable life)\n"
    "  --data-dir DIR    where the saved life is kept (default: $XDG_DATA_HOME/campus-days)\n"
    "  --content DIR     where the game's tables are (default: found beside the program)\n"
    "  --screenshot FILE after a script, save the last frame as a PNG\n"
    "  --no-save         keep the life in memory only\n"
    "  --verbose         print diagnostic lines to standard error\n";

struct Args {
    std::string mode;  // "", "text", "script"
    std::string script;
    // Optional, so that `--seed 0` still counts as a chosen seed and differs from giving none.
    std::optional<uint64_t> seed;
    std::optional<fs::path> dataDir;
    std::optional<fs::path> contentDir;
    std::optional<fs::path> screenshot;
    bool noSave = false;
    bool verbose = false;
    bool bars = false;
};

// Goes through the arguments once, from left to right, and a later mode replaces an earlier one:
// `--text --script a.txt` plays the script. On failure `error` holds the reason and `a` may be
// partly filled, so the caller must not use it.
bool parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like: `--seed --text` tries "--text" as the number
        // and is refused.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = s + " needs " + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (s == "--text") {
            a.mode = "text";
        } else if (s == "--script") {
            auto v = value("a file name (or -)");
            if (!v) return false;
            a.mode = "script";
            a.script = *v;
        } else if (s == "--seed") {
            auto v = value("a whole number");
            if (!v) return false;
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The whole text must be the number. "12x" stops at the "x" and is refused, as are
            // "-1", an empty value and 18446744073709551616, which is one more than 64 bits hold.
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return false;
            }
            a.seed = n;
        } else if (s == "--data-dir") {
            auto v = value("a folder");
            if (!v) return false;
            a.dataDir = fs::path(*v);
        } else if (s == "--content") {
            auto v = value("a folder");
            if (!v) return false;
            a.contentDir = fs::path(*v);
        } else if (s == "--screenshot") {
            auto v = value("a file name");
            if (!v) return false;
            a.screenshot = fs::path(*v);
        } else if (s == "--bars") {
            a.bars = true;
        } else if (s == "--no-save") {
            a.noSave = true;
        } else if (s == "--verbose") {
            a.verbose = true;
        } else if (s == "--help" || s == "-h") {
            a.mode = "help";
        } else {
            error = "unknown option \"" + s + "\"";
            return false;
        }
    }
    return true;
}

// Tries the environment variable first, then a `content` folder beside the program or in a folder
// above it, then the path set at build time. For /opt/game/bin/campus-days it looks in
// /opt/game/bin, /opt/game, /opt and /. A folder counts only if it holds names.json, so an
// unrelated `content` folder is passed over.
fs::path findContent(const char* argv0) {
    if (const char* env = std::getenv("CAMPUS_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // Where /proc does not exist, the path the program was started with has to do.
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / "names.json")) return dir / "content";
        // The root folder is its own parent, so without this the loop would never end.
        if (dir == dir.parent_path()) break;
    }
    return CAMPUS_SOURCE_CONTENT_DIR;
}

// The desktop's own opener (xdg-open, or open on macOS), when a desktop is there to show it.
bool openWithDesktop(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // A page has no desktop to hand it to: its window opens links through SDL.
    (void)url;
    return false;
#else
#ifdef __APPLE__
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
#endif
    pid_t pid = 0;
    const char* argv[] = {opener, url.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid, opener, &quiet, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// Ctrl-C (or the terminal being closed) in the terminal: only a flag here; the front end's
// loop sees it, saves and leaves as `exit` does.
volatile std::sig_atomic_t interrupted = 0;
// A signal handler may do very little; setting a `volatile sig_atomic_t` is among the things
// allowed, while saving or printing from here is not.
extern "C" void onInterrupt(int) {
    interrupted = 1;
}
void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read waiting for a line gives up
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

// A run that ends with the life unsaved (the last save failed) is not a success.
constexpr int kUnsavedExit = 3;
int exitCode(const Game& game, int code) {
    // A failure already on its way out keeps its own code: a script with failed lines ends with 1
    // even when the life is unsaved too. Only a 0 turns into 3.
    if (code != 0 || !game.lifeUnsaved()) return code;
    std::fprintf(stderr, "campus-days: the game ended without its life saved\n");
    return kUnsavedExit;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!parse(argc, argv, args, error)) {
        std::fprintf(stderr, "campus-days: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (args.mode == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    platform::DebugLog::setEcho(args.verbose);

    GameOptions options;
    options.contentDir = args.contentDir ? *args.contentDir : findContent(argv[0]);
    if (!args.noSave) options.dataDir = args.dataDir ? *args.dataDir : platform::defaultDataDir();
    if (args.seed) {
        options.seeded = true;
        options.seed = *args.seed;
    }
    auto game = Game::create(std::move(options), error);
    if (!game) {
        std::fprintf(stderr, "campus-days: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (game->storage && !game->storage->problem().empty())
        std::fprintf(stderr, "campus-days: the saved life cannot be read: %s\n",
                     game->storage->problem().c_str());

    GameHooks hooks(*game);
#if CAMPUS_HAVE_WINDOW
    hooks.renderer = [&game](const fs::path& file, int width, int height, std::string& err) {
        return platform::sdl::renderToPng(game->engine, file, width, height, err);
    };
    platform::sdl::Page::stateJson() = [&hooks] { return hooks.stateJson(); };
#endif
#ifdef __EMSCRIPTEN__
    // The page's screen reader hears the screens as the terminal reads them.
    std::istringstream readerIn;
    std::ostringstream readerOut;
    platform::TextFrontEnd pageReader(game->engine, hooks, readerIn, readerOut);
    platform::sdl::Page::reader() = &pageReader;
    platform::sdl::Page::news() = [&hooks] { return hooks.news(); };
#endif
    // A script never opens anything; the terminal hands an address to the desktop's opener
    // when there is a desktop (the window sets its own).
    game->engine.openURL = [&args](const std::string& url) {
        return args.mode != "script" && openWithDesktop(url);
    };
    // A page cannot end: its Quit goes back to the title (the life saved first).
    if (platform::kInBrowser) game->engine.quitScene = Game::kTitleScene;
    game->start();

    if (args.mode == "script") {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (args.script != "-") {
            file.open(args.script);
            if (!file) {
                std::fprintf(stderr, "campus-days: cannot read the script \"%s\"\n",
                             args.script.c_str());
                return 2;
            }
            in = &file;
        }
        platform::ScriptDriver driver(game->engine, hooks, std::cout, std::cerr);
        int failures = driver.run(*in);
        if (args.screenshot && !driver.runLine("screenshot " + args.screenshot->string(), 0))
            ++failures;
        return exitCode(*game, failures == 0 ? 0 : 1);
    }

#if CAMPUS_HAVE_WINDOW
    if (args.mode != "text") {
        std::string why;
        if (platform::sdl::canOpenWindow(why))
            return exitCode(*game, platform::sdl::runWindow(game->engine, {}));
        if (!isatty(STDIN_FILENO)) {
            std::fprintf(
                stderr,
                "campus-days: no window can be opened (%s), and there is no terminal to play in\n",
                why.c_str());
            return 1;
        }
        std::fprintf(stderr, "campus-days: no window can be opened (%s); playing in the terminal\n",
                     why.c_str());
    }
#endif
    catchInterrupts();
    platform::TextOptions textOptions;
    textOptions.bars = args.bars;
    textOptions.interrupted = &interrupted;
    std::optional<LineEditor> editor;
    if (LineEditor::available() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        editor.emplace("campus-days", &interrupted);
        textOptions.readLine = [&editor](const std::string& prompt, std::string& line) {
            std::cout << std::flush;
            return editor->read(prompt, line);
        };
    }
    platform::TextFrontEnd front(game->engine, hooks, std::cin, std::cout, textOptions);
    int code = front.run();
    editor.reset();
    return exitCode(*game, code);
}
