// The college screens: the college panel (the college, the course, skipping and studying,
// the way to the classmates and the teachers), the two lists with their entries, and the
// classmate's and the teacher's detail panels. The "College" menu button opens the panel.
#include "college/collegeScreens.h"

#include "college/classRules.h"
#include "college/classmateNameButton.h"
#include "college/classmates.h"
#include "college/collegeLife.h"
#include "college/teachernameButton.h"
#include "college/teachers.h"
#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "state/Content.h"
#include "ui/ListPanel.h"
#include "ui/Ui.h"

using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

namespace {

// An entry of the classmate list, handed the classmates it belongs to and the controller.
std::unique_ptr<GameObject> classmateEntry(classmates& owner, UIController& ctl) {
    ui::Entry e = ui::makeEntry("classmateNameButton", true);
    // The gender line is cut to end at 126 (16 + 110), so the Age line made at 130 stands beside
    // it without overlap.
    ui::placeTopLeft(e.detail->gameObject(), 16, 38, 110, 26);
    auto& entry = e.object->AddComponent<classmateNameButton>();
    entry.player = owner.player;
    entry.classmates = &owner;
    entry.UIController = &ctl;
    entry.UIManager = &ctl.gameObject();
    entry.button = e.button;
    entry.classmateNameLabel = e.title;
    entry.classmatesGender = e.detail;
    entry.classmatesAge = &ui::entryLine(e, "Age", 130, 140);
    entry.relationshipMeter = e.meter;
    // Capturing by reference holds although this function returns: entry names the component on
    // the object, not a local, and moving e.object hands over the pointer without moving what it
    // points to.
    e.button->AddListener([&entry] { entry.ButtonClicked(); });
    // The move is spelled out because e.object is a member of a local, which return does not move
    // by itself, and a unique_ptr cannot be copied.
    return std::move(e.object);
}

// An entry of the teacher list, handed the teachers it belongs to and the controller.
std::unique_ptr<GameObject> teacherEntry(teachers& owner, UIController& ctl) {
    // Made with false where the classmate's entry has true, and e.meter is not handed on: the
    // teacher's entry and detail panel show name, gender and age, but not the relationship.
    ui::Entry e = ui::makeEntry("teachernameButton", false);
    ui::placeTopLeft(e.detail->gameObject(), 16, 38, 110, 26);
    auto& entry = e.object->AddComponent<teachernameButton>();
    entry.player = owner.player;
    entry.teachers = &owner;
    entry.UIController = &ctl;
    entry.UIManager = &ctl.gameObject();
    entry.button = e.button;
    entry.teacherNameLabel = e.title;
    entry.teacherGenderLabel = e.detail;
    entry.teacherAgeLabel = &ui::entryLine(e, "Age", 130, 140);
    e.button->AddListener([&entry] { entry.ButtonClicked(); });
    return std::move(e.object);
}

}  // namespace

