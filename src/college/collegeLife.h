// College days: the once-a-day class flags and class attendance on week days. Enrolment,
// skipping and studying harder join this class with the college screens.
#pragma once

#include "platform/Behaviour.h"

class events;
class UIController;

class collegeLife : public platform::Behaviour {
public:
    int skippedForToday = 0;
    int studiedHarderForToday = 0;
    int classAttended = 0;

    events* events_ = nullptr;
    UIController* uIController = nullptr;

    // Once on every week day, when the day's sleep and hours are set: five hours of class.
    void attendClass();
    // The course search of a life's first day; the college screens fill it in.
    void onfirstCourseSearch() {}
};
