/*
 * Counts ended days into `record` and derives grades, milestones, the ending and the life story
 * from those counts. closeDay adds the day and, on a term's last day, hands over to endTerm, which
 * lets the studies go on, holds the day for a graduation choice, or finishes the life through
 * endLife. refreshed catches up on birthdays, the log and milestones between closings and redraws
 * the status. Loading takes two steps: read fills `loaded_`, then apply moves it into `record`.
 * Until apply or newLife sets `active_`, the hooks that count days, wages and classmates do
 * nothing.
 */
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
#include "state/Content.h"
#include "state/calendar.h"
#include "state/savedLife.h"

namespace fmt = platform::fmt;
using goal::kStudiesOver;

namespace {

// What the life log says when these happen; the log is part of the record.
constexpr const char* kLotteryWon = "I WON THE LOTTERY";
// scanLog takes the text between the last opening bold tag and this marker as the teacher's name,
// so it must match the log's wording to the letter, leading space included.
constexpr const char* kProfessor = " (Professor): </b>";

// Rounds to the nearest whole percent, halves away from zero: a share of 0.875 gives 87.5 and
// reads 88%.
std::string percent(double share) {
    return fmt::Int(std::lround(share * 100)) + "%";
}

// The degree itself is the index, so kBachelor to kDoctorate must stay 0 to 2 in this order. A
// degree outside them, such as the one that marks finished studies, gives an empty caption instead
// of a read past the array.
const char* degreeCaption(int degree) {
    static const char* const names[] = {"Bachelor's", "Master's", "Doctorate"};
    return degree >= goal::kBachelor && degree <= goal::kDoctorate ? names[degree] : "";
}

// Counters from a save may stand at any value: they stop at the top instead of overflowing.
void bump(int& n, bool when = true) {
    if (when) n = savedLife::nextCount(n);
}

// `shown` remembers the last text given to the widget, so an unchanged text costs no new layout.
// With no widget it is left alone, and the text is still set on a later call that has one.
void setIfChanged(platform::Text* t, std::string& shown, const std::string& text) {
    if (!t || shown == text) return;
    shown = text;
    t->setText(text);
}

}  // namespace

// ---- the day's hooks -----------------------------------------------------------------------

