/*
 * Keeps one list of steps per phase, indexed by the enum's value, and calls them when the day
 * reaches that phase. join appends and run walks the list, forwards or backwards by one switch
 * shared by all instances.
 */
#include "day/dayPhases.h"

#include <stdexcept>
#include <utility>

bool dayPhases::backwards = false;

void dayPhases::join(dayPhase phase, std::string who, Step step) {
    // A builder's mistake, said where it is made rather than at the day's press.
    if (!step) throw std::invalid_argument("an empty step joins " + std::string(nameOf(phase)));
    steps_[static_cast<size_t>(phase)].push_back({std::move(who), std::move(step)});
}

void dayPhases::run(dayPhase phase) const {
    // Walked in place, so a step must not join the phase that is running: push_back could move the
    // list under the loop.
    const auto& steps = steps_[static_cast<size_t>(phase)];
    if (backwards) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) it->step();
    } else {
        for (const auto& s : steps) s.step();
    }
}

std::vector<std::string> dayPhases::joinedBy(dayPhase phase) const {
    std::vector<std::string> out;
    for (const auto& s : steps_[static_cast<size_t>(phase)]) out.push_back(s.who);
    return out;
}

const char* dayPhases::nameOf(dayPhase phase) {
    switch (phase) {
        case dayPhase::startANewLife:
            return "startANewLife";
        case dayPhase::showTheSavedLife:
            return "showTheSavedLife";
        case dayPhase::countTheDay:
            return "countTheDay";
        case dayPhase::logTheDay:
            return "logTheDay";
        case dayPhase::clearTheDaysFlags:
            return "clearTheDaysFlags";
        case dayPhase::beginTheLife:
            return "beginTheLife";
        case dayPhase::goToClasses:
            return "goToClasses";
    }
    // Reached only by a value outside the enum; without a default, compilers can warn of an
    // unnamed phase.
    return "?";
}
