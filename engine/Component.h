#pragma once
// A piece of behaviour on a GameObject. The engine calls, in this order over its life:
//   Awake      when created on (or first shown with) an object that is in a scene and shown
//   OnEnable   each time it becomes shown and enabled
//   Start      once, before its first Update while shown
//   FixedUpdate / Update   every fixed step / every frame while shown and enabled
//   OnDisable  each time it becomes hidden or disabled, and before OnDestroy
//   OnDestroy  once, when it or its object is destroyed
// A component owns the delayed calls, routines and tweens started from its code: destroying it cancels
// every one of them, so no callback outlives its object.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class CloneMap;
class ReferenceVisitor;

// Puts the copy operation into a component class and lists the class among the component types:
// COMPONENT(MyPanel)
#define COMPONENT(T)                                                                         \
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(*this); } \
    static inline const bool componentTypeListed_ = ComponentTypes::Add<T>(#T);

class Component : public Object {
public:
    Component() = default;
    // A copy (made when a template is instantiated) takes the fields but none of the running work.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject = nullptr;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Copy for Instantiate; use COMPONENT(T) in each class.
    virtual std::unique_ptr<Component> Clone() const;
    // Every field that refers to another object or component, listed once (see engine/References.h).
    virtual void References(ReferenceVisitor& visitor) {}
    // After a copy: point references at objects of the template to their copies. The default walks
    // References(); an override (for copied state that is not a reference) calls it too.
    virtual void RemapReferences(const CloneMap& map);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Shown in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Delayed calls by name.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float interval, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines. A routine can only start while the object is shown; hiding the object stops them all.
    int StartCoroutine(Routine routine, const std::string& name = "");
    void StopCoroutine(int id);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsRunning(int id) const;
    bool IsRunning(const std::string& name) const;

    // Lifecycle bookkeeping (engine use).
    bool awakeCalled_ = false;
    bool startCalled_ = false;
    bool enabledNotified_ = false;
    bool destroyCalled_ = false;
    int engineIndex_ = -1;

private:
    bool enabled_ = true;
};

template <class T>
std::string TypeName();

// Every component type that can be copied from a template (COMPONENT lists it), each with a way to make
// one: the tests build one of each to check what all of them share.
class ComponentTypes {
public:
    struct Type {
        std::string name;
        const std::type_info* type;
        std::unique_ptr<Component> (*make)();
    };
    static const std::vector<Type>& All() { return List(); }
    static const Type* Find(const std::type_info& type);
    template <class T>
    static bool Add(const char* name) {
        List().push_back({name, &typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }});
        return true;
    }

private:
    static std::vector<Type>& List();
};