void goalLife::closeDay() {
    // `lastDayClosed` makes a second press on the same day harmless: without it the day's counts
    // would double and a term could be graded twice.
    if (!active_ || player->dayCount <= 0 || player->dayCount <= record.lastDayClosed) return;
    const int day = player->dayCount;
    record.lastDayClosed = day;
    // The log is read before the term can end below, so today's arguments weigh on this term's
    // grade and not on the next. The partner is noted before partnerDays goes up, so the first
    // closed day with someone new counts as 1.
    scanLog();
    notePartner();

    const bool weekDay = !calendar::isDayOff(events->dayOfWeek);
    const bool skipped = college && college->skippedForToday == 1;
    const bool studied = college && college->studiedHarderForToday == 1;
    // Attendance is measured in week days, so a skip flag standing on a day off adds nothing to
    // the skipped total.
    if (weekDay) {
        bump(record.weekDaysTotal);
        bump(record.skippedTotal, skipped);
    }
    // A run of days in a row, days off included: a skip sets it back to 0, and seven days without
    // one bring it to 7.
    record.skipFreeDays = skipped ? 0 : savedLife::nextCount(record.skipFreeDays);
    bump(record.studiedTotal, studied);
    // Also a run: one day closed with at least kBrokeBelow in the bank ends it.
    record.brokeDays =
        player->Bank < goal::kBrokeBelow ? savedLife::nextCount(record.brokeDays) : 0;
    if (player->taken == 1) {
        bump(record.partnerDays);
        record.longestRelationship = std::max(record.longestRelationship, record.partnerDays);
    }
    // Strictly more pay is asked for, so of two jobs with equal pay the earlier one keeps its name
    // as the best.
    if (player->employed == 1 && player->pay > record.bestPay) {
        record.bestPay = player->pay;
        record.bestJob = player->pickedJobName;
    }

    // calendarStart can lie one day ahead of the current day, as apply sets it for a life without
    // a calendar; a day before it belongs to no term.
    if (studying() && day >= record.calendarStart) {
        goal::termRecord& t = record.current;
        bump(t.days);
        if (weekDay) {
            bump(t.weekDays);
            bump(t.attended, !skipped);
        }
        bump(t.studied, studied);
        // The term's weeks start with it: beyond a few days a week, study counts no more.
        if ((t.days - 1) % 7 == 0) t.weekStudied = 0;
        // Today is added before the test, so study day number kStudyDaysAWeek still counts and the
        // next one in the same week does not. The week starts afresh on term days 1, 8, 15 and so
        // on.
        if (studied) {
            t.weekStudied = std::min(t.weekStudied + 1, 7);
            bump(t.studyCounted, t.weekStudied <= goal::kStudyDaysAWeek);
        }
        // Brought into 0 to 99 before it is summed, so that one far-off value cannot distort the
        // mean of the whole term.
        const double mind = std::clamp(static_cast<double>(player->Intelligence), 0.0, 99.0);
        t.intelligenceSum += mind;
        // A negative start means that none is set yet. endTerm carries the end value over, so in a
        // following term of running studies this day does not replace it.
        if (t.intelligenceStart < 0) t.intelligenceStart = mind;
        t.intelligenceEnd = mind;
        const double happy = std::clamp(static_cast<double>(player->happiness), 0.0, 99.0);
        const double well = std::clamp(static_cast<double>(player->health), 0.0, 99.0);
        // The number of days behind the happiness and health sums, kept apart from `days`;
        // termReport leaves both means out while it is 0.
        bump(t.moodDays);
        t.happinessSum += happy;
        t.healthSum += well;
        bump(t.lowHappinessDays, happy <= goal::kWornOutAt);
        bump(t.lowHealthDays, well <= goal::kWornOutAt);
        // This has to stay last in the block: endTerm grades record.current and then resets it,
        // and `t` refers to that same object, so a count added afterwards would land in the next
        // term.
        if (goal::endsTerm(record.calendarStart, day)) endTerm(day);
    }
    // Comes after the term's end, so a report card given today is already in the record when the
    // milestones are judged.
    checkMilestones(day);
}

void goalLife::wagePaid(long long paid) {
    if (!active_ || paid <= 0) return;
    // The room left is compared before adding, because the sum itself could overflow: with 10 left
    // below LLONG_MAX, a wage of 25 puts the total at LLONG_MAX.
    record.earned = paid > LLONG_MAX - record.earned ? LLONG_MAX : record.earned + paid;
}

