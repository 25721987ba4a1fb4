/*
 * Holds a scene's top-level objects in order and passes their ownership in and out, keeping each
 * object's link to its scene in step.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->scene_ = this;
    object->parent_ = nullptr;
    // An index equal to the size also appends: with 3 roots, -1 and 3 both put the object last.
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

int Scene::IndexOf(const GameObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return int(i);
    return -1;
}
