#include "college/collegeLife.h"

#include "day/events.h"
#include "mainscreen/UIController.h"

void collegeLife::attendClass() {
    classAttended = 1;
    if (events_) events_->updateHoursLeft(-5);
    if (uIController) uIController->updateUIValues();
}
