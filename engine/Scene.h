#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

// One loaded scene: its name and its top-level objects in drawing order.
class Scene {
public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    ~Scene();
    std::string name;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
    int IndexOf(const GameObject* object) const;
    // While its builder runs, a scene's objects get no calls: every field can be set first, and the whole
    // scene wakes (Awake, OnEnable, in hierarchy order) once the builder has returned.
    bool building() const { return building_; }

private:
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool building_ = false;
    friend class Engine;
    friend class SceneManager;
};
