// The base of the game's behaviour classes. A behaviour sits on a screen object, holds
// plain references to the records, tables, widgets and other behaviours it uses, and owns
// the timed steps it starts.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Awake: once, when the object and its scene (or template) have been built and wired.
    virtual void Awake() {}
    // Start: once, before the first frame in which the behaviour is live.
    virtual void Start() {}
    // Update: every frame while the object is active in the hierarchy.
    virtual void Update() {}

    // Runs the step at once up to its first wait; the engine resumes it later.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines() { routines_.clear(); }
    bool hasPendingRoutines() const;

private:
    friend class Engine;
    friend void noteFrameHooks(Behaviour& b, bool start, bool update);
    std::vector<Routine> routines_;
    bool awoken_ = false;
    bool started_ = false;
    // Whether the class has a Start or an Update of its own (one built another way than
    // AddComponent is taken to have both).
    bool hasStart_ = true;
    bool hasUpdate_ = true;
    bool ownsRoutines_ = false;  // in the engine's list of behaviours with waiting steps
};

}  // namespace platform
