// "More games from us" and "Take a look" hand the address to the platform's opener, and say
// so with the address in a pop-up when nothing could open it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

TEST(OpeningTheStorePage, APopUpGivesTheAddressWhenNothingOpensIt) {
    struct Case {
        const char* what;
        const char* reach;
        const char* press;
    };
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
                h.record().firstDay = 39;
                h.nextDay();
            }
            h.play(c.press);
            const std::string& site = h.game->content->links.website;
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

}  // namespace
