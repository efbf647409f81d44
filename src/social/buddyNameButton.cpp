/*
 * Fills one buddy's list entry and, on a press, opens that buddy in the shared detail panel. The
 * setters keep the text even when a label is absent. ButtonClicked looks the buddy up by index in
 * the player's record, so the panel shows current figures rather than the entry's stored texts.
 */
#include "social/buddyNameButton.h"

#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "social/buddies.h"

void buddyNameButton::SetName(const std::string& name) {
    buddyName = name;
    if (buddyNameLabel) buddyNameLabel->setText(name);
}

void buddyNameButton::SetGender(const std::string& text) {
    buddyGender = text;
    if (buddyGenderLabel) buddyGenderLabel->setText(text);
}

void buddyNameButton::SetAge(int age) {
    buddyAge = platform::fmt::Int(age);
    if (buddyAgeLabel) buddyAgeLabel->setText("Age:" + buddyAge);
}

void buddyNameButton::setBuddiness(float buddiness) {
    if (buddyMeter) buddyMeter->currentPercent = buddiness;
}

void buddyNameButton::ButtonClicked() {
    if (!buddies || !UIController) return;
    buddyScreens& open = buddies->screens;
    for (const auto& b : player->buddyList) {
        if (b.index != index) continue;
        if (open.name) open.name->setText(b.buddyName);
        // showMeters reads this index to decide whose buddiness the panel's bar shows.
        UIController->BuddyIndex = b.index;
        platform::DebugLog::Log(b.buddyName);
        // The panel's one meter and line show this buddy, not the one opened before.
        UIController->progressBarToBeUpdated = open.meter;
        if (open.meter) open.meter->currentPercent = b.buddiness;
        if (open.line)
            open.line->setText(b.buddyGender + ", Age:" + platform::fmt::Int(b.buddyAge));
    }
    if (open.panel) open.panel->SetActive(true);
    // A borrowed pointer, kept so that saidYes can take this entry off the list.
    open.buddyButtonToBeDestroyed = &gameObject();
}
