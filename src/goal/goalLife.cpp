#include "goal/goalLife.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "college/collegeLife.h"
#include "day/events.h"
#include "goal/grades.h"
#include "goal/milestones.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "state/calendar.h"
#include "state/savedLife.h"

namespace fmt = platform::fmt;
using goal::kStudiesOver;

namespace {

// What the life log says when these happen; the log is part of the record.
constexpr const char* kLotteryWon = "I WON THE LOTTERY";
constexpr const char* kProfessor = " (Professor): </b>";

std::string percent(double share) {
    return fmt::Int(std::lround(share * 100)) + "%";
}

const char* degreeCaption(int degree) {
    static const char* const names[] = {"Bachelor's", "Master's", "Doctorate"};
    return degree >= goal::kBachelor && degree <= goal::kDoctorate ? names[degree] : "";
}

// Counters from a save may stand at any value: they stop at the top instead of overflowing.
void bump(int& n, bool when = true) {
    if (when) n = savedLife::nextCount(n);
}

void setIfChanged(platform::Text* t, std::string& shown, const std::string& text) {
    if (!t || shown == text) return;
    shown = text;
    t->setText(text);
}

}  // namespace

// ---- the day's hooks -----------------------------------------------------------------------

void goalLife::closeDay() {
    if (!active_ || player->dayCount <= 0 || player->dayCount <= record.lastDayClosed) return;
    const int day = player->dayCount;
    record.lastDayClosed = day;
    scanLog();
    notePartner();

    const bool weekDay = !calendar::isDayOff(events->dayOfWeek);
    const bool skipped = college && college->skippedForToday == 1;
    const bool studied = college && college->studiedHarderForToday == 1;
    if (weekDay) {
        bump(record.weekDaysTotal);
        bump(record.skippedTotal, skipped);
    }
    record.skipFreeDays = skipped ? 0 : savedLife::nextCount(record.skipFreeDays);
    bump(record.studiedTotal, studied);
    record.brokeDays =
        player->Bank < goal::kBrokeBelow ? savedLife::nextCount(record.brokeDays) : 0;
    if (player->taken == 1) {
        bump(record.partnerDays);
        record.longestRelationship = std::max(record.longestRelationship, record.partnerDays);
    }
    if (player->employed == 1 && player->pay > record.bestPay) {
        record.bestPay = player->pay;
        record.bestJob = player->pickedJobName;
    }

    if (studying() && day >= record.calendarStart) {
        goal::termRecord& t = record.current;
        bump(t.days);
        if (weekDay) {
            bump(t.weekDays);
            bump(t.attended, !skipped);
        }
        bump(t.studied, studied);
        t.intelligenceSum += std::clamp(static_cast<double>(player->Intelligence), 0.0, 99.0);
        if (goal::endsTerm(record.calendarStart, day)) endTerm(day);
    }
    checkMilestones(day);
}

void goalLife::wagePaid(long long paid) {
    if (!active_ || paid <= 0) return;
    record.earned = paid > LLONG_MAX - record.earned ? LLONG_MAX : record.earned + paid;
}

void goalLife::refreshed() {
    if (!active_ || player->dayCount <= 0) return;
    scanLog();
    notePartner();
    checkMilestones(player->dayCount);
    showStatus();
}

void goalLife::newLife() {
    // The saved life this one replaces is summed up before anything of it is written over.
    lifeStories = nlohmann::json::array();
    platform::SaveStore* store = events ? events->saveStore : nullptr;
    if (store) {
        auto stories = store->load("lifeStories");
        if (stories.status == platform::LoadResult::Status::Ok && stories.value.is_array())
            lifeStories = stories.value;
        ::player before;
        if (savedLife::Read r = savedLife::read(*store, before, false);
            r.status == platform::LoadResult::Status::Ok) {
            goal::record theirs;
            ::storeGameInfo things;
            std::string ignored;
            auto g = savedLife::dayKey(r, *store, "goal");
            if (g.status == platform::LoadResult::Status::Ok)
                goal::fromJson(g.value, theirs, ignored);
            auto a = savedLife::dayKey(r, *store, "assets");
            if (a.status == platform::LoadResult::Status::Ok)
                loadOwnedAssets(a.value, things, ignored);
            goal::lifeStory story = goal::storyOf({before, theirs, things}, "A new life began");
            lifeStories.push_back(goal::toJson(story));
            showStory(story);
        }
    }
    record = goal::record{};
    record.calendarStart = 1;
    active_ = true;
    if (infoPopUp) infoPopUp->dropToasts();
}

void goalLife::continuedLife() {
    showStatus();
}

// ---- what the record says ------------------------------------------------------------------

void goalLife::scanLog() {
    const auto& log = player->actionLog;
    if (record.logSeen > static_cast<int>(log.size()))
        record.logSeen = static_cast<int>(log.size());
    for (size_t i = record.logSeen; i < log.size(); ++i) {
        const std::string_view e = log[i];
        if (e.find(kLotteryWon) != std::string::npos) bump(record.lotteryWins);
        const size_t prof = e.find(kProfessor);
        if (prof == std::string::npos) continue;
        bump(record.teacherArguments);
        bump(record.current.arguments, studying());
        const size_t open = e.rfind("<b>", prof);
        if (open == std::string::npos) continue;
        std::string name(e.substr(open + 3, prof - open - 3));
        auto& argued = record.arguedTeachers;
        if (std::find(argued.begin(), argued.end(), name) == argued.end()) argued.push_back(name);
    }
    record.logSeen = static_cast<int>(log.size());
}

