/*
 * Keeps two independent queues, notices and timed toasts, and displays nothing itself: its caller
 * takes or reads the front of each.
 */
#include "mainscreen/popUpQueue.h"

void popUpQueue::wait(popUpMessage notice) {
    notices_.push_back(std::move(notice));
}

void popUpQueue::comeBackFirst(popUpMessage notice) {
    // With A and B waiting, an interrupted C gives the order C, A, B.
    notices_.push_front(std::move(notice));
}

std::optional<popUpMessage> popUpQueue::next() {
    if (notices_.empty()) return std::nullopt;
    popUpMessage m = std::move(notices_.front());
    notices_.pop_front();
    return m;
}

void popUpQueue::toast(std::string text, float seconds) {
    toasts_.push_back({std::move(text), seconds});
}

const std::string* popUpQueue::toastShown() const {
    return toasts_.empty() ? nullptr : &toasts_.front().text;
}

float popUpQueue::toastSecondsLeft() const {
    return toasts_.empty() ? 0 : toasts_.front().secondsLeft;
}

void popUpQueue::toastSeen(float seconds) {
    if (toasts_.empty()) return;
    // Only the front toast ages, and time left over is not carried on: with 1 second left, a step
    // of 1.5 removes it and the next keeps its full time.
    toasts_.front().secondsLeft -= seconds;
    if (toasts_.front().secondsLeft <= 0) toasts_.pop_front();
}

void popUpQueue::dropToasts() {
    toasts_.clear();
}