void goalLife::refreshed() {
    if (!active_ || player->dayCount <= 0) return;
    // Birthdays come first because they change the age, which the milestone check can see and the
    // status text prints.
    countBirthdays();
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
        // Stories that are missing, unreadable or not an array leave the empty list set above, and
        // the new life starts all the same.
        if (stories.status == platform::LoadResult::Status::Ok && stories.value.is_array())
            lifeStories = stories.value;
        ::player before;
        // The old life is read into local objects, so summing it up does not touch the live
        // player. With no readable save there is no story to add.
        if (savedLife::Read r = savedLife::read(*store, before, false);
            r.status == platform::LoadResult::Status::Ok) {
            goal::record theirs;
            ::storeGameInfo things;
            std::string ignored;
            // A goal record or assets that cannot be loaded do not stop the story: it is then told
            // from the player and whatever was read.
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
    // A blank record drops the old life's terms, milestones and ending in one go. Its calendar
    // then starts at 1, which makes day 1 the first day of the first term.
    record = goal::record{};
    record.calendarStart = 1;
    record.ageCheckedDay = 1;  // the age drawn is the age on day 1
    active_ = true;
    // Toasts and news still waiting belong to the life just replaced and would otherwise be
    // announced in the new one.
    if (infoPopUp) infoPopUp->dropToasts();
    news.clear();
}

void goalLife::continuedLife() {
    // A life saved by an older game after its studies were over goes on no longer: it ends as
    // its studies did, now.
    if (record.degree >= kStudiesOver && !record.lifeOver)
        endLife(record.letGo ? goal::kLetGo : goal::kStudiesComplete);
    showStatus();
}

void goalLife::hungOutWith(const std::string& classmate) {
    if (!active_ || classmate.empty()) return;
    auto& known = record.classmatesKnown;
    // A name is added once however often they meet, so the length of the list is the number of
    // different classmates.
    if (std::find(known.begin(), known.end(), classmate) == known.end()) known.push_back(classmate);
}

// Tests the days after ageCheckedDay up to today, so repeated calls on one day add no second
// birthday, and several days passing at once miss none: checked on day 10 and called on day 13, it
// tests 11, 12 and 13. A gap of more than two years restarts the count at today, which also keeps
// the loop short.
void goalLife::countBirthdays() {
    const int day = player->dayCount;
    // A life saved before birthdays were counted starts counting from the day it is shown.
    if (record.ageCheckedDay <= 0 || day - record.ageCheckedDay > 2 * goal::kYearDays)
        record.ageCheckedDay = day;
    bool had = false;
    // (Counted in a wider number: a day may stand at the largest a counter holds.)
    for (long long d = record.ageCheckedDay + 1LL; d <= day; ++d) {
        if (!goal::isBirthday(player->birthDay, static_cast<int>(d))) continue;
        player->age = std::min(player->age + 1, savedLife::kMaxAge);
        bump(record.birthdays);
        events->LogStringWithReturn("<b>Today is my birthday: I am " + fmt::Int(player->age) +
                                    ".</b>");
        had = true;
    }
    // Never moved back: if the day stood lower than the one checked, a birthday already counted
    // could be counted again.
    record.ageCheckedDay = std::max(record.ageCheckedDay, day);
    if (!had) return;
    if (events->ageText) events->ageText->setText("Age:" + fmt::Int(player->age));
    events->DisplayLoggedText();
}

// ---- what the record says ------------------------------------------------------------------

void goalLife::scanLog() {
    const auto& log = player->actionLog;
    // logSeen is the index of the first entry not yet read. If the log has become shorter it is
    // pulled back to the end, so that entries added from here on are still noticed.
    if (record.logSeen > static_cast<int>(log.size()))
        record.logSeen = static_cast<int>(log.size());
    for (size_t i = record.logSeen; i < log.size(); ++i) {
        const std::string_view e = log[i];
        if (e.find(kLotteryWon) != std::string::npos) bump(record.lotteryWins);
        const size_t prof = e.find(kProfessor);
        if (prof == std::string::npos) continue;
        bump(record.teacherArguments);
        // The life's total above counts arguments at any time, the term's only while studying,
        // since after that there is no term to grade.
        bump(record.current.arguments, studying());
        // The nearest bold tag before the marker opens the name, and its 3 characters are skipped.
        // With the tag at 0 and a name of four letters, `prof` is 7, and 7 - 0 - 3 = 4 characters
        // are taken from position 3. Without a tag the argument has still been counted, but no
        // name is listed.
        const size_t open = e.rfind("<b>", prof);
        if (open == std::string::npos) continue;
        std::string name(e.substr(open + 3, prof - open - 3));
        auto& argued = record.arguedTeachers;
        if (std::find(argued.begin(), argued.end(), name) == argued.end()) argued.push_back(name);
    }
    record.logSeen = static_cast<int>(log.size());
}

void goalLife::notePartner() {
    // Being single clears the name, so going back to a former partner starts the days at 0 again,
    // while the search in `partners` keeps that name from being listed twice.
    if (player->taken != 1) {
        record.partner.clear();
        record.partnerDays = 0;
        return;
    }
    // The same partner keeps the running count; a changed name falls through and starts a new
    // relationship at 0 days.
    if (record.partner == player->relationshipName && !record.partner.empty()) return;
    record.partner = player->relationshipName;
    record.partnerDays = 0;
    auto& all = record.partners;
    if (std::find(all.begin(), all.end(), record.partner) == all.end())
        all.push_back(record.partner);
}

void goalLife::checkMilestones(int day) {
    // Raised before the view is judged, so a milestone that looks at the highest balance sees
    // today's. The peak stays when the money is spent.
    record.highestBank = std::max(record.highestBank, player->Bank);
    const auto reachedNow = goal::newlyReached(view());
    for (const goal::milestone* m : reachedNow) {
        // Stored with its day even when there is no pop-up to show it; the toasts below are
        // display alone.
        record.milestones.push_back({m->id, day});
        news.push_back(std::string("Milestone: ") + m->text);
    }
    if (reachedNow.empty() || !infoPopUp) return;
    // Every milestone by name: two to a toast, so each fits its two lines, one toast after
    // another.
    for (size_t i = 0; i < reachedNow.size(); i += 2) {
        if (i + 1 < reachedNow.size())
            infoPopUp->toast(std::string("Milestones: ") + reachedNow[i]->text + " and " +
                             reachedNow[i + 1]->text);
        else
            infoPopUp->toast(std::string("Milestone: ") + reachedNow[i]->text);
    }
}

// Two terms make a year: term 5 gives (5 - 1) / 2 + 1 = 3 and (5 - 1) % 2 + 1 = 1, so "Year 3 ·
// Term 1". Beyond the bachelor's the degree is put in front, because the numbering starts again
// with each degree.
std::string goalLife::termName(int degree, int term) const {
    std::string name =
        "Year " + fmt::Int((term - 1) / 2 + 1) + " \u00B7 Term " + fmt::Int((term - 1) % 2 + 1);
    return degree == goal::kBachelor ? name
                                     : std::string(degreeCaption(degree)) + " \u00B7 " + name;
}

// The first row with exactly this letter decides. No row, or no content, gives 0, which endTerm
// takes as no award.
long long goalLife::scholarshipFor(const std::string& grade) const {
    if (!content) return 0;
    for (const auto& row : content->lifeEnds.scholarships)
        if (row.grade == grade) return row.amount;
    return 0;
}

void goalLife::endTerm(int day) {
    const goal::termGrade g = goal::gradeOf(record.current);
    int number = 1;
    // Counts the earlier terms of this degree alone, so the first term of a master's is number 1
    // again. It has to run before this term is added.
    for (const auto& t : record.terms) number += t.degree == record.degree;
    record.terms.push_back({record.degree, number, day, record.current, g.letter, g.points});
    // The report below still needs the term's counts after record.current is cleared, hence the
    // copy.
    const goal::termRecord ended = record.current;
    record.current = {};
    // The next term's mind starts where this one's ended.
    record.current.intelligenceStart = ended.intelligenceEnd;
    // Kept aside because graduating moves record.degree on, while the average, the name and the
    // texts are about the degree just studied. The average includes this term, which was stored
    // above.
    const int degree = record.degree;
    const double gpa = goal::gradePointAverage(record.terms, degree);
    const std::string name = termName(degree, number);

    std::string parts =
        "Attendance: " + percent(g.attendance) + " (" + fmt::Int(ended.attended) + " of " +
        fmt::Int(ended.weekDays) + " week days)\nStudied hard: " + fmt::Int(g.studied) + " days, " +
        fmt::Int(g.studyCounted) +
        " counted\nMean intelligence: " + fmt::Int(std::lround(g.meanIntelligence)) + " (grown " +
        percent(g.gain) + ")\nArguments with professors: " + fmt::Int(g.arguments);
    if (!g.wornOut.empty()) parts += "\n" + g.wornOut;
    // The log keeps the result in one line for good, while the fuller text in `parts` goes into
    // the pop-up or is dropped when the outcome has its own message.
    events->LogStringWithReturn("Report card, " + name + ": <b>" + g.letter + "</b> (attended " +
                                percent(g.attendance) + ", studied hard " + fmt::Int(g.studied) +
                                " days, mean intelligence " +
                                fmt::Int(std::lround(g.meanIntelligence)) + ", arguments " +
                                fmt::Int(g.arguments) + "). GPA " + goal::shownPoints(gpa) + ".");
    if (!g.wornOut.empty()) events->LogStringWithReturn(g.wornOut + ".");
    std::string header = "Report card";
    std::string body = name + "\n<b>Grade: " + g.letter + "</b>\n" + parts;
    std::string footer = "Grade point average: " + goal::shownPoints(gpa) + " after " +
                         fmt::Int(number) + (number == 1 ? " term" : " terms");
    if (g.points >= goal::kDeansListPoints) {
        footer += "\nOn the dean's list!";
        // An F in an earlier term of this degree blocks the money but not the place on the dean's
        // list.
        const long long award = record.scholarshipLost ? 0 : scholarshipFor(g.letter);
        if (award > 0) {
            // The award goes to the bank and into its own total, apart from the wages that
            // wagePaid adds up.
            events->updateBank(static_cast<int>(award));
            record.scholarships += award;
            footer += " A scholarship of $" + fmt::Grouped(static_cast<double>(award)) + ".";
            events->LogStringWithReturn("My grades won me a scholarship of $" +
                                        fmt::Grouped(static_cast<double>(award)) + ".");
        } else if (record.scholarshipLost) {
            footer += " No scholarship: it was lost with a failed term.";
        }
    }
    // Said at the first failed term of a degree and not again at later ones; graduating clears the
    // flag, so the next degree starts with scholarships open.
    if (g.letter == "F" && !record.scholarshipLost) {
        record.scholarshipLost = true;
        footer += "\nA failed term: no more scholarships in this degree.";
        events->LogStringWithReturn("I failed a term and lost any scholarship for this degree.");
    }

    // The outcome depends on all the stored terms of this degree. Going on and the extra term
    // break out to the common report card at the end; graduating and being let go show their own
    // message and return.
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
            const std::string graduated =
                "You graduate with a " + std::string(goal::kDegreeNames[degree]) +
                (player->courseName.empty() ? "" : " in " + player->courseName) +
                (honours.empty() ? "" : ", " + honours) +
                "!\nGrade point average: " + goal::shownPoints(gpa) + "\n\nLast report card, " +
                name + ": " + g.letter;
            events->LogStringWithReturn(
                "<b>Graduation day</b>: a " + std::string(goal::kDegreeNames[degree]) +
                (honours.empty() ? "" : ", " + honours) + " (GPA " + goal::shownPoints(gpa) + ").");
            record.degree = degree + 1;
            // Today is the last day of its term, so the next degree starts one term later:
            // graduating at the end of term 8 gives 9.
            record.degreeStartTerm = goal::placeOf(record.calendarStart, day).term + 1;
            record.scholarshipLost = false;
            checkMilestones(day);  // the degree's own, so the story counts them
            if (record.degree <= goal::kDoctorate) {
                // The next degree's first day waits on the choice.
                record.choicePending = true;
                // The story is stored but not opened, because the choice panel is about to take
                // the screen. The report card's closing lines go into that panel's text, as this
                // path returns before the common notice.
                tellStory("Graduation", false);
                events->DisplayLoggedText();
                if (graduationChoiceText)
                    graduationChoiceText->setText(
                        graduated + "\n\n" + footer + "\n\n<b>Go on to the " +
                        goal::kDegreeNames[record.degree] + ", or start a career?</b>");
                askGraduationChoice();
                return;
            }
            events->DisplayLoggedText();
            infoPopUp->notice({.header = "Graduation day",
                               .body = graduated,
                               .additional = "Your studies are complete."});
            endLife(goal::kStudiesComplete);
            return;
        }
        case goal::termOutcome::letGo:
            // Set before endLife, so the epilogue and the story are made from a record that
            // already says how the studies ended.
            record.letGo = true;
            header = "Let go";
            body = "After " + fmt::Int(number) +
                   " terms your grades still average below a D, and the college lets you go.";
            events->LogStringWithReturn("<b>The college let me go.</b>");
            events->DisplayLoggedText();
            infoPopUp->notice({.header = header, .body = body, .additional = footer});
            endLife(goal::kLetGo);
            return;
    }
    events->DisplayLoggedText();
    infoPopUp->notice({.header = header, .body = body, .additional = footer});
}

