/*
 * Enrols the character in a course and a college, and applies class attendance, skipping and extra
 * study to the day. Enrolment is a chain: the course is drawn first, its stream then limits the
 * colleges, and the labels are filled from the player's record at the end. Both draws share index,
 * so their order matters. The daily actions ask the rules in classRules for an answer and pass the
 * changes to the events object.
 */
#include "college/collegeLife.h"

#include "college/classRules.h"
#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"

// ---- enrolment -----------------------------------------------------------------------------

void collegeLife::onfirstCourseSearch() {
    enrolled = player->enrolled;
    // Copied before getCourse, which chooses by this field and not by the player's record.
    intelligence = player->Intelligence;
    if (enrolled != 0) return;
    getCourse();
}

void collegeLife::getCourse() {
    bool nearest = false;
    chooseCourse = college::offeredCourses(curriculumNames->m_Items, intelligence, nearest);
    if (nearest)
        platform::DebugLog::LogWarning("No course takes this intelligence; the nearest ones do");
    // With no candidates the chain stops here, before a draw that would have nothing to pick.
    if (chooseCourse.empty()) return;
    PickCourseRandomly();
    // The course's name and stream are copied now because the college draw reuses index; after it,
    // ChosenCourse would look up the wrong position.
    player->courseName = ChosenCourse().courseName;
    streamFromCurriculum = ChosenCourse().stream;
    NewCollegeNameSearch();
}

void collegeLife::NewCollegeNameSearch() {
    chooseCollegeNameList =
        college::teachingColleges(universityName->m_Items, streamFromCurriculum);
    // The course name is already in the record at this point, but no college is set and nothing is
    // logged.
    if (chooseCollegeNameList.empty()) return;
    PickCollege();
}

void collegeLife::PickCollege() {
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
    // The upper bound is the list's size, so the list must not be empty when this is called.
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

// Reads just the player's record, so it also serves a restored life in which no draw took place.
// Each label is optional.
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
    // Stays 1 until skipClass clears it; college::attendanceLogged needs a 1 here.
    classAttended = 1;
    if (events_) events_->updateHoursLeft(-college::kClassHours);
    if (uIController) uIController->updateUIValues();
}

void collegeLife::skipClass() {
    const college::classAction skip = college::skipping(skippedForToday, player->weekCount);
    // Both refusals return before anything changes, so a try at the weekend does not use up the
    // day's skip.
    if (skip.answer == college::classAnswer::alreadyToday) {
        infoPopUp->popUp("You have already skipped for today");
        infoPopUp->headerTextpopUp("College");
        return;
    }
    if (skip.answer == college::classAnswer::weekend) {
        infoPopUp->popUp("Weekend");
        return;
    }
    textToDisplay = "I decided to skip class for today";
    infoPopUp->popUp(textToDisplay);
    events_->updateIntelligence(skip.intelligence);
    infoPopUp->headerTextpopUp("College");
    infoPopUp->additionalTextPopUp("\nHours : +5");
    // Gives back the same five hours that attendClass takes, so the two cancel out on a skipped
    // day.
    events_->updateHoursLeft(skip.hours);
    events_->LogStringWithReturn(textToDisplay);
    skippedForToday = 1;
    events_->DisplayLoggedText();
    // Takes back the attendance, so that a skipped day does not count as attended.
    classAttended = 0;
}

void collegeLife::studyHarder() {
    const college::classAction study = college::studying(studiedHarderForToday);
    if (study.answer == college::classAnswer::alreadyToday) {
        infoPopUp->popUp("You have already studied for today.");
        return;
    }
    // Set once the refusal is ruled out, so a second press the same day changes no statistic.
    studiedHarderForToday = 1;
    textToDisplay = "I decided to study hard today";
    infoPopUp->popUp(textToDisplay);
    events_->LogStringWithReturn(textToDisplay);
    infoPopUp->additionalTextPopUp("Intelligence : +5 ");
    events_->updateIntelligence(study.intelligence);
    events_->updateHappiness(study.happiness);
    events_->DisplayLoggedText();
}
