/*
 * Swaps two panels by pairing scale tweens with coroutines that wait for them. Awake must run
 * before the click handlers, because it sets the pointers every tween dereferences.
 */
#include "newlife/firstStartUIController.h"

#include "platform/Engine.h"

namespace {
constexpr platform::Vec2 kFull{1, 1};
constexpr platform::Vec2 kHidden{0, 0};
}  // namespace

void firstStartUIController::Awake() {
    firstPanelAnimate = firstStartPanel;
    inputNameAnimate = inputNamePanel;
    StartCoroutine(animateFirstPanel());
}

platform::Routine firstStartUIController::animateFirstPanel() {
    firstStartPanel->SetActive(true);
    co_await platform::WaitForSeconds{0.15f};
    engine().tweenScale(*firstPanelAnimate, kFull, 0.35f);
    engine().tweenScale(*inputNameAnimate, kHidden, 0.001f);
    inputNamePanel->SetActive(false);
}

void firstStartUIController::newGameButtonClick() {
    engine().tweenScale(*firstPanelAnimate, kHidden, 0.25f);
    inputNamePanel->SetActive(true);
    // The title's shrink takes 0.25 s, the moment the form starts to grow; the title object is
    // switched off at 0.5 s.
    StartCoroutine(animateTurnOff());
    StartCoroutine(animateNewGamePanel());
}

platform::Routine firstStartUIController::animateTurnOff() {
    co_await platform::WaitForSeconds{0.5f};
    firstStartPanel->SetActive(false);
}

platform::Routine firstStartUIController::animateNewGamePanel() {
    co_await platform::WaitForSeconds{0.25f};
    engine().tweenScale(*inputNameAnimate, kFull, 0.25f);
}

void firstStartUIController::cancelNamePopUP() {
    engine().tweenScale(*inputNameAnimate, kHidden, 0.15f);
    // The 0.15 s wait in that routine matches the shrink above, so the form is deactivated once it
    // has shrunk.
    StartCoroutine(animateFirstPanel());
}
