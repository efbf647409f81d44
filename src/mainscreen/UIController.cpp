/*
 * Shows the player's record on the main screen's labels, buttons and panels, and passes presses on
 * to the activities. The methods read the shared `player` at each call, so it must be set before
 * they run, while most widgets are optional and skipped when null. Starting or ending a
 * relationship changes the record first and then redraws the buttons from it. The detail panels'
 * presses go through `call`, which runs the function a builder stored in `forward`.
 */
#include "mainscreen/UIController.h"

#include <stdexcept>
#include <string_view>

#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "ui/ScreenContext.h"

namespace fmt = platform::fmt;

namespace {
// A forwarder no builder set is a builder's mistake, as a button no builder could wire is:
// where wiring is strict (debug builds, the tests) the press throws, naming the forwarder;
// otherwise it is logged as a warning and the press does nothing.
void call(const std::function<void()>& action, std::string_view name) {
    if (action) {
        action();
        return;
    }
    const std::string what = "no forwarder \"" + std::string(name) + "\" was set";
    if (ui::strictWiring) throw std::logic_error(what);
    platform::DebugLog::LogWarning(what);
}

// The names as the player typed them: a "<" in a name is a letter, never a tag.
std::string shownName(const player& p) {
    return platform::EscapeRichText(p.name) + " " + platform::EscapeRichText(p.secondName);
}
}  // namespace

// The controller's own widgets come first, then the builders' steps in the order they were added.
// A step must not add to or remove from `showFigures` while it runs, because the loop is walking
// that same vector.
void UIController::updateUIValues() {
    if (hoursLeftText) hoursLeftText->setText("Hours left:" + fmt::Int(player->hoursLeft));
    if (playerMoneyText) playerMoneyText->setText(fmt::Int(player->Bank));
    if (personality) personality->displayPeronality();
    // The meter as the record has it, with a partner or without: after a break-up it keeps
    // the last partner's figure.
    if (relationshipMeter) relationshipMeter->currentPercent = player->relationshipMeter;
    for (const auto& showFigure : showFigures) showFigure();
}

void UIController::playernameText(const std::string& nameText) {
    if (playerNameGamePanel) playerNameGamePanel->setText(platform::EscapeRichText(nameText));
}

// ---- profile -------------------------------------------------------------------------------

void UIController::onProfileButtonClick() {
    if (playerNameProfileText) playerNameProfileText->setText(shownName(*player));
    if (BankProfileText) BankProfileText->setText("<b>Bank:</b> $" + fmt::Int(player->Bank));
    // Only 1 and 0 write the label; any other value leaves the text it had. The relationship line
    // below works the same way.
    if (drivingLicenseText) {
        if (player->hasDrivingLicense == 1)
            drivingLicenseText->setText("<b>Driving License:</b> Yes ");
        else if (player->hasDrivingLicense == 0)
            drivingLicenseText->setText("<b>Driving License:</b> No ");
    }
    if (relationshipStatusText) {
        if (player->taken == 1)
            relationshipStatusText->setText("<b>Relationship:</b> Taken ");
        else if (player->taken == 0)
            relationshipStatusText->setText("<b>Relationship:</b> Single ");
    }
}

// Like onProfileButtonClick, this fills labels and opens no panel, which is why showLoadedLife can
// run both as a plain refresh.
void UIController::onProfilePopUp() {
    if (hoursLeftTextPopUp)
        hoursLeftTextPopUp->setText("<b>Hours Left:<b> " + fmt::Int(player->hoursLeft));
    if (BankTextPopUp) BankTextPopUp->setText("<b>Bank:</b> $" + fmt::Int(player->Bank));
    if (dayTextPopUp) dayTextPopUp->setText("<b>Day:</b> " + fmt::Int(player->dayCount));
    if (playerNameTextPopUP) playerNameTextPopUP->setText(shownName(*player));
}

void UIController::mainMenuButton() {
    // The controller keeps its own copy of the name, only as fresh as the last call here.
    collegeName = player->collegeName;
    if (collegeButtonText) collegeButtonText->setText(collegeName);
}

// ---- relationship status -------------------------------------------------------------------

bool UIController::partnerSuffix(std::string& suffix) const {
    // `suffix` is written only on a match; when the result is false it still holds what the caller
    // put in.
    if (player->relationshipGender == "Male")
        suffix = " (Boyfriend)";
    else if (player->relationshipGender == "Female")
        suffix = " (Girlfriend)";
    else
        return false;
    return true;
}

void UIController::relationshipButton() {
    if (RelationshipsPanel) RelationshipsPanel->SetActive(true);
}

// "Name (Boyfriend)", "Name (Girlfriend)"; the bare name for any other gender text.
std::string UIController::partnerCaption() const {
    std::string suffix;
    // The result can be ignored: `suffix` starts empty and stays empty for an unmatched gender,
    // which leaves the bare name.
    partnerSuffix(suffix);
    return relationshipName + suffix;
}

void UIController::displayRelationShip() {
    if (relationshipButtonActivate) relationshipButtonActivate->SetActive(true);
    // Must come before partnerCaption, which takes the name from this copy but the gender straight
    // from the record.
    relationshipName = player->relationshipName;
    if (relationshipButtonText) relationshipButtonText->setText(partnerCaption());
    if (singleButtonActivate) singleButtonActivate->SetActive(false);
}

