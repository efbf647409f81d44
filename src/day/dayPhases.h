// The places in the day where the activities join it, by name. The day runs each phase's
// steps when it reaches that place among its own steps; a builder joins a phase by its name
// and does not care who else joined it. Within a phase the order of the steps must not
// matter: two steps that must run one before the other belong to two phases.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// In the order a life reaches them.
enum class dayPhase {
    // The reset of a new life, before its first press: what each activity keeps of a life
    // starts anew; what is read of the life it replaces is read from the save, not from them.
    startANewLife,
    // A saved life is shown again, once a scene, before the continue's own press.
    showTheSavedLife,
    // A day press, before its heading. The day that ends is counted as it stands, with its
    // once-a-day flags still set (the chart's row, the goal's record and report card) ...
    countTheDay,
    // ... then told in the log after what the count wrote (the classes attended) ...
    logTheDay,
    // ... then its once-a-day chances start anew; the day's own flags follow.
    clearTheDaysFlags,
    // A life's first press, after the family is drawn and told: the life's first steps (the
    // enrolment).
    beginTheLife,
    // The finish of a week-day press, once the sleep and the job's hours are taken: the day's
    // classes.
    goToClasses,
};

class dayPhases {
public:
    using Step = std::function<void()>;
    struct joined {
        std::string who;  // the activity that joined, as the phase's list names it
        Step step;
    };
    static constexpr int kCount = static_cast<int>(dayPhase::goToClasses) + 1;

    void join(dayPhase phase, std::string who, Step step);
    // Runs the phase's steps (in the order they joined, or backwards; see below).
    void run(dayPhase phase) const;
    // Who joined the phase, in the order they joined.
    std::vector<std::string> joinedBy(dayPhase phase) const;
    // The phase's name, as the code spells it ("countTheDay").
    static const char* nameOf(dayPhase phase);

    // Runs every phase's steps backwards. The tests play the same life both ways to show that
    // no phase depends on the order its steps joined in.
    static bool backwards;

private:
    std::array<std::vector<joined>, kCount> steps_;
};
