// The main screen controller, on the object named "UI Manager". It keeps the always-visible
// status up to date, serves the main screen's own buttons (profile, relationship status,
// exes, new game, store page, "coming soon"), keeps the selection the list entries set
// (`classmateIndex`, `BuddyIndex`, ...) and runs the detail panels' forwarders, which hand it
// to the activity's behaviour. The activities keep their own panels and hand their entries
// what they need; the controller's widget fields name the same objects. It owns no game
// rules.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/Content.h"
#include "state/player.h"

class personality;
class infoPopUP;
class relationships;
class buddies;
class buddyNameButton;
class classmates;
class teachers;
class events;
class partTimeUI;

// Someone who has just said yes: who they are, and how the relationship starts.
struct partnerToBe {
    std::string name;
    std::string gender;
    std::optional<int> age;  // none: the age drawn with the partner's qualities
    float meter = 0;
    // A classmate or a buddy: the partner's button shows the bare name, without
    // " (Boyfriend)" or " (Girlfriend)".
    bool bareCaption = false;
};

class UIController : public platform::Behaviour {
public:
    using Text = platform::Text;
    using Object = platform::GameObject;

    // The controller's fields, in their order. The activities' builders set the panels and
    // behaviours here to the same objects the activities keep in structs of their own, which
    // is where the activities reach them. Fields marked "unread" nothing in the game reads
    // (some are not even set; a test may look at one to see what a press left): they stay as
    // part of the controller's named set, so that a later use takes its field from there
    // instead of adding another.
    std::string collegeName;
    ::personality* personality = nullptr;
    Object* gamePanel = nullptr;  // unread
    Text* collegeButtonText = nullptr;
    ::player* player = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    Text* playerNameGamePanel = nullptr;
    Text* playerNameClassmatePanel = nullptr;     // unread
    Text* playerNameTeachersPanel = nullptr;      // unread
    Text* playerNameRelationshipPanel = nullptr;  // unread
    Text* playerNameBuddiesPanel = nullptr;       // unread
    Text* playerNameSelfPanel = nullptr;          // unread
    Text* playerNamePartTimePanel = nullptr;      // unread
    std::string relationshipName;
    ::relationships* relationships = nullptr;  // unread
    Object* relationshipButtonActivate = nullptr;
    Object* singleButtonActivate = nullptr;
    Text* relationshipButtonText = nullptr;
    Text* relationshipCurrentButtonText = nullptr;
    Text* relationshipAgeText = nullptr;
    Object* RelationshipsPanel = nullptr;
    Object* currentRelationshipPanel = nullptr;
    int relationshipProbability = 0;  // unread
    int firstGenerated = 0;           // unread
    platform::ProgressBar* relationshipMeter = nullptr;
    std::string buddyName;                         // unread
    Text* buddyNameDetailedButtonText = nullptr;   // unread
    ::buddies* buddies = nullptr;                  // unread
    Object* buddiesPanel = nullptr;                // unread
    Object* buddiesDetailedPanel = nullptr;        // unread
    ::buddyNameButton* buddyNameButton = nullptr;  // unread
    int BuddyIndex = 0;
    Object* buddyButtonToBeDestroyed = nullptr;       // unread
    ::classmates* classmates = nullptr;               // unread
    Text* classmateNameDetailedButtonText = nullptr;  // unread
    Object* classmatesPanel = nullptr;                // unread
    Object* classmatesPanelDetailed = nullptr;        // unread
    int classmateIndex = 0;
    Text* teacherNameDetailedButtonText = nullptr;  // unread
    Object* teachersPanel = nullptr;                // unread
    Object* teachersPanelDetailed = nullptr;        // unread
    int teacherIndex = 0;
    ::teachers* teachers = nullptr;  // unread
    Object* exesPanel = nullptr;
    Object* exesDetailedPanel = nullptr;       // unread
    int exIndex = 0;                           // unread
    Text* exNameDetailedButtonText = nullptr;  // unread
    ::events* events = nullptr;                // unread
    Text* hoursLeftText = nullptr;
    Text* playerMoneyText = nullptr;
    platform::ProgressBar* progressBarToBeUpdated = nullptr;  // unread
    Text* hoursLeftTextPopUp = nullptr;
    Text* BankTextPopUp = nullptr;
    Text* dayTextPopUp = nullptr;
    Text* playerNameTextPopUP = nullptr;
    Object* partTimeJobsPanel = nullptr;      // unread
    Object* partTimeJobsInDetails = nullptr;  // unread
    ::partTimeUI* partTimeUI = nullptr;       // unread
    int jobIndex = 0;
    Text* jobDetailedButtonText = nullptr;  // unread
    float jobPay = 0;
    Text* currentJobNameText = nullptr;  // unread
    Object* currentJobButton = nullptr;  // unread
    int jobHours = 0;
    Object* currentJobInDetailsPanel = nullptr;    // unread
    Text* currentJobInDetailsPanelText = nullptr;  // unread
    Object* jobsPanel = nullptr;                   // unread
    Text* playerNameProfileText = nullptr;
    Text* BankProfileText = nullptr;
    Text* drivingLicenseText = nullptr;
    Text* relationshipStatusText = nullptr;
    Text* collegeNameTextProfile = nullptr;
    Text* courseNameText = nullptr;
    Text* collegeNameButtonText = nullptr;  // unread

