// The real program in a real window on a virtual X display: a new life is clicked through
// with the pointer, the names typed on the keyboard, the day button pressed, upright and with
// the window turned sideways, and the saved life read back to see the day move on. Every wait polls
// with a deadline.
#if CAMPUS_HAVE_WINDOW

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "platform/sdl/Renderer.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using platform::sdl::SurfacePtr;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls until `done` holds or the deadline passes.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child process, ended (and reaped) when the handle dies.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::filesystem::path& output) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            std::string s = *e;
            bool replaced = false;
            for (auto& mine : env)
                if (s.substr(0, s.find('=') + 1) == mine.substr(0, mine.find('=') + 1))
                    replaced = true;
            if (!replaced && s.rfind("SDL_VIDEODRIVER=", 0) != 0) envStrings.push_back(s);
        }
        for (auto& mine : env) envStrings.push_back(mine);
        std::vector<char*> envp;
        for (auto& s : envStrings) envp.push_back(const_cast<char*>(s.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0 && !exited_; }
    pid_t pid() const { return pid_; }
    // Waits for the exit; the exit code, or -1 if it did not end in time.
    int waitExit(std::chrono::milliseconds limit) {
        int status = 0;
        bool ended = waitFor(
            [&] {
                if (exited_) return true;
                pid_t r = waitpid(pid_, &status, WNOHANG);
                if (r == pid_) {
                    exited_ = true;
                    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                }
                return exited_;
            },
            limit);
        return ended ? code_ : -1;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

// Runs an xdotool command on the display; its standard output.
std::string xdotool(const std::string& display, const std::string& args) {
    std::string cmd = "DISPLAY=" + display + " xdotool " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The saved `player`, or an empty object while nothing (readable) is saved yet.
nlohmann::json savedPlayer(const std::filesystem::path& dataDir) {
    auto file = platform::Database::fileIn(dataDir);
    if (!std::filesystem::exists(file)) return nlohmann::json::object();
    platform::GameStorage storage(file);
    auto r = storage.load("player");
    return r.status == platform::LoadResult::Status::Ok ? r.value : nlohmann::json::object();
}

// A virtual display on a free number in `dir`: Xvfb picks one and writes it down. Its name,
// empty when it did not start (why: `dir`/xvfb.log).
std::string startXvfb(const std::filesystem::path& dir, std::unique_ptr<Child>& xvfb) {
    const auto displayFile = dir / "display";
    xvfb = std::make_unique<Child>(
        std::vector<std::string>{
            "sh", "-c",
            "exec Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>" + displayFile.string()},
        std::vector<std::string>{}, dir / "xvfb.log");
    std::string display;
    waitFor(
        [&] {
            std::string s = readFile(displayFile);
            while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
            if (!s.empty()) display = ":" + s;
            return !display.empty() || !xvfb->running();
        },
        std::chrono::seconds(20));
    return display;
}

TEST(RealWindow, ANewLifeAndADayWithThePointerAndKeyboard) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP()
            << "Xvfb and xdotool are needed to drive a real window (scripts/test installs them)";
    TempDir dir;

    std::unique_ptr<Child> xvfb;
    const std::string display = startXvfb(dir.path, xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << readFile(dir.path / "xvfb.log");

    const auto data = dir.path / "data";
    const auto log = dir.path / "game.log";
    Child game({CAMPUS_BINARY, "--data-dir", data.string(), "--seed", "5", "--verbose"},
               {"DISPLAY=" + display}, log);
    ASSERT_TRUE(game.running());
    std::string window;
    ASSERT_TRUE(waitFor(
        [&] {
            std::istringstream ids(xdotool(display, "search --name \"Campus Days\""));
            ids >> window;
            return !window.empty() && readFile(log).find("first frame") != std::string::npos;
        },
        std::chrono::seconds(20)))
        << "no window appeared: " << readFile(log);
    xdotool(display, "windowfocus --sync " + window);

    // Where the buttons are: the same scenes, laid out here, mapped into the window's size.
    int width = 0, height = 0;
    auto measure = [&] {
        std::istringstream geometry(xdotool(display, "getwindowgeometry --shell " + window));
        std::string line;
        while (std::getline(geometry, line)) {
            if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
        }
        return platform::sdl::Viewport::fit(width, height);
    };
    auto vp = measure();
    ASSERT_GT(width, 0);
    // Where a finger goes: the centre of the named object in the same screen, laid out here.
    auto click = [&](Harness& screen, const std::string& name) {
        platform::GameObject* o = platform::findAnywhere(screen.game->engine, name);
        ASSERT_NE(o, nullptr) << name;
        SDL_FRect r = vp.toPixels(o->rect.world);
        xdotool(display, "mousemove --window " + window + " " +
                             std::to_string(static_cast<int>(r.x + r.w / 2)) + " " +
                             std::to_string(static_cast<int>(r.y + r.h / 2)) + " click 1");
    };
    auto idleLines = [&] {
        std::string s = readFile(log);
        size_t n = 0;
        for (size_t at = s.find("window: idle"); at != std::string::npos;
             at = s.find("window: idle", at + 1))
            ++n;
        return n;
    };
    // Waits until the game has settled after something was started with `before` idle lines.
    auto settledAfter = [&](size_t before) {
        return waitFor([&] { return idleLines() > before; }, std::chrono::seconds(10));
    };
    Harness title, form, main;
    title.play("wait 0.6");
    form.play("wait 0.6\npress newGameButtonClick\nwait 0.6");
    main.newGame();

    // The title's panel grows in, then the form's; each waits for the game to settle first.
    ASSERT_TRUE(waitFor([&] { return idleLines() >= 1; }, std::chrono::seconds(10)))
        << readFile(log);
    size_t idle = idleLines();
    click(title, "newGameButtonClick");
    ASSERT_TRUE(settledAfter(idle)) << readFile(log);
    for (auto [field, name] :
         {std::pair{"nameInputField", "Ana"}, std::pair{"lastNameInputField", "Okafor"}}) {
        click(form, field);
        xdotool(display, "type --window " + window + " --delay 20 " + name);
    }
    click(form, "femaleButton");
    idle = idleLines();
    click(form, "startButton");
    ASSERT_TRUE(
        waitFor([&] { return readFile(log).find("scene \"Wendlor 1\"") != std::string::npos; },
                std::chrono::seconds(10)))
        << readFile(log);
    ASSERT_TRUE(settledAfter(idle)) << readFile(log);
    // The first day is saved as the life begins.
    ASSERT_EQ(savedPlayer(data).value("firstDay", 0), 1) << readFile(log);

    idle = idleLines();
    click(main, "daybutton");
    ASSERT_TRUE(waitFor([&] { return savedPlayer(data).value("firstDay", 0) == 2; },
                        std::chrono::seconds(10)))
        << "the day button did not move the day on: " << readFile(log);
    ASSERT_TRUE(settledAfter(idle)) << readFile(log);

    // Turned sideways (the window made 640 x 360), the main screen stands in two columns and
    // the day button is pressed where it stands now, at the foot of the right-hand column.
    xdotool(display, "windowsize --sync " + window + " 640 360");
    vp = measure();
    ASSERT_EQ(std::make_pair(width, height), std::make_pair(640, 360));
    main.game->engine.setCanvasSize(vp.canvas);
    click(main, "daybutton");
    ASSERT_TRUE(waitFor([&] { return savedPlayer(data).value("firstDay", 0) == 3; },
                        std::chrono::seconds(10)))
        << "held sideways, the day button did not move the day on: " << readFile(log);

    // Closing (SIGTERM reaches SDL as a quit) saves the finished day and exits cleanly.
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.waitExit(std::chrono::seconds(10)), 0) << readFile(log);
    nlohmann::json saved = savedPlayer(data);
    EXPECT_EQ(saved.value("name", ""), "Ana");
    EXPECT_EQ(saved.value("secondName", ""), "Okafor");
    EXPECT_EQ(saved.value("gender", ""), "Female");
    EXPECT_EQ(saved.value("firstDay", 0), 3);
    EXPECT_EQ(saved.value("dayCount", 0), 3);
}

// A GPU renderer (OpenGL, as a phone's and the browser's WebGL) draws from the texture atlas:
// the title it shows is the one the software renderer shows, but for the last bit or two of a
// blend that the GPU rounds where SDL's arithmetic truncates (3 at most, on a letter's edge).
TEST(RealWindow, AGpuRendererShowsTheTitleTheSoftwareOneShows) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is needed for a real window";
    TempDir dir;
    std::unique_ptr<Child> xvfb;
    const std::string display = startXvfb(dir.path, xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << readFile(dir.path / "xvfb.log");
    std::map<std::string, SurfacePtr> shown;
    for (const std::string driver : {"software", "opengl"}) {
        const auto shot = dir.path / (driver + ".png");
        const auto log = dir.path / (driver + ".log");
        Child game({CAMPUS_BINARY, "--no-save", "--verbose"},
                   {"DISPLAY=" + display, "SDL_RENDER_DRIVER=" + driver,
                    "CAMPUS_WINDOW_SNAPSHOT=" + shot.string()},
                   log);
        ASSERT_TRUE(game.running());
        // The first snapshot comes once the title has grown in and the game settled.
        ASSERT_TRUE(
            waitFor([&] { return readFile(log).find("window: snapshot") != std::string::npos; },
                    std::chrono::seconds(20)))
            << readFile(log);
        if (readFile(log).find(driver + " renderer") == std::string::npos)
            GTEST_SKIP() << "no " << driver << " renderer on this display: " << readFile(log);
        SurfacePtr picture(IMG_Load(shot.string().c_str()));
        ASSERT_TRUE(picture) << platform::sdl::sdlError();
        shown[driver].reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_TRUE(shown[driver]);
    }
    const SDL_Surface& soft = *shown["software"];
    const SDL_Surface& gpu = *shown["opengl"];
    ASSERT_EQ(soft.w, gpu.w);
    ASSERT_EQ(soft.h, gpu.h);
    int off = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < soft.h; ++y)
        for (int x = 0; x < soft.w; ++x) {
            auto at = [&](const SDL_Surface& s) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                       y * s.pitch)[x];
            };
            const Uint32 a = at(soft), b = at(gpu);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
            worst = std::max(worst, most);
            if (most > 3 && off++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    EXPECT_EQ(off, 0) << "pixels more than 3 apart, the first at " << firstX << "," << firstY
                      << "; the most apart " << worst;
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
