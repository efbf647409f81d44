#include "platform/Behaviour.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

Behaviour::~Behaviour() {
    routines_.clear();
    if (gameObject().engine()) gameObject().engine()->unregisterBehaviour(*this);
}

void Behaviour::StartCoroutine(Routine routine) {
    Engine* e = gameObject().engine();
    routine.bind(e ? &e->clock() : nullptr);
    routine.resume();
    if (!routine.done()) routines_.push_back(std::move(routine));
}

bool Behaviour::hasPendingRoutines() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const Routine& r) { return !r.done(); });
}

}  // namespace platform