// Builds in three steps: the behaviours first, so that the buttons' lambdas can refer to them;
// then the panels; then the pointers and day phases that need both. The lambdas run long after
// this function returns, so they capture references to objects that outlive it, or copies of
// pointers, and not the local bundles such as panel or profDetail.
void buildCollegeScreens(ui::ScreenContext& ctx) {
    UIController& ctl = ctx.controller;
    auto& college = ctx.manager.AddComponent<collegeLife>();
    auto& mates = ctx.manager.AddComponent<classmates>();
    auto& profs = ctx.manager.AddComponent<teachers>();

    // ---- the college panel ------------------------------------------------------------
    auto panel = ui::overlay(ctx.root, "collegeLifePanel", "College");
    GameObject* collegePanel = panel.root;
    auto& collegeNameText = ui::label(*panel.body, "collegeNameText", "", ui::type::heading,
                                      pal::ink, HAlign::Center, VAlign::Top);
    collegeNameText.bold = true;
    ui::placeTopLeft(collegeNameText.gameObject(), 0, 0, 452, 80);
    auto& courseText = ui::label(*panel.body, "courseText", "", ui::type::body, pal::muted,
                                 HAlign::Center, VAlign::Top);
    ui::placeTopLeft(courseText.gameObject(), 0, 84, 452, 52);
    auto& hint = ui::label(*panel.body, "collegeHint",
                           "Classes take five hours of every week day. Skip them, or study "
                           "harder: once a day each.",
                           ui::type::small, pal::muted, HAlign::Center, VAlign::Top);
    ui::placeTopLeft(hint.gameObject(), 0, 138, 452, 52);
    // The labels above fill 0 to 80, 84 to 136 and 138 to 190, so the buttons start at 200. The
    // two ways to the lists get 24 more, which sets them apart from the day's actions.
    const float actions = 200;
    ui::stackedButton(
        *panel.body, 0, "skipClass", "Skip class", [&college] { college.skipClass(); }, actions);
    ui::stackedButton(
        *panel.body, 1, "studyHarder", "Study harder", [&college] { college.studyHarder(); },
        actions);
    ui::stackedButton(
        *panel.body, 2, "getClassmates", "Classmates", [&mates] { mates.getClassmates(); },
        actions + 24);
    auto& teachersButton =
        ui::stackedButton(*panel.body, 3, "getTeacher", "Teachers", nullptr, actions + 24);

    // ---- classmates -------------------------------------------------------------------
    ui::ListPanel& mateList =
        ui::listPanel(ctx.root, "classMatesPanel", "Classmates", 0, "No classmates yet.");
    // Back from the list leads back to the college panel it was opened from.
    mateList.backButton->AddListener([collegePanel] { collegePanel->SetActive(true); });
    ui::DetailPanel mateDetail = ui::detailPanel(ctx.root, "classmatesPanelDetailed", "Classmate");
    mateDetail.nameText->gameObject().name = "classmateNameDetailedButtonText";
    mateDetail.detailText->gameObject().name = "classmateDetailText";
    auto& mateMeter = ui::bar(*mateDetail.body, "classmateDetailMeter", pal::relationship);
    mateMeter.trackColor = pal::line;
    ui::placeTopLeft(mateMeter.gameObject(), 76, 88, 300, 14);
    // Turns a method of classmates into a function the controller can hold. The inner lambda reads
    // ctl.classmateIndex at the press, not now, so it acts on whichever index the controller holds
    // then; action is copied because the parameter is gone by that time.
    auto withClassmate = [&mates, &ctl](void (classmates::*action)()) {
        return [&mates, &ctl, action] {
            mates.indexFromController = ctl.classmateIndex;
            (mates.*action)();
        };
    };
    ctl.forward.classmateHangOut = withClassmate(&classmates::ClassmateHangOut);
    ctl.forward.classmateArgument = withClassmate(&classmates::ClassmateArgument);
    ctl.forward.classmateDate = withClassmate(&classmates::onClassmateDateButtonClick);
    mateDetail.addAction("OnClassMateHangOutButtonClick", "Hang out",
                         [&ctl] { ctl.OnClassMateHangOutButtonClick(); });
    mateDetail.addAction("OnClassMateArgumentButtonClick", "Argue",
                         [&ctl] { ctl.OnClassMateArgumentButtonClick(); });
    mateDetail.addAction("onClassmateDateButtonClick", "Ask out",
                         [&ctl] { ctl.onClassmateDateButtonClick(); });

    // ---- teachers ---------------------------------------------------------------------
    ui::ListPanel& profList =
        ui::listPanel(ctx.root, "teachersPanel", "Teachers", 0, "No teachers yet.");
    profList.backButton->AddListener([collegePanel] { collegePanel->SetActive(true); });
    ui::DetailPanel profDetail = ui::detailPanel(ctx.root, "teachersPanelDetailed", "Professor");
    profDetail.nameText->gameObject().name = "teacherNameDetailedButtonText";
    profDetail.detailText->gameObject().name = "teacherDetailText";
    // An entry's press leaves its teacher's index in ctl.teacherIndex. If that is 3, the 3 is
    // copied here and argue() then changes the record whose index is 3.
    ctl.forward.teacherArgument = [&profs, &ctl] {
        profs.indexFromController = ctl.teacherIndex;
        profs.TeacherArgument();
    };
    profDetail.addAction("OnTeacherArgumentButtonClick", "Argue",
                         [&ctl] { ctl.OnTeacherArgumentButtonClick(); });
    // The list exists only now, so the button made above learns its action here.
    teachersButton.AddListener([&profs, &profList, collegePanel] {
        // Shown before it fills: when a life has no teachers yet, getTeacher starts a coroutine
        // that covers the list and adds the entries one by one. Later presses find them already
        // there.
        profList.Show();
        collegePanel->SetActive(false);
        profs.getTeacher();
    });

    // ---- wiring -----------------------------------------------------------------------
    college.events_ = &ctx.day;
    college.uIController = &ctl;
    college.player = &ctx.player;
    college.names = &ctx.content.names;
    college.universityName = &ctx.content.universityName;
    college.curriculumNames = &ctx.content.curriculumNames;
    college.infoPopUp = &ctx.popUp;
    college.random = &ctx.random;
    college.collegeNameText = &collegeNameText;
    college.courseText = &courseText;

    mates.names = &ctx.content.names;
    mates.player = &ctx.player;
    mates.lastnames = &ctx.content.lastnames;
    mates.arguments = &ctx.content.arguments;
    mates.hangOut = &ctx.content.hangOut;
    mates.uIController = &ctl;
    mates.events = &ctx.day;
    mates.infoPopUp = &ctx.popUp;
    mates.collegeLifePanel = collegePanel;
    mates.nonClickableBackground = mateList.nonClickableBackground;
    mates.classMatesPanel = mateList.root;
    mates.backButton = &mateList.backButton->gameObject();
    mates.classmatesButton = [&mates, &ctl] { return classmateEntry(mates, ctl); };
    mates.GridWithOurElements = &mateList;
    mates.random = &ctx.random;
    mates.personality = &ctx.personality;
    mates.detail = {mateDetail.root, mateDetail.nameText, mateDetail.detailText, &mateMeter};

    profs.names = &ctx.content.names;
    profs.player = &ctx.player;
    profs.lastnames = &ctx.content.lastnames;
    profs.infoPopUp = &ctx.popUp;
    profs.events = &ctx.day;
    // addEntry calls this for each teacher and gets a fresh object it owns, then moves it into the
    // list.
    profs.teacherButton = [&profs, &ctl] { return teacherEntry(profs, ctl); };
    profs.GridWithOurElements = &profList;
    profs.nonClickableBG = profList.nonClickableBackground;
    profs.arguments = &ctx.content.arguments;
    profs.random = &ctx.random;
    // Filled by position, so the order must stay that of teacherPanel's fields: panel, name, line.
    // It also has to come before the controller copies from profs.detail below, or it would copy
    // null pointers.
    profs.detail = {profDetail.root, profDetail.nameText, profDetail.detailText};

    // The controller's names for the same behaviours and panels.
    ctl.showFigures.push_back([&mates] { mates.showMeters(); });
    ctl.classmates = &mates;
    ctl.classmateNameDetailedButtonText = mates.detail.name;
    ctl.classmatesPanel = mateList.root;
    ctl.classmatesPanelDetailed = mates.detail.panel;
    ctl.teachers = &profs;
    ctl.teacherNameDetailedButtonText = profs.detail.name;
    ctl.teachersPanel = profList.root;
    ctl.teachersPanelDetailed = profs.detail.panel;

    ctx.wire("collegeButton", [collegePanel] { collegePanel->SetActive(true); });

    // ---- the college's part of the day ------------------------------------------------
    // The press says the classes of the day that ends, then the day's chances start anew.
    ::events& day = ctx.day;
    ::player& record = ctx.player;
    // dayCount is still that of the day that ends: the press raises it later, in DisplayText,
    // after 0.7 seconds. Since resetValues runs before the new heading is logged, the line lands
    // under the old day.
    day.join(dayPhase::logTheDay, "college", [&college, &day, &record] {
        if (college::attendanceLogged(college.classAttended, record.dayCount)) {
            day.LogStringWithReturn("I attended my classes");
            day.DisplayLoggedText();
        }
    });
    // In a phase of its own after logTheDay, because steps within a phase may run in either order:
    // joined there, this could wipe classAttended before it was told. The player's own
    // skippedForToday is another flag, which resetValues clears itself.
    day.join(dayPhase::clearTheDaysFlags, "college", [&college] {
        college.skippedForToday = 0;
        college.studiedHarderForToday = 0;
        college.classAttended = 0;
    });
    // Runs in the press that finds player->firstDay at 0, after the family's income and the pocket
    // money are logged.
    day.join(dayPhase::beginTheLife, "college", [&college] { college.onfirstCourseSearch(); });
    // playerSleep reaches this on working days after it has set hoursLeft: with 8 hours slept and
    // a job of 4, 12 are left when the classes begin. Run earlier, anything the classes took would
    // be overwritten by that assignment.
    day.join(dayPhase::goToClasses, "college", [&college] { college.attendClass(); });

    // A continued life: the course and college it was enrolled in (a life saved before
    // there was enrolment is enrolled now), and the classmates and teachers it has met.
    day.join(dayPhase::showTheSavedLife, "college", [&college, &mates, &profs, &record] {
        if (record.courseName.empty())
            college.onfirstCourseSearch();
        else
            college.showEnrolment();
        // The entries are scene objects and the saved life holds only records, so the lists are
        // built again here. For the teachers, restoreList also moves the next index past the saved
        // ones.
        mates.restoreList();
        profs.restoreList();
    });
}