// ---- the end of a life ---------------------------------------------------------------------

void goalLife::askGraduationChoice() {
    if (goOnStudyingCaption && record.degree <= goal::kDoctorate)
        goOnStudyingCaption->setText(std::string("Go on to the ") +
                                     goal::kDegreeNames[record.degree]);
    // Right after a graduation the text holds the full report and is kept. It is empty when the
    // choice is asked again without that report, as after loading, and then this short question
    // stands in. record.degree is already the next degree here.
    if (graduationChoiceText && graduationChoiceText->text().empty())
        graduationChoiceText->setText(std::string("You have graduated. Go on to the ") +
                                      goal::kDegreeNames[record.degree] + ", or start a career?");
    if (graduationChoice) graduationChoice->SetActive(true);
}

void goalLife::goOnStudying() {
    // A second press finds nothing pending and does nothing; otherwise it would play another day.
    if (!record.choicePending) return;
    // Cleared before the day press below, since holdsTheDay answers true while a choice is
    // pending.
    record.choicePending = false;
    if (graduationChoice) graduationChoice->SetActive(false);
    if (graduationChoiceText) graduationChoiceText->setText("");
    events->LogStringWithReturn(std::string("I went on to the ") +
                                goal::kDegreeNames[record.degree] + ".");
    // The next degree's first day, held for the choice, is made now.
    events->onButtonClick();
}

