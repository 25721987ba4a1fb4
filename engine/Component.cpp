/*
 * Connects a component to the engine: delayed calls and routines are handed to the Engine
 * singleton with this component as their owner, and nothing about them is stored here. Switching a
 * component on or off reaches its callbacks only while its object is shown and it is not being
 * destroyed. The list of component types is also kept here and fills itself through COMPONENT.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"

Component::~Component() {
    // The derived part is already gone here, so a virtual call would no longer reach its
    // overrides.
    MarkDead();
    Engine::Get().Unregister(this);
}

std::unique_ptr<Component> Component::Clone() const {
    Debug::LogError("A component without COMPONENT(...) cannot be copied from a template");
    return nullptr;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On a hidden object only the flag changes, with no callback.
    if (!gameObject || !gameObject->activeInHierarchy() || destroyCalled_) return;
    if (on) {
        Engine::Get().ActivateComponent(this);
    } else if (enabledNotified_) {
        // Cleared before OnDisable runs, so a nested switch finds it already cleared.
        enabledNotified_ = false;
        Engine::OwnerScope scope(this);
        OnDisable();
    }
}

// The leading :: picks the free function; a plain call would find this member instead.
void Component::RemapReferences(const CloneMap& map) { ::RemapReferences(*this, map); }

std::vector<ComponentTypes::Type>& ComponentTypes::List() {
    // Built on first use, because COMPONENT adds types during static initialisation, whose order
    // across source files is not fixed.
    static std::vector<Type> types;
    return types;
}

const ComponentTypes::Type* ComponentTypes::Find(const std::type_info& type) {
    for (const Type& t : List())
        if (*t.type == type) return &t;
    return nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject && gameObject->activeInHierarchy() && !destroyCalled_;
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    // A one-shot call passes -1 where a repeating one passes its interval.
    Engine::Get().AddInvoke(this, name, seconds, -1, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float seconds, float interval, std::function<void()> call) {
    Engine::Get().AddInvoke(this, name, seconds, interval, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { Engine::Get().CancelInvokes(this, &name); }
// A null name stands for every name, here and in IsInvoking.
void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Get().HasInvoke(this, &name); }
bool Component::IsInvoking() const { return Engine::Get().HasInvoke(this, nullptr); }

int Component::StartCoroutine(Routine routine, const std::string& name) {
    if (!gameObject || !gameObject->activeInHierarchy() || destroyCalled_) {
        Debug::LogError("Routine " + name + " couldn't be started because the object " +
                        (gameObject ? gameObject->name : std::string("(none)")) + " is hidden");
        // 0 tells the caller that nothing was started.
        return 0;
    }
    return Engine::Get().StartRoutine(this, std::move(routine), name);
}
void Component::StopCoroutine(int id) { Engine::Get().StopRoutines(this, id, nullptr); }
void Component::StopCoroutine(const std::string& name) { Engine::Get().StopRoutines(this, 0, &name); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this, 0, nullptr); }
bool Component::IsRunning(int id) const { return Engine::Get().HasRoutine(this, id, nullptr); }
bool Component::IsRunning(const std::string& name) const { return Engine::Get().HasRoutine(this, 0, &name); }