void UIController::startDating(const partnerToBe& who) {
    // Runs before the partner's facts are written, so that an age given in `who` replaces the one
    // drawn with the qualities. With no age given, the drawn one stays.
    if (personality) personality->relationshipPersonality();
    player->relationshipName = who.name;
    player->relationshipGender = who.gender;
    if (who.age) player->relationShipAge = *who.age;
    player->relationshipMeter = who.meter;
    player->taken = 1;
    // Needs the name and gender already in the record, and must come before the bare caption
    // below, since it writes the suffixed one. For a classmate "Ann" with gender "Female" the
    // button is set to "Ann (Girlfriend)" and then to "Ann".
    displayRelationShip();
    // A classmate or a buddy who said yes is captioned with their bare name.
    if (who.bareCaption && relationshipButtonText)
        relationshipButtonText->setText(relationshipName);
    // Comes last so that the meter and the builders' steps show the new partner's figures.
    updateUIValues();
}

void UIController::onRelationshipButtonClick() {
    if (currentRelationshipPanel) currentRelationshipPanel->SetActive(true);
    // The name here is the one displayRelationShip last copied, so that method must have run for
    // the present partner; the age below is read from the record.
    if (relationshipCurrentButtonText) relationshipCurrentButtonText->setText(partnerCaption());
    if (relationshipAgeText)
        relationshipAgeText->setText("Age: " + fmt::Int(player->relationShipAge));
}

void UIController::displaySingle() {
    if (singleButtonActivate) singleButtonActivate->SetActive(true);
}

void UIController::BreakUp() {
    // Only `taken` is changed here. The partner's name and gender stay in the record, so the log
    // line below, and the forwarder when it starts, can still read who it was.
    player->taken = 0;
    if (RelationshipsPanel) RelationshipsPanel->SetActive(true);
    if (currentRelationshipPanel) currentRelationshipPanel->SetActive(false);
    // displaySingle only shows the single button, so the partner's has to be hidden separately.
    if (relationshipButtonActivate) relationshipButtonActivate->SetActive(false);
    displaySingle();
    platform::DebugLog::Log(
        player->relationshipGender == "Male"
            ? "I decided to break up with my boyfriend " + player->relationshipName
            : "I decided to break up with my girlfriend " + player->relationshipName);
    call(forward.breakUp, "breakUp");
}

void UIController::onExesButtonClicked() {
    // With no ex yet the button does nothing.
    if (player->exList.empty()) return;
    // Reached only with at least one ex in the list. The early return comes before either panel is
    // touched, so otherwise the player stays on the same screen.
    if (exesPanel) exesPanel->SetActive(true);
    if (RelationshipsPanel) RelationshipsPanel->SetActive(false);
    call(forward.exes, "exes");
}

void UIController::dateEx() {
    call(forward.dateEx, "dateEx");
}

// ---- detail-panel forwarders ---------------------------------------------------------------
// Each hands the selection it keeps to the behaviour and runs the action (set by the builder).

void UIController::getBuddy() {
    call(forward.getBuddy, "getBuddy");
}
void UIController::OnBuddyArgumentButtonClick() {
    call(forward.buddyArgument, "buddyArgument");
}
void UIController::OnBuddyHangOutButtonClick() {
    call(forward.buddyHangOut, "buddyHangOut");
}
void UIController::onBuddyDateButtonClick() {
    call(forward.buddyDate, "buddyDate");
}
void UIController::OnClassMateArgumentButtonClick() {
    call(forward.classmateArgument, "classmateArgument");
}
void UIController::OnClassMateHangOutButtonClick() {
    call(forward.classmateHangOut, "classmateHangOut");
}
void UIController::onClassmateDateButtonClick() {
    call(forward.classmateDate, "classmateDate");
}
void UIController::OnTeacherArgumentButtonClick() {
    call(forward.teacherArgument, "teacherArgument");
}
void UIController::onPartTimeJobsButtonClick() {
    call(forward.partTimeJobs, "partTimeJobs");
}

// ---- navigation ----------------------------------------------------------------------------

void UIController::newGameLoad() {
    engine().LoadScene("First Start");
}

void UIController::comingSoon() {
    // popUp touches the header only when it interrupts a notice, and after the first call no
    // notice is left to interrupt. The body and the header can therefore be set in either order,
    // as travel does below.
    infoPopUP->popUp("Coming Soon");
    infoPopUP->headerTextpopUp("Stay Tuned");
}

void UIController::openWendlor() {
    if (!links) return;
    // The website is the address on any platform other than the two tested below.
    const std::string* url = &links->website;
    if (engine().platform == platform::RuntimePlatform::Android) url = &links->androidStorePage;
    if (engine().platform == platform::RuntimePlatform::IPhone) url = &links->iosDeveloperPage;
    // An `openURL` that is not set counts as a page that did not open, so the player is given the
    // address instead.
    const bool opened = engine().openURL && engine().openURL(*url);
    // Tested only after the page has been tried, so without a pop-up just the message is lost.
    if (!infoPopUP) return;
    // Either way the address is shown: opened, or to be typed elsewhere.
    if (opened) {
        infoPopUP->popUp("The page opens in your browser:\n" + *url);
        infoPopUP->headerTextpopUp("Our games");
        return;
    }
    infoPopUP->popUp("This page could not be opened here. Its address is:\n" + *url);
    infoPopUP->headerTextpopUp("No browser");
}

void UIController::showLoadedLife() {
    if (player->taken == 1) {
        displayRelationShip();
    } else {
        // displaySingle leaves the partner's button as it was. Without this line, a single life
        // loaded over one with a partner would show both buttons.
        if (relationshipButtonActivate) relationshipButtonActivate->SetActive(false);
        displaySingle();
    }
    updateUIValues();
    onProfileButtonClick();
    onProfilePopUp();
    mainMenuButton();
}

void travel::onTravelButtonClicked() {
    infoPopUP->headerTextpopUp("Coming Soon");
    infoPopUP->popUp("Watch Out ;)");
}
