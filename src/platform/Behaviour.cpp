#include "platform/Behaviour.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void noteFrameHooks(Behaviour& b, bool start, bool update) {
    b.hasStart_ = start;
    b.hasUpdate_ = update;
}

Behaviour::~Behaviour() {
    routines_.clear();
    if (gameObject().engine()) gameObject().engine()->unregisterBehaviour(*this);
}

void Behaviour::StartCoroutine(Routine routine) {
    Engine* e = gameObject().engine();
    // Bound before the first resume, so the clock is set when the body starts; without an engine
    // it is null.
    routine.bind(e ? &e->clock() : nullptr);
    routine.resume();
    // A routine that finished without waiting is dropped here and never reaches the engine's list.
    if (routine.done()) return;
    routines_.push_back(std::move(routine));
    if (e) e->noteRoutines(*this);
}

bool Behaviour::hasPendingRoutines() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const Routine& r) { return !r.done(); });
}

}  // namespace platform
