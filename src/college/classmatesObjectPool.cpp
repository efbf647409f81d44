/*
 * Hands out list entries and takes them back for reuse, relying on the PooledObject mark set when
 * GetObject builds an object, which ReturnObject checks before it stores a pointer to it.
 */
#include "college/classmatesObjectPool.h"

#include <algorithm>

#include "platform/DebugLog.h"

using platform::GameObject;

GameObject& classmatesObjectPool::GetObject(GameObject& parent) {
    GameObject* obj = nullptr;
    if (inactiveInstances.empty()) {
        obj = &parent.Adopt(prefab());
        obj->AddComponent<PooledObject>().pool = this;
    } else {
        obj = inactiveInstances.back();
        inactiveInstances.pop_back();
        // A stored object sits under the pool, so reuse has to move it to the new parent.
        obj->SetParent(parent);
    }
    // Returned objects were hidden, so a reused one must be shown again.
    obj->SetActive(true);
    return *obj;
}

void classmatesObjectPool::ReturnObject(GameObject& obj) {
    auto* marker = obj.GetComponent<PooledObject>();
    if (!marker || marker->pool != this) {
        platform::DebugLog::LogWarning(
            obj.name + " was returned to a pool it wasn't spawned from! Destroying.");
        obj.Destroy();
        return;
    }
    obj.SetParent(gameObject());
    obj.SetActive(false);
    // Handed back twice, it is still one object: it must not be handed out twice.
    if (std::find(inactiveInstances.begin(), inactiveInstances.end(), &obj) ==
        inactiveInstances.end())
        inactiveInstances.push_back(&obj);
}
