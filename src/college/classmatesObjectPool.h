// A small pool of reusable list entries: an entry handed back is kept hidden under the pool
// instead of being destroyed, and handed out again by the next GetObject. Each object the
// pool makes carries a PooledObject marker naming it, so an object from elsewhere is never
// taken in.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"

class classmatesObjectPool;

class PooledObject : public platform::Component {
public:
    classmatesObjectPool* pool = nullptr;
};

class classmatesObjectPool : public platform::Behaviour {
public:
    using Template = std::function<std::unique_ptr<platform::GameObject>()>;
    // The entry template the pool copies (a builder of fresh objects).
    Template prefab;
    std::vector<platform::GameObject*> inactiveInstances;  // a stack: the top is the back

    // An object under `parent`, shown: the last one handed back, else a new one. Every
    // scene object has a parent, so the pool hands it straight to its new one.
    platform::GameObject& GetObject(platform::GameObject& parent);
    // Takes back an object this pool made (hidden under the pool's own object); any other
    // object is destroyed, with a warning.
    void ReturnObject(platform::GameObject& obj);
};
