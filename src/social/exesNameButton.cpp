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
    if (!infoPopUP) return;
    infoPopUP->headerTextpopUp("Coming Soon");
    infoPopUP->popUp("Watch out ;)");
}

std::unique_ptr<platform::GameObject> exesNameButton::exButton(::infoPopUP& popUp) {
    ui::Entry e = ui::makeEntry("exButton", false);
    e.detail->gameObject().rect.sizeDelta.x = 120;
    platform::GameObject& age = e.object->CreateChild("exAgeLabel");
    ui::placeTopLeft(age, 150, 38, 150, 26);
    auto& ageText = age.AddComponent<platform::Text>("", ui::type::small);
    ageText.valign = platform::VAlign::Middle;
    ageText.color = ui::palette::muted;
    auto& b = e.object->AddComponent<exesNameButton>();
    b.exNameLabel = e.title;
    b.exGenderLabel = e.detail;
    b.exAgeLabel = &ageText;
    b.infoPopUP = &popUp;
    e.button->AddListener([&b] { b.ButtonClicked(); });
    return std::move(e.object);
}
