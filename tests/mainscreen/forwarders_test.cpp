// The controller's forwarders: each hands the open entry to what its builder set, and one no
// builder set fails where it can be seen, as a button no builder could wire does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "ui/ScreenContext.h"

namespace {

struct Forwarder {
    const char* name;
    void (UIController::*press)();
    std::function<void()> UIController::Forwarders::*slot;
};

const Forwarder kForwarders[] = {
    {"getBuddy", &UIController::getBuddy, &UIController::Forwarders::getBuddy},
    {"buddyArgument", &UIController::OnBuddyArgumentButtonClick,
     &UIController::Forwarders::buddyArgument},
    {"buddyHangOut", &UIController::OnBuddyHangOutButtonClick,
     &UIController::Forwarders::buddyHangOut},
    {"buddyDate", &UIController::onBuddyDateButtonClick, &UIController::Forwarders::buddyDate},
    {"classmateArgument", &UIController::OnClassMateArgumentButtonClick,
     &UIController::Forwarders::classmateArgument},
    {"classmateHangOut", &UIController::OnClassMateHangOutButtonClick,
     &UIController::Forwarders::classmateHangOut},
    {"classmateDate", &UIController::onClassmateDateButtonClick,
     &UIController::Forwarders::classmateDate},
    {"teacherArgument", &UIController::OnTeacherArgumentButtonClick,
     &UIController::Forwarders::teacherArgument},
    {"partTimeJobs", &UIController::onPartTimeJobsButtonClick,
     &UIController::Forwarders::partTimeJobs},
    {"breakUp", &UIController::BreakUp, &UIController::Forwarders::breakUp},
    {"exes", &UIController::onExesButtonClicked, &UIController::Forwarders::exes},
    {"dateEx", &UIController::dateEx, &UIController::Forwarders::dateEx},
};

// A controller on its own object, with a life that has an ex (so the exes button goes on to
// its forwarder).
struct Bare {
    platform::GameObject manager{"UI Manager"};
    player record;
    UIController& ctl = manager.AddComponent<UIController>();
    Bare() {
        record.exList.push_back({"Sam Ortiz", "Male", 21, 30, 0, 0, "", 0});
        ctl.player = &record;
    }
};

TEST(Forwarders, EachRunsWhatItsBuilderSet) {
    for (const Forwarder& f : kForwarders) {
        SCOPED_TRACE(f.name);
        Bare b;
        int ran = 0;
        b.ctl.forward.*f.slot = [&ran] { ++ran; };
        (b.ctl.*f.press)();
        EXPECT_EQ(ran, 1);
    }
}

TEST(Forwarders, OneNoBuilderSetThrowsNamingItOrIsAWarning) {
    for (const Forwarder& f : kForwarders) {
        SCOPED_TRACE(f.name);
        Bare b;
        try {
            (b.ctl.*f.press)();
            ADD_FAILURE() << "an unset forwarder was pressed without a word";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "no forwarder \"" + std::string(f.name) + "\" was set");
        }
    }
    // Where wiring is not strict (a release build) the press is a warning and does nothing.
    ui::strictWiring = false;
    Bare b;
    platform::DebugLog::clear();
    EXPECT_NO_THROW(b.ctl.OnBuddyHangOutButtonClick());
    ui::strictWiring = true;
    ASSERT_FALSE(platform::DebugLog::lines().empty());
    EXPECT_EQ(platform::DebugLog::lines().back().level, platform::DebugLog::Level::Warning);
    EXPECT_EQ(platform::DebugLog::lines().back().text, "no forwarder \"buddyHangOut\" was set");
}

}  // namespace
