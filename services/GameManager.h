#pragma once
// The persistent object "GameManager": made by the start scene, it survives every scene change and carries
// the services every scene uses. Each service reaches it through its own static Instance().
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameObject;

class GameManager {
public:
    static constexpr const char* kName = "GameManager";
    // The object when it exists (shown or not), else null.
    static GameObject* Find();
    // Makes it (once): kept across scene changes, marked with DontDestroyObj. Answers the existing one.
    static GameObject* Create();
    // What the program adds to a newly made object (the developer tools of a developer run).
    static inline std::function<void(GameObject*)> onCreate;

    // Finds a service component on the object, adding it when missing; null when the object does not exist.
    template <class T>
    static T* Service(T*& cache) {
        if (cache && cache->IsAlive()) return cache;
        cache = nullptr;
        GameObject* g = Find();
        if (!g) return nullptr;
        cache = g->GetOrAddComponent<T>();
        return cache;
    }
};

// Marker: the object that carries it is kept across scene changes.
class DontDestroyObj : public Component {
public:
    COMPONENT(DontDestroyObj)
    void Awake() override;
};
