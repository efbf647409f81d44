// College days: enrolment in a course and a college on a life's first day, the five class
// hours of every week day, and the two once-a-day actions of the college panel, skipping
// class and studying harder. What they decide is in enrolment.h and classRules.h; this
// behaviour draws, shows and logs.
#pragma once

#include <string>
#include <vector>

#include "college/enrolment.h"
#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class events;
class UIController;
class infoPopUP;

class collegeLife : public platform::Behaviour {
public:
    std::string streamFromCurriculum;
    std::string pickStreamRandomly;
    std::string finalStream;
    std::string textToDisplay;
    float grades = 0, activities = 0, expenses = 0, income = 0;
    float intelligence = 0;
    float minIntelligence = 0, maxintelligence = 0;
    int enrolled = 0;
    int index = 0;  // the last drawn position, of either candidate list
    int skippedForToday = 0;
    int studiedHarderForToday = 0;
    int classAttended = 0;
    ::player* player = nullptr;
    ::names* names = nullptr;
    ::universityName* universityName = nullptr;
    ::curriculumNames* curriculumNames = nullptr;
    events* events_ = nullptr;
    UIController* uIController = nullptr;
    infoPopUP* infoPopUp = nullptr;
    int number = 0;
    std::string collegeName;
    std::vector<::chooseCollegeNameList> chooseCollegeNameList;
    std::string courseName;
    std::vector<::chooseCourse> chooseCourse;

    // Wiring outside the rules' fields: the draws, and the college panel's two labels.
    platform::Random* random = nullptr;
    platform::Text* collegeNameText = nullptr;
    platform::Text* courseText = nullptr;

    // The course search of a life's first day: a course for the character's intelligence,
    // then a college of that course's stream.
    void onfirstCourseSearch();
    void getCourse();
    void NewCollegeNameSearch();
    void PickCollege();
    const ::chooseCourse& PickCourseRandomly();
    const ::chooseCourse& ChosenCourse() const;
    const ::chooseCollegeNameList& PickRandomly();
    const ::chooseCollegeNameList& ChooseIndex() const;

    // Once on every week day, when the day's sleep and hours are set: five hours of class.
    void attendClass();
    void skipClass();
    void studyHarder();

    // The labels that show the course and the college (the profile's two and the college
    // panel's), from the record: at enrolment and when a saved life is shown again.
    void showEnrolment();
};
