// "More games from us" and "Take a look" hand the address to the platform's opener, and say
// so with the address in a pop-up when nothing could open it.
#include "platform/Opener.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

// Checks what happens around opening the store page: how the game reacts to the opener's answer,
// and how the platform tells whether an opener exists. The first test replaces the engine's
// openURL with a function that records the address and returns a chosen result. The Linux test
// arranges environment variables and a folder with its own xdg-open, then compares
// desktopOpenerPresent for each combination.
TEST(OpeningTheStorePage, APopUpGivesTheAddressWhenNothingOpensIt) {
    struct Case {
        const char* what;
        const char* reach;
        const char* press;
    };
    // The second field leads to the button. It is empty for the forty days case, which gets there
    // through the day count instead.
    const Case cases[] = {
        {"profile", "press Profile", "press More games from us"},
        {"forty days", "", "press Take a look"},
    };
    for (const Case& c : cases) {
        for (bool opens : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (opens ? ", opened" : ", no opener"));
            Harness h;
            h.newGame();
            std::vector<std::string> handed;
            h.game->engine.openURL = [&](const std::string& url) {
                handed.push_back(url);
                return opens;
            };
            if (*c.reach) h.play(c.reach);
            if (std::string(c.what) == "forty days") {
                // The next day raises this from 39 to 40, the day whose pop-up offers Take a look.
                h.record().firstDay = 39;
                h.nextDay();
            }
            h.play(c.press);
            const std::string& site = h.game->content->links.website;
            // The address is handed over exactly once whether or not it opens; only the returned
            // value decides about the pop-up.
            EXPECT_EQ(handed, std::vector<std::string>{site});
            const std::string report = h.output("popup");
            if (opens) {
                EXPECT_EQ(report.find("No browser"), std::string::npos) << report;
            } else {
                EXPECT_EQ(report.rfind("pop-up: shown\nheader: No browser\n", 0), 0u) << report;
                EXPECT_NE(report.find(site), std::string::npos) << report;
            }
        }
    }
}

// The window asks whether anything can open a page before handing it the address: some
// openers report success with no desktop or no opener program at all.
#if defined(__linux__) && !defined(__ANDROID__)
TEST(OpeningTheStorePage, TheWindowAsksForADesktopAndItsOpenerFirst) {
    TempDir bin;
    const std::string opener = (bin.path / "xdg-open").string();
    std::FILE* f = std::fopen(opener.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\n", f);
    std::fclose(f);
    // A file made with fopen has no execute permission, which a program found through PATH needs.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        // Copies the text, since a later setenv may invalidate the pointer, and keeps an unset
        // variable apart from an empty one.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY"), path = keep("PATH");
    struct Case {
        const char* display;
        bool withOpener;
        bool present;
    };
    // Only a display together with an opener counts as present; an empty DISPLAY is the same as no
    // desktop.
    for (const Case& c : {Case{":0", true, true}, Case{":0", false, false}, Case{"", true, false},
                          Case{"", false, false}}) {
        SCOPED_TRACE(std::string(c.display) + (c.withOpener ? " with xdg-open" : " without"));
        setenv("DISPLAY", c.display, 1);
        // Otherwise a Wayland session on the machine running the test could count as a desktop in
        // the cases with an empty DISPLAY.
        unsetenv("WAYLAND_DISPLAY");
        // PATH is replaced, not extended, so an xdg-open installed on the machine cannot be found.
        setenv("PATH", c.withOpener ? bin.path.c_str() : "/nonexistent", 1);
        EXPECT_EQ(platform::desktopOpenerPresent(), c.present);
    }
    // Later tests share this process and its environment, so a variable that was unset is removed
    // again instead of being left empty.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
    restore("PATH", path);
}
#endif

}  // namespace
