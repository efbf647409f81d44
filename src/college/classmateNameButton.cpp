/*
 * Fills one card of the classmate list and, on a press, copies the matching saved record into the
 * shared detail panel. The setters update what the card shows; the press does not use those values
 * but searches player->classmatesList by index, so the panel gets the record's present figures.
 */
#include "college/classmateNameButton.h"

#include "college/classmates.h"
#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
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
    // The text is kept without its prefix: 19 is stored as "19" and shown as "Age:19".
    classmateAge = platform::fmt::Int(age);
    if (classmatesAge) classmatesAge->setText("Age:" + classmateAge);
}

void classmateNameButton::setRelationship(float meter) {
    if (relationshipMeter) relationshipMeter->currentPercent = meter;
}

void classmateNameButton::ButtonClicked() {
    UIManager = engine().root() ? engine().root()->Find("UI Manager") : nullptr;
    UIController = UIManager ? UIManager->GetComponent<::UIController>() : nullptr;
    // The controller is looked up on each press; without a root object or a "UI Manager" the press
    // does nothing.
    if (!UIController) return;
    for (const auto& c : player->classmatesList) {
        if (c.index != index) continue;
        if (UIController->classmateNameDetailedButtonText)
            UIController->classmateNameDetailedButtonText->setText(c.classmateName);
        // The panel's actions later find their classmate by this id.
        UIController->classmateIndex = c.index;
        platform::DebugLog::Log(c.classmateName);
        // The detail panel's meter and second line show whom it is about.
        if (classmates && classmates->detailMeter)
            UIController->progressBarToBeUpdated = classmates->detailMeter;
        if (UIController->progressBarToBeUpdated)
            UIController->progressBarToBeUpdated->currentPercent = c.classmateRelationship;
        if (classmates && classmates->detailText)
            classmates->detailText->setText(c.classmateGender +
                                            "   Age:" + platform::fmt::Int(c.classmateAge));
    }
    if (UIController->classmatesPanelDetailed)
        UIController->classmatesPanelDetailed->SetActive(true);
}