void goalLife::notePartner() {
    if (player->taken != 1) {
        record.partner.clear();
        record.partnerDays = 0;
        return;
    }
    if (record.partner == player->relationshipName && !record.partner.empty()) return;
    record.partner = player->relationshipName;
    record.partnerDays = 0;
    auto& all = record.partners;
    if (std::find(all.begin(), all.end(), record.partner) == all.end())
        all.push_back(record.partner);
}

void goalLife::checkMilestones(int day) {
    record.highestBank = std::max(record.highestBank, player->Bank);
    const auto reachedNow = goal::newlyReached(view());
    for (const goal::milestone* m : reachedNow) record.milestones.push_back({m->id, day});
    if (reachedNow.empty() || !infoPopUp) return;
    // One line for the first; the others wait on the Milestones screen.
    std::string toast = std::string("Milestone: ") + reachedNow.front()->text;
    if (reachedNow.size() > 1)
        toast += "\nand " + fmt::Int(static_cast<long long>(reachedNow.size() - 1)) + " more";
    infoPopUp->toast(std::move(toast));
}

std::string goalLife::termName(int degree, int term) const {
    std::string name =
        "Year " + fmt::Int((term - 1) / 2 + 1) + " \u00B7 Term " + fmt::Int((term - 1) % 2 + 1);
    return degree == goal::kBachelor ? name
                                     : std::string(degreeCaption(degree)) + " \u00B7 " + name;
}

void goalLife::endTerm(int day) {
    const goal::termGrade g = goal::gradeOf(record.current);
    int number = 1;
    for (const auto& t : record.terms) number += t.degree == record.degree;
    record.terms.push_back({record.degree, number, day, record.current, g.letter, g.points});
    const goal::termRecord ended = record.current;
    record.current = {};
    const int degree = record.degree;
    const double gpa = goal::gradePointAverage(record.terms, degree);
    const std::string name = termName(degree, number);

    const std::string parts =
        "Attendance: " + percent(g.attendance) + " (" + fmt::Int(ended.attended) + " of " +
        fmt::Int(ended.weekDays) + " week days)\nStudied hard: " + fmt::Int(g.studied) +
        " days\nMean intelligence: " + fmt::Int(std::lround(g.meanIntelligence)) +
        "\nArguments with professors: " + fmt::Int(g.arguments);
    events->LogStringWithReturn("Report card, " + name + ": <b>" + g.letter + "</b> (attended " +
                                percent(g.attendance) + ", studied hard " + fmt::Int(g.studied) +
                                " days, mean intelligence " +
                                fmt::Int(std::lround(g.meanIntelligence)) + ", arguments " +
                                fmt::Int(g.arguments) + "). GPA " + goal::shownPoints(gpa) + ".");
    std::string header = "Report card";
    std::string body = name + "\n<b>Grade: " + g.letter + "</b>\n" + parts;
    std::string footer = "Grade point average: " + goal::shownPoints(gpa) + " after " +
                         fmt::Int(number) + (number == 1 ? " term" : " terms");
    if (g.points >= goal::kDeansListPoints) footer += "\nOn the dean's list!";

    switch (goal::outcomeAfter(record.terms, degree)) {
        case goal::termOutcome::goOn:
            break;
        case goal::termOutcome::extraTerm:
            footer += "\nBelow a D on average: another term before you can graduate.";
            events->LogStringWithReturn("My grades are too low to graduate: another term.");
            break;
        case goal::termOutcome::graduate: {
            const std::string honours = goal::honoursFor(gpa);
            record.graduations.push_back({degree, day, gpa, honours});
            header = "Graduation day";
            body = "You graduate with a " + std::string(goal::kDegreeNames[degree]) +
                   (player->courseName.empty() ? "" : " in " + player->courseName) +
                   (honours.empty() ? "" : ", " + honours) +
                   "!\nGrade point average: " + goal::shownPoints(gpa) + "\n\nLast report card, " +
                   name + ": " + g.letter;
            events->LogStringWithReturn(
                "<b>Graduation day</b>: a " + std::string(goal::kDegreeNames[degree]) +
                (honours.empty() ? "" : ", " + honours) + " (GPA " + goal::shownPoints(gpa) + ").");
            record.degree = degree + 1;
            record.degreeStartTerm = goal::placeOf(record.calendarStart, day).term + 1;
            footer = record.degree <= goal::kDoctorate
                         ? std::string("Next: the ") + goal::kDegreeNames[record.degree] + "."
                         : "Your studies are complete.";
            checkMilestones(day);  // the degree's own, so the story counts them
            tellStory("Graduation");
            break;
        }
        case goal::termOutcome::letGo:
            record.letGo = true;
            record.degree = kStudiesOver;
            header = "Let go";
            body = "After " + fmt::Int(number) +
                   " terms your grades still average below a D, and the college lets you go.";
            events->LogStringWithReturn("<b>The college let me go.</b>");
            checkMilestones(day);
            tellStory("Let go");
            break;
    }
    events->DisplayLoggedText();
    infoPopUp->notice({.header = header, .body = body, .additional = footer});
}

