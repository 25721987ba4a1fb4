#pragma once
// Multicast notifications. A handler may add or remove handlers (itself, or one still to be called)
// while the event is being raised: a removed handler is not called again, a handler added during a raise
// is first called by the next raise.
//
// A subscription made by an object of the scene (a component or a game object) dies with it: the event
// keeps the subscriber's alive token and never calls a handler whose owner is gone, not even one destroyed
// by an earlier handler of the same raise; such entries are dropped. So a component subscribes with
// `Add(this, handler)` and writes no unsubscribe code. Subscribers that are not objects (tests, services)
// pass any address as the owner and remove themselves with RemoveOwner.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (a component copied from a template) starts with no listeners: the template's subscribers
    // subscribed to the template.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // A subscription that ends when owner is destroyed (or when removed by id or by owner).
    int Add(const Object* owner, Handler handler) {
        return Push(owner, owner ? owner->AliveToken() : std::weak_ptr<bool>{}, owner != nullptr, std::move(handler));
    }
    // The same with the handler first; a component passing `this` gets the form above.
    int Add(Handler handler, const Object* owner) { return Add(owner, std::move(handler)); }
    // Owner is any address the subscriber uses to remove itself later; it is not watched.
    int Add(Handler handler, const void* owner = nullptr) { return Push(owner, {}, false, std::move(handler)); }

    void Remove(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveOwner(const void* owner) {
        for (auto& e : entries_)
            if (e.owner == owner) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    // Live subscriptions (those of destroyed owners not counted).
    int Count() const {
        return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
    }
    bool Empty() const { return Count() == 0; }
    bool HasOwner(const void* owner) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.Live() && e.owner == owner; });
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();  // handlers added from here on wait for the next raise
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!entries_[i].Live()) {
                entries_[i].removed = true;
                continue;
            }
            auto handler = entries_[i].handler;  // keeps the callable alive if it removes itself
            (*handler)(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        int id;
        const void* owner;
        std::weak_ptr<bool> alive;  // the owner's token, when the owner is an object
        bool watched;
        std::shared_ptr<Handler> handler;
        bool removed;
        bool Live() const {
            if (removed) return false;
            if (!watched) return true;
            auto token = alive.lock();
            return token && *token;
        }
    };
    int Push(const void* owner, std::weak_ptr<bool> alive, bool watched, Handler handler) {
        Compact();  // entries of owners destroyed since the last raise go before they pile up
        int id = nextId_++;
        entries_.push_back(
            {id, owner, std::move(alive), watched, std::make_shared<Handler>(std::move(handler)), false});
        return id;
    }
    void Compact() {
        if (raising_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Live(); }),
                       entries_.end());
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int raising_ = 0;
};

// The game's names for its notifications.
using VoidDelegate = Event<>;
template <class T>
using MyDelegate = Event<T>;
using CallBack = std::function<void()>;
