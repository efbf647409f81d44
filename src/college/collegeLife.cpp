/*
 * Enrols the character and applies the effects of attending class, skipping it or studying harder.
 * Enrolment is one chain: onfirstCourseSearch copies the player's intelligence, getCourse draws a
 * course, NewCollegeNameSearch gathers colleges for its stream, and PickCollege draws one, logs it
 * and sets the labels. Both draws store their position in index, so a result must be read before
 * the next draw. The daily flags set here are cleared by the handler that buildCollegeScreens
 * registers for a new day.
 */
#include "college/collegeLife.h"

#include <algorithm>

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "state/calendar.h"
#include "state/candidates.h"

// ---- enrolment -----------------------------------------------------------------------------

void collegeLife::onfirstCourseSearch() {
    enrolled = player->enrolled;
    // getCourse compares the courses with this copy, so it has to be taken before the call.
    intelligence = player->Intelligence;
    if (enrolled != 0) return;
    getCourse();
}

void collegeLife::getCourse() {
    const auto& rows = curriculumNames->m_Items;
    auto toCandidate = [](const curriculumNames::name& row) {
        return ::chooseCourse{row.courseName, "", row.stream, row.minIntelligence,
                              row.maxIntelligence};
    };
    candidates::rebuild(
        chooseCourse, rows,
        [this](const curriculumNames::name& row) {
            // Both ends belong to the range: a course for 40 to 60 takes 40 and 60 as well.
            return row.minIntelligence <= intelligence && intelligence <= row.maxIntelligence;
        },
        toCandidate);
    // The content covers every intelligence a character starts with; a life whose
    // intelligence lies outside every range (an edited save) gets the nearest courses.
    if (chooseCourse.empty() && !rows.empty()) {
        auto distance = [this](const curriculumNames::name& row) {
            // Outside a range this is the gap to its nearer end. For 40 to 60, an intelligence of
            // 30 gives max(10, -30) = 10, and 75 gives max(-35, 15) = 15.
            return std::max(row.minIntelligence - intelligence, intelligence - row.maxIntelligence);
        };
        float nearest = distance(rows.front());
        for (const auto& row : rows) nearest = std::min(nearest, distance(row));
        // Courses that tie for the smallest gap are all kept, and the draw decides between them.
        candidates::rebuild(
            chooseCourse, rows,
            [&](const curriculumNames::name& row) { return distance(row) == nearest; },
            toCandidate);
        platform::DebugLog::LogWarning("No course takes this intelligence; the nearest ones do");
    }
    // ChosenCourse would throw on an empty list, so enrolment ends here when the table has no
    // rows.
    if (chooseCourse.empty()) return;
    PickCourseRandomly();
    // The course and stream are read now because the college draw overwrites index.
    player->courseName = ChosenCourse().courseName;
    streamFromCurriculum = ChosenCourse().stream;
    NewCollegeNameSearch();
}

void collegeLife::NewCollegeNameSearch() {
    auto toCandidate = [](const universityName::name& row) {
        return ::chooseCollegeNameList{row.nameCollege, row.stream};
    };
    candidates::rebuild(
        chooseCollegeNameList, universityName->m_Items,
        [this](const universityName::name& row) { return row.stream == streamFromCurriculum; },
        toCandidate);
    // Checked at start-up; should a stream still have no college, any college will do.
    if (chooseCollegeNameList.empty())
        candidates::rebuild(
            chooseCollegeNameList, universityName->m_Items,
            [](const universityName::name&) { return true; }, toCandidate);
    if (chooseCollegeNameList.empty()) return;
    PickCollege();
}

void collegeLife::PickCollege() {
    // PickRandomly leaves its position in index, which the next statement uses without a range
    // check. The caller has made sure that the list is not empty.
    PickRandomly();
    collegeName = player->collegeName =
        chooseCollegeNameList[static_cast<size_t>(index)].nameCollege;
    finalStream = streamFromCurriculum;
    if (events_)
        events_->LogStringWithReturn("I was enrolled in " + player->courseName + " at \n" +
                                     collegeName + ".");
    showEnrolment();
}

const ::chooseCourse& collegeLife::PickCourseRandomly() {
    // The size is passed as a bound that must not itself be drawn: five courses have positions 0
    // to 4.
    index = random->Range(0, static_cast<int>(chooseCourse.size()));
    return ChosenCourse();
}

const ::chooseCourse& collegeLife::ChosenCourse() const {
    return chooseCourse.at(static_cast<size_t>(index));
}

const ::chooseCollegeNameList& collegeLife::PickRandomly() {
    index = random->Range(0, static_cast<int>(chooseCollegeNameList.size()));
    return ChooseIndex();
}

const ::chooseCollegeNameList& collegeLife::ChooseIndex() const {
    return chooseCollegeNameList.at(static_cast<size_t>(index));
}

void collegeLife::showEnrolment() {
    if (uIController && uIController->courseNameText)
        uIController->courseNameText->setText("<b>Uni: </b>" + player->courseName + " at " +
                                              player->collegeName);
    if (uIController && uIController->collegeNameTextProfile)
        uIController->collegeNameTextProfile->setText(player->collegeName);
    if (collegeNameText) collegeNameText->setText(player->collegeName);
    if (courseText) courseText->setText(player->courseName);
}

// ---- classes -------------------------------------------------------------------------------

void collegeLife::attendClass() {
    classAttended = 1;
    if (events_) events_->updateHoursLeft(-5);
    if (uIController) uIController->updateUIValues();
}

void collegeLife::skipClass() {
    // A second press on the same day stops here, so the lost intelligence and the regained hours
    // count once.
    if (skippedForToday == 1) {
        infoPopUp->popUp("You have already skipped for today");
        infoPopUp->headerTextpopUp("College");
        return;
    }
    if (calendar::isDayOff(player->weekCount)) {
        infoPopUp->popUp("Weekend");
        return;
    }
    textToDisplay = "I decided to skip class for today";
    infoPopUp->popUp(textToDisplay);
    events_->updateIntelligence(-5);
    infoPopUp->headerTextpopUp("College");
    infoPopUp->additionalTextPopUp("\nHours : +5");
    // Gives back the five hours that attendClass took.
    events_->updateHoursLeft(5);
    events_->LogStringWithReturn(textToDisplay);
    skippedForToday = 1;
    events_->DisplayLoggedText();
    // Cleared so that the end of the day does not log the classes as attended.
    classAttended = 0;
}

void collegeLife::studyHarder() {
    if (studiedHarderForToday == 1) {
        infoPopUp->popUp("You have already studied for today.");
        return;
    }
    // Set before the effects; a later press that day gets only the message.
    studiedHarderForToday = 1;
    textToDisplay = "I decided to study hard today";
    infoPopUp->popUp(textToDisplay);
    events_->LogStringWithReturn(textToDisplay);
    infoPopUp->additionalTextPopUp("Intelligence : +5 ");
    events_->updateIntelligence(5);
    events_->updateHappiness(-2);
    events_->DisplayLoggedText();
}