    // Wiring outside the rules' fields: the store-page addresses.
    const Content::Links* links = nullptr;

    void updateUIValues();
    void playernameText(const std::string& nameText);  // plain text, shown as typed

    void onProfileButtonClick();
    void onProfilePopUp();
    void mainMenuButton();

    void relationshipButton();
    void displayRelationShip();
    // The one way anybody becomes the partner (a classmate, a buddy, an app date, someone
    // met): their qualities drawn while still single, their own facts, and the partner's
    // button on the Love screen in place of the single one.
    void startDating(const partnerToBe& who);
    void onRelationshipButtonClick();
    void displaySingle();
    void SingleButtonClick() {}
    void BreakUp();
    void onExesButtonClicked();
    // Reaches relationships::dateEx, whose body is empty: dating an ex again is not offered.
    void dateEx();

    void getBuddy();
    void OnBuddyArgumentButtonClick();
    void OnBuddyHangOutButtonClick();
    void onBuddyDateButtonClick();
    void OnClassMateArgumentButtonClick();
    void OnClassMateHangOutButtonClick();
    void onClassmateDateButtonClick();
    void OnTeacherArgumentButtonClick();
    void onPartTimeJobsButtonClick();

    void newGameLoad();
    void comingSoon();
    void openWendlor();

    // After a continue: show the saved life as it is (partner or single button, labels).
    void showLoadedLife();

    // What the forwarders above run: each activity's builder sets its own, handing the
    // selection kept here to its behaviour. One left unset fails as a missing button does
    // when it is wired (ui::strictWiring): it throws in debug builds and the tests, and is
    // logged as a warning otherwise.
    struct Forwarders {
        std::function<void()> getBuddy, buddyArgument, buddyHangOut, buddyDate;
        std::function<void()> classmateArgument, classmateHangOut, classmateDate;
        std::function<void()> teacherArgument;
        std::function<void()> partTimeJobs;
        std::function<void()> breakUp, exes;
        std::function<void()> dateEx;  // reaches an empty body (see dateEx above)
    } forward;

    // The one way figures are kept fresh. What shows the record off the status (list
    // entries' meters, an open person's bar, the buttons for the single, the goal's status
    // line and milestones) is a step here, added by its builder; every showing of the status
    // runs them all, so no figure outlives the action that changed it. The day shows the
    // status after each change of a statistic, the hours or the bank (events::refreshScreen),
    // so no step needs a poll of its own.
    std::vector<std::function<void()>> showFigures;

private:
    // " (Boyfriend)" / " (Girlfriend)"; false for any other gender text.
    bool partnerSuffix(std::string& suffix) const;
    std::string partnerCaption() const;
};

// The travel button's behaviour.
class travel : public platform::Behaviour {
public:
    ::infoPopUP* infoPopUP = nullptr;
    void onTravelButtonClicked();
};
