// The pop-up's queue on its own: what one turn composes is one message, a later turn's
// message waits behind the shown one and never changes it, and toasts wait for every message
// and for each other.
#include "mainscreen/popUpQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using part = popUpQueue::part;

struct Arrival {
    uint64_t turn;
    part which;
    const char* text;
};

// "header | body | additional", a part never set as "-".
std::string said(const popUpMessage& m) {
    return m.header.value_or("-") + " | " + m.body.value_or("-") + " | " +
           m.additional.value_or("-");
}

// Every message in the order the player sees them, closing each in turn.
std::vector<std::string> seenInOrder(popUpQueue& q) {
    std::vector<std::string> seen;
    while (const popUpMessage* m = q.shown()) {
        seen.push_back(said(*m));
        q.close();
    }
    return seen;
}

TEST(PopUpQueue, OneTurnIsOneMessageAndALaterTurnWaitsBehindIt) {
    struct Case {
        const char* what;
        std::vector<Arrival> arrivals;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"the parts of one turn in any order",
         {{4, part::additional, "Happiness: +5"},
          {4, part::body, "I Meditated."},
          {4, part::header, "Meditate"}},
         {"Meditate | I Meditated. | Happiness: +5"}},
        {"a part said again within its turn: the last word",
         {{4, part::body, "I worked out."}, {4, part::header, "Gym"}, {4, part::body, "LOSER"}},
         {"Gym | LOSER | -"}},
        {"a report card, then the failed save of the day's finish",
         {{4, part::header, "Report card"},
          {4, part::body, "Grade: B"},
          {4, part::additional, "Grade point average: 3.0"},
          {9, part::header, "Not saved"},
          {9, part::body, "Your life could not be saved"}},
         {"Report card | Grade: B | Grade point average: 3.0",
          "Not saved | Your life could not be saved | -"}},
        {"three turns: each message has only its own parts",
         {{4, part::header, "Report card"},
          {4, part::body, "Grade: B"},
          {7, part::body, "Take that"},
          {7, part::additional, "Relationship: -5"},
          {9, part::body, "Your life could not be saved"}},
         {"Report card | Grade: B | -", "- | Take that | Relationship: -5",
          "- | Your life could not be saved | -"}},
        {"a waiting message is still composed by its own turn",
         {{4, part::body, "first"},
          {5, part::body, "second"},
          {5, part::header, "Two"},
          {6, part::body, "third"}},
         {"- | first | -", "Two | second | -", "- | third | -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popUpQueue q;
        for (const Arrival& a : c.arrivals) {
            const popUpMessage* before = q.shown();
            const std::string shownBefore = before ? said(*before) : "";
            q.compose(a.turn, a.which, a.text);
            // A part of a message waiting behind leaves the one on screen as it was.
            if (before && q.size() > 1) {
                EXPECT_EQ(said(*q.shown()), shownBefore);
            }
        }
        EXPECT_EQ(q.size(), c.seen.size());
        EXPECT_EQ(seenInOrder(q), c.seen);
        EXPECT_EQ(q.size(), 0u);
    }
}

TEST(PopUpQueue, WhatATurnSaysAfterClosingTheLastMessageIsANewOne) {
    popUpQueue q;
    q.compose(3, part::header, "Gym");
    q.compose(3, part::body, "I worked out.");
    q.close();
    q.compose(3, part::body, "Coming Soon");
    ASSERT_NE(q.shown(), nullptr);
    EXPECT_EQ(said(*q.shown()), "- | Coming Soon | -");
    q.close();
    q.close();  // nothing left to close
    EXPECT_EQ(q.shown(), nullptr);
}

TEST(PopUpQueue, ToastsWaitForEveryMessageAndForEachOther) {
    popUpQueue q;
    q.compose(1, part::body, "Report card");
    q.toast("Milestone: A first job", 3);
    q.toastSeen(5);  // under the card nothing counts
    EXPECT_EQ(q.toastShown(), nullptr);
    q.close();
    ASSERT_NE(q.toastShown(), nullptr);
    EXPECT_EQ(*q.toastShown(), "Milestone: A first job");

    q.toast("Milestone: A licence", 3);  // behind the first, which keeps its place
    q.toastSeen(2);
    EXPECT_EQ(*q.toastShown(), "Milestone: A first job");
    q.compose(2, part::body, "I Meditated.");  // over the toast, whose second waits
    q.toastSeen(5);
    EXPECT_EQ(q.toastShown(), nullptr);
    q.close();
    EXPECT_EQ(*q.toastShown(), "Milestone: A first job");
    q.toastSeen(1);
    EXPECT_EQ(*q.toastShown(), "Milestone: A licence");
    q.toastSeen(2.5f);
    EXPECT_EQ(*q.toastShown(), "Milestone: A licence");
    q.toastSeen(0.5f);
    EXPECT_EQ(q.toastShown(), nullptr);

    q.toast("Milestone: A lottery win", 3);
    q.dropToasts();
    EXPECT_EQ(q.toastShown(), nullptr);
}

}  // namespace
