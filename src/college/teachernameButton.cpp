/*
 * Keeps a teacher's entry in step with its labels and opens the shared detail panel on that
 * teacher. A press finds the record by index, fills the panel from it and leaves the index with
 * the controller for a later argument.
 */
#include "college/teachernameButton.h"

#include "college/teachers.h"
#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"

void teachernameButton::SetName(const std::string& name) {
    teacherName = name;
    if (teacherNameLabel) teacherNameLabel->setText(name);
}

void teachernameButton::SetGender(const std::string& gender) {
    teacherGender = gender;
    if (teacherGenderLabel) teacherGenderLabel->setText(gender);
}

void teachernameButton::SetAge(int age) {
    teacherAge = platform::fmt::Int(age);
    if (teacherAgeLabel) teacherAgeLabel->setText("Age:" + teacherAge);
}

void teachernameButton::ButtonClicked() {
    if (!teachers || !UIController) return;
    const teacherPanel& open = teachers->detail;
    // Reads the player's record at the press, not the copies the entry was filled with.
    for (const auto& t : player->teachersList) {
        if (t.index != index) continue;
        if (open.name) open.name->setText(t.teachereName);
        UIController->teacherIndex = t.index;
        platform::DebugLog::Log(t.teachereName + " button clicked");
        if (open.line)
            open.line->setText(t.teacherGender + "   Age:" + platform::fmt::Int(t.teacherAge));
    }
    if (open.panel) open.panel->SetActive(true);
}
