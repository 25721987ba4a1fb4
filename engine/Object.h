#pragma once
// Base of everything that lives in a scene (objects and components). Each carries an "alive" token that
// turns false the moment it is destroyed, so a Handle can tell a live object from a dead one even after
// its memory is reused.
#include <memory>
#include <string>

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    // A copy is a new object with its own token.
    Object(const Object&) : alive_(std::make_shared<bool>(true)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *alive_ = false; }

    bool IsAlive() const { return *alive_; }
    std::weak_ptr<bool> AliveToken() const { return alive_; }

    // Destroy at the end of this frame (or after delay seconds of game time). Works for objects and components.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroy at once (templates, tests). Never call it for an object whose code is running.
    static void DestroyImmediate(Object* object);

protected:
    void MarkDead() { *alive_ = false; }
    friend class Engine;
    friend class GameObject;

private:
    std::shared_ptr<bool> alive_;
};

// A non-owning reference that knows when its object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) { Reset(object); }
    void Reset(T* object = nullptr) {
        ptr_ = object;
        token_ = object ? object->AliveToken() : std::weak_ptr<bool>{};
    }
    T* Get() const {
        auto t = token_.lock();
        return t && *t ? ptr_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};