void goalLife::startCareer() {
    if (!record.choicePending) return;
    if (graduationChoice) graduationChoice->SetActive(false);
    if (graduationChoiceText) graduationChoiceText->setText("");
    events->LogStringWithReturn("I left college to start a career.");
    endLife(goal::kCareer);
    // Saved after endLife, so the stored life carries its ending, epilogue and story and does not
    // come back with the choice still open.
    events->saveGame();
}

// The order matters. The studies are closed first, so the view shows a finished life; milestones
// come next, so the epilogue and story can take them in; the epilogue is written before tellStory
// packs the record into the story. The epilogue is drawn once and kept in the record; without
// content or a random source the previous text stays.
void goalLife::endLife(const std::string& ending) {
    record.choicePending = false;
    record.lifeOver = true;
    record.degree = kStudiesOver;
    record.ending = ending;
    record.current = {};
    checkMilestones(player->dayCount);
    if (content && random) record.epilogue = goal::epilogueOf(view(), content->lifeEnds, *random);
    events->LogStringWithReturn("<b>" + ending + ".</b> " + record.epilogue);
    events->DisplayLoggedText();
    tellStory(ending);
    showEndedLife();
}

void goalLife::showEndedLife() {
    // Sets the same state however often it is called; dayHeld comes here again when a finished
    // life is held at the day press.
    if (events->daybutton) events->daybutton->interactable = false;
    events->blockActivities(true);
    if (startNewLifeButton) startNewLifeButton->SetActive(true);
    showStatus();
}

