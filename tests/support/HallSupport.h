// What the hall's and the backup's scenarios share: a new life begun over the one being played
// (which the hall then keeps), and the hall as the `lives` command prints it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/hall.h"
#include "support/Harness.h"

inline void newLifeOver(Harness& h, const std::string& first, const std::string& last) {
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    h.newGame(first, last);
    h.play("press lifeStoryPanel Back");
}

inline std::vector<life::hallEntry> hallOf(Harness& h) {
    std::vector<life::hallEntry> out;
    std::string error;
    EXPECT_TRUE(life::fromCsv(h.output("lives"), out, error)) << error;
    return out;
}
