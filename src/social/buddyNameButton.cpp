/*
 * Shows one buddy in the list and, when pressed, hands that buddy to the shared detail panel. The
 * setters keep the text they are given and pass it to a label only when one is wired.
 * ButtonClicked() looks the buddy up again in player->buddyList, so the detail panel shows the
 * record as it is now, while the entry keeps what it was last given.
 */
#include "social/buddyNameButton.h"

#include "mainscreen/UIController.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "social/buddies.h"
#include "ui/ListPanel.h"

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
    platform::Engine* e = gameObject().engine();
    UIManager = e && e->root() ? e->root()->Find("UI Manager") : nullptr;
    UIController = UIManager ? UIManager->GetComponent<::UIController>() : nullptr;
    if (!UIController) return;
    // The record is matched by index, not by name, so two buddies who share a name stay apart;
    // player and buddies must be wired before a press.
    for (const auto& b : player->buddyList) {
        if (b.index != index) continue;
        if (UIController->buddyNameDetailedButtonText)
            UIController->buddyNameDetailedButtonText->setText(b.buddyName);
        UIController->BuddyIndex = b.index;
        platform::DebugLog::Log(b.buddyName);
        // The panel's one meter and line show this buddy, not the one opened before.
        if (buddies->detailMeter) UIController->progressBarToBeUpdated = buddies->detailMeter;
        if (UIController->progressBarToBeUpdated)
            UIController->progressBarToBeUpdated->currentPercent = b.buddiness;
        if (buddies->buddyDetailedText)
            buddies->buddyDetailedText->setText(b.buddyGender +
                                                ", Age:" + platform::fmt::Int(b.buddyAge));
    }
    if (UIController->buddiesDetailedPanel) UIController->buddiesDetailedPanel->SetActive(true);
    buddies->buddyButtonToBeDestroyed = &gameObject();
}