void goalLife::dayHeld() {
    // A finished life goes before a pending choice: there is nothing left to choose once it is
    // over.
    if (record.lifeOver) {
        showEndedLife();
        return;
    }
    if (record.choicePending) askGraduationChoice();
}

void goalLife::tellStory(const std::string& ending, bool shown) {
    goal::lifeStory story = goal::storyOf(view(), ending);
    // Kept in the record, so the story is saved along with the life it tells.
    record.story = goal::toJson(story);
    if (shown) showStory(story);
}

void goalLife::showStory(const goal::lifeStory& story) {
    // The button follows the life being played, not the story on show: reading the story so far in
    // a running life hides it.
    if (startNewLifeButton) startNewLifeButton->SetActive(record.lifeOver);
    if (storyTitleText) storyTitleText->setText(goal::storyHeading(story));
    if (storyText) storyText->setText(goal::storyText(story));
    if (lifeStoryPanel) lifeStoryPanel->SetActive(true);
}

void goalLife::showStatus() {
    // The text is built on each call, but the widget is touched only when it differs from the last
    // one set.
    setIfChanged(termText, shownStatus_, goal::statusLine(record, player->dayCount));
    std::string average = "<b>Grade point average:</b> ";
    if (record.terms.empty())
        average += "no report card yet";
    else
        average += goal::shownPoints(goal::gradePointAverage(record.terms)) + " (" +
                   fmt::Int(static_cast<long long>(record.terms.size())) +
                   (record.terms.size() == 1 ? " term)" : " terms)");
    // The second line: the degree studied and the age, with the days to the next birthday.
    average += "\n";
    // After the studies the degree part drops out and the line starts with the age.
    if (studying()) average += std::string(degreeCaption(record.degree)) + " \u00B7 ";
    average += "Age " + fmt::Int(player->age);
    // On the birthday itself the distance comes back as a full year, so kYearDays reads as today.
    // Zero or less leaves the birthday out.
    if (const int next = goal::daysToBirthday(player->birthDay, player->dayCount); next > 0)
        average += next == goal::kYearDays
                       ? std::string(", a birthday today")
                       : ", birthday in " + fmt::Int(next) + (next == 1 ? " day" : " days");
    setIfChanged(gradePointAverageText, shownAverage_, average);
}

