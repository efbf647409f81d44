#include "mainscreen/popUpQueue.h"

void popUpQueue::compose(uint64_t turn, part which, std::string text) {
    if (messages_.empty() || composing_ != turn) {
        messages_.emplace_back();
        composing_ = turn;
    }
    popUpMessage& m = messages_.back();
    switch (which) {
        case part::header:
            m.header = std::move(text);
            break;
        case part::body:
            m.body = std::move(text);
            break;
        case part::additional:
            m.additional = std::move(text);
            break;
    }
}

const popUpMessage* popUpQueue::shown() const {
    return messages_.empty() ? nullptr : &messages_.front();
}

void popUpQueue::close() {
    if (messages_.empty()) return;
    messages_.pop_front();
    // What the closing turn composes next is a message of its own, even after the last one.
    if (messages_.empty()) composing_.reset();
}

void popUpQueue::toast(std::string text, float seconds) {
    toasts_.push_back({std::move(text), seconds});
}

const std::string* popUpQueue::toastShown() const {
    return toasts_.empty() || !messages_.empty() ? nullptr : &toasts_.front().text;
}

void popUpQueue::toastSeen(float seconds) {
    if (!toastShown()) return;
    toasts_.front().secondsLeft -= seconds;
    if (toasts_.front().secondsLeft <= 0) toasts_.pop_front();
}

void popUpQueue::dropToasts() {
    toasts_.clear();
}
