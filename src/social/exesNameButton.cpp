/*
 * Keeps an ex's details as text, copies each to its label where there is one, and answers a press
 * with a teaser popup.
 */
#include "social/exesNameButton.h"

#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "ui/ListPanel.h"

void exesNameButton::SetName(const std::string& name) {
    exName = name;
    if (exNameLabel) exNameLabel->setText(name);
}

void exesNameButton::SetGender(const std::string& text) {
    exGender = text;
    if (exGenderLabel) exGenderLabel->setText(text);
}

void exesNameButton::SetAge(int age) {
    exAge = platform::fmt::Int(age);
    if (exAgeLabel) exAgeLabel->setText("Age:" + exAge);
}

void exesNameButton::ButtonClicked() {
    platform::DebugLog::Log("coming soon");
    // Without a popup the press still leaves its log line.
    if (!infoPopUP) return;
    infoPopUP->headerTextpopUp("Coming Soon");
    infoPopUP->popUp("Watch out ;)");
}