// ---- the screens ---------------------------------------------------------------------------

void goalLife::showMilestones() {
    const auto& all = goal::milestones();
    if (milestonesCountText)
        milestonesCountText->setText(
            "<b>" + fmt::Int(static_cast<long long>(record.milestones.size())) + " of " +
            fmt::Int(static_cast<long long>(all.size())) + "</b> reached");
    if (milestonesText) milestonesText->setText(milestonesList());
    if (milestonesPanel) milestonesPanel->SetActive(true);
}

std::string goalLife::milestonesList() const {
    // The reached ones first, oldest first with their day; then what the others ask.
    std::string text;
    for (const auto& r : record.milestones) {
        // An id that is not in the table is shown as it is stored, so a reached milestone keeps
        // its line.
        const goal::milestone* m = goal::milestoneById(r.id);
        text += "Day " + fmt::Grouped(r.day) + ": " + (m ? m->text : r.id.c_str()) + "\n";
    }
    bool heading = false;
    for (const auto& m : goal::milestones()) {
        const bool got = std::any_of(record.milestones.begin(), record.milestones.end(),
                                     [&m](const goal::reached& r) { return r.id == m.id; });
        if (got) continue;
        // Written at the first milestone still open, so a life that has reached them all gets no
        // empty heading. The blank line before it appears only when reached ones stand above.
        if (!heading) text += (text.empty() ? "" : "\n") + std::string("<b>Still to come</b>\n");
        heading = true;
        text += std::string(m.text) + ": " + m.asks + "\n";
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void goalLife::showLifeStory() {
    // Made fresh from the current view and not stored, so looking at it leaves record.story as it
    // was.
    showStory(goal::storyOf(view(), "So far"));
}

// ---- saving --------------------------------------------------------------------------------

nlohmann::json goalLife::saved() {
    return savedJson_.of(record);
}

bool goalLife::read(const nlohmann::json* stored, std::string& error) {
    // Fills `loaded_` alone, so a failed read leaves the life being played untouched.
    return goal::readSaved(stored, loaded_, error);
}

void goalLife::apply() {
    // Call once after a successful read, as the loaded record is moved out. The player must be
    // loaded already: the lines below take its day and log.
    record = std::move(loaded_);
    // A life from before the calendar: its continue plays the next day, week 1 of term 1.
    if (record.calendarStart == 0) {
        // With the player on day 40 the calendar starts on 41 and day 40 counts as closed, so it
        // enters no term. Older log entries are marked as read and are not counted afterwards.
        record.calendarStart = savedLife::nextCount(player->dayCount);
        record.lastDayClosed = player->dayCount;
        record.logSeen = static_cast<int>(player->actionLog.size());
    }
    active_ = true;
}

bool goalLife::readStories(const nlohmann::json* stored, std::string& error) {
    // Held aside like the life's record until applyStories takes it over.
    return goal::readStories(stored, loadedStories_, error);
}

void goalLife::applyStories() {
    lifeStories = std::move(loadedStories_);
}

// ---- scripts -------------------------------------------------------------------------------

std::string goalLife::termReport() const {
    const goal::termRecord& t = record.current;
    // A term not a day old yet is graded at today's intelligence.
    goal::termRecord graded = t;
    // Done on a copy, so asking for a report does not change the term. One day with today's
    // intelligence as the sum makes the mean exactly that value and avoids a mean over no days.
    if (graded.days == 0) {
        graded.days = 1;
        graded.intelligenceSum = std::clamp(static_cast<double>(player->Intelligence), 0.0, 99.0);
    }
    const goal::termGrade g = goal::gradeOf(graded);
    // With the studies over there is no current term, so the report ends after the status and the
    // average, without the daily counts.
    if (!studying())
        return "term: none: " + goal::statusLine(record, player->dayCount) +
               "\ngrade point average: " +
               goal::shownPoints(goal::gradePointAverage(record.terms)) + "\n";
    std::string out = "term: " + goal::statusLine(record, player->dayCount) + "\n";
    out += "days: " + fmt::Int(t.days) + "\n";
    out += "week days: " + fmt::Int(t.weekDays) + "\n";
    out += "attended: " + fmt::Int(t.attended) + "\n";
    out += "attendance: " + percent(g.attendance) + "\n";
    out += "studied hard: " + fmt::Int(t.studied) + "\n";
    out += "mean intelligence: " + fmt::Int(std::lround(g.meanIntelligence)) + "\n";
    out += "arguments with professors: " + fmt::Int(t.arguments) + "\n";
    out +=
        "grade point average: " + goal::shownPoints(goal::gradePointAverage(record.terms)) + "\n";
    out += "studied hard that counts: " + fmt::Int(t.studyCounted) + "\n";
    if (t.moodDays > 0) {
        out += "mean happiness: " + fmt::Int(std::lround(g.meanHappiness)) + "\n";
        out += "mean health: " + fmt::Int(std::lround(g.meanHealth)) + "\n";
    }
    // A grade is said once a week of the term is counted.
    out += t.days < 7 ? std::string("grade: none until a week is counted\n")
                      : "grade: " + g.letter + "\n";
    return out;
}

std::string goalLife::milestonesReport() const {
    std::string out;
    for (const auto& r : record.milestones) {
        const goal::milestone* m = goal::milestoneById(r.id);
        // Days are written in plain digits for scripts, unlike the grouped ones in milestonesList.
        out += "day " + fmt::Int(r.day) + ": " + (m ? m->text : r.id.c_str()) + "\n";
    }
    return out;
}
