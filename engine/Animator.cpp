/*
 * Keeps named bools and mirrors each bound one onto a child object's active state. Every change
 * goes through SetBool, which stores, applies and then notifies; a trigger is such a bool plus the
 * frame it was set in, which Update uses to reset it.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void Animator::SetBool(const std::string& name, bool value) {
    bool changed = !bools_.count(name) || bools_[name] != value;
    bools_[name] = value;
    Apply(name);
    if (changed) onParameterChanged.Raise(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
    triggers_[name] = Time::frameCount;
}

void Animator::BindChild(const std::string& parameter, const std::string& childName) {
    bindings_[parameter] = childName;
    // Applied at once, so a child bound to a parameter that was never set is hidden.
    Apply(parameter);
}

void Animator::Apply(const std::string& name) {
    auto it = bindings_.find(name);
    if (it == bindings_.end() || !gameObject) return;
    if (GameObject* child = gameObject->FindDeep(it->second)) child->SetActive(GetBool(name));
}

void Animator::Update() {
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        // A trigger set in frame 10 stays true for the rest of that frame and drops at the first
        // Update of a later one.
        if (it->second < Time::frameCount) {
            std::string name = it->first;
            it = triggers_.erase(it);
            SetBool(name, false);
        } else {
            ++it;
        }
    }
}
