/*
 * Fills one entry of the classmate list and, on a press, shows that classmate's record in the
 * shared detail panel. The setters skip a label that is not wired but still keep the text, while
 * the meter's value goes straight to its bar.
 */
#include "college/classmateNameButton.h"

#include "college/classmates.h"
#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"

void classmateNameButton::SetName(const std::string& name) {
    classmateName = name;
    if (classmateNameLabel) classmateNameLabel->setText(name);
}

void classmateNameButton::SetGender(const std::string& gender) {
    classmateGender = gender;
    if (classmatesGender) classmatesGender->setText(gender);
}

void classmateNameButton::SetAge(int age) {
    classmateAge = platform::fmt::Int(age);
    if (classmatesAge) classmatesAge->setText("Age:" + classmateAge);
}

void classmateNameButton::setRelationship(float meter) {
    if (relationshipMeter) relationshipMeter->currentPercent = meter;
}

void classmateNameButton::ButtonClicked() {
    if (!classmates || !UIController) return;
    const classmatePanel& open = classmates->detail;
    // The record is found by index in the player's list, so the panel shows current values rather
    // than the texts this entry was filled with.
    for (const auto& c : player->classmatesList) {
        if (c.index != index) continue;
        if (open.name) open.name->setText(c.classmateName);
        // classmates::showMeters later uses this index to keep the open panel's meter up to date.
        UIController->classmateIndex = c.index;
        platform::DebugLog::Log(c.classmateName);
        // The panel's one meter and second line show whom it is about.
        UIController->progressBarToBeUpdated = open.meter;
        if (open.meter) open.meter->currentPercent = c.classmateRelationship;
        if (open.line)
            open.line->setText(c.classmateGender + "   Age:" + platform::fmt::Int(c.classmateAge));
    }
    if (open.panel) open.panel->SetActive(true);
}