void goalLife::tellStory(const std::string& ending) {
    goal::lifeStory story = goal::storyOf(view(), ending);
    record.story = goal::toJson(story);
    showStory(story);
}

void goalLife::showStory(const goal::lifeStory& story) {
    if (storyTitleText) storyTitleText->setText(goal::storyHeading(story));
    if (storyText) storyText->setText(goal::storyText(story));
    if (lifeStoryPanel) lifeStoryPanel->SetActive(true);
}

void goalLife::showStatus() {
    setIfChanged(termText, shownStatus_, goal::statusLine(record, player->dayCount));
    std::string average = "<b>Grade point average:</b> ";
    if (record.terms.empty())
        average += "no report card yet";
    else
        average += goal::shownPoints(goal::gradePointAverage(record.terms)) + " (" +
                   fmt::Int(static_cast<long long>(record.terms.size())) +
                   (record.terms.size() == 1 ? " term)" : " terms)");
    if (studying()) average += "\n" + std::string(degreeCaption(record.degree));
    setIfChanged(gradePointAverageText, shownAverage_, average);
}

// ---- the screens ---------------------------------------------------------------------------

void goalLife::showMilestones() {
    const auto& all = goal::milestones();
    if (milestonesCountText)
        milestonesCountText->setText(
            "<b>" + fmt::Int(static_cast<long long>(record.milestones.size())) + " of " +
            fmt::Int(static_cast<long long>(all.size())) + "</b> reached");
    std::string text;
    for (const auto& r : record.milestones) {
        const goal::milestone* m = goal::milestoneById(r.id);
        text += "Day " + fmt::Grouped(r.day) + ": " + (m ? m->text : r.id.c_str()) + "\n";
    }
    if (record.milestones.empty()) text = "None yet: every part of a life has some.";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (milestonesText) milestonesText->setText(text);
    if (milestonesPanel) milestonesPanel->SetActive(true);
}

void goalLife::showLifeStory() {
    showStory(goal::storyOf(view(), "So far"));
}

// ---- saving --------------------------------------------------------------------------------

nlohmann::json goalLife::saved() {
    return savedJson_.of(record);
}

bool goalLife::read(const nlohmann::json* stored, std::string& error) {
    loaded_ = goal::record{};
    return !stored || goal::fromJson(*stored, loaded_, error);
}

void goalLife::apply() {
    record = std::move(loaded_);
    // A life from before the calendar: its continue plays the next day, week 1 of term 1.
    if (record.calendarStart == 0) {
        record.calendarStart = savedLife::nextCount(player->dayCount);
        record.lastDayClosed = player->dayCount;
        record.logSeen = static_cast<int>(player->actionLog.size());
    }
    active_ = true;
}

bool goalLife::readStories(const nlohmann::json* stored, std::string& error) {
    loadedStories_ = nlohmann::json::array();
    if (!stored) return true;
    if (!stored->is_array()) {
        error = "expected a list of stories";
        return false;
    }
    loadedStories_ = *stored;
    return true;
}

void goalLife::applyStories() {
    lifeStories = std::move(loadedStories_);
}

// ---- scripts -------------------------------------------------------------------------------

std::string goalLife::termReport() const {
    const goal::termRecord& t = record.current;
    // A term not a day old yet is graded at today's intelligence.
    goal::termRecord graded = t;
    if (graded.days == 0) {
        graded.days = 1;
        graded.intelligenceSum = std::clamp(static_cast<double>(player->Intelligence), 0.0, 99.0);
    }
    const goal::termGrade g = goal::gradeOf(graded);
    std::string out =
        "term: " +
        (studying() ? goal::statusLine(record, player->dayCount) : goal::statusLine(record, 0)) +
        "\n";
    out += "days: " + fmt::Int(t.days) + "\n";
    out += "week days: " + fmt::Int(t.weekDays) + "\n";
    out += "attended: " + fmt::Int(t.attended) + "\n";
    out += "attendance: " + percent(g.attendance) + "\n";
    out += "studied hard: " + fmt::Int(t.studied) + "\n";
    out += "mean intelligence: " + fmt::Int(std::lround(g.meanIntelligence)) + "\n";
    out += "arguments with professors: " + fmt::Int(t.arguments) + "\n";
    out +=
        "grade point average: " + goal::shownPoints(goal::gradePointAverage(record.terms)) + "\n";
    out += "grade: " + g.letter + "\n";
    return out;
}

std::string goalLife::milestonesReport() const {
    std::string out;
    for (const auto& r : record.milestones) {
        const goal::milestone* m = goal::milestoneById(r.id);
        out += "day " + fmt::Int(r.day) + ": " + (m ? m->text : r.id.c_str()) + "\n";
    }
    return out;
}
