#pragma once
// Multicast notifications. A handler may add or remove handlers (itself, or one still to be called)
// while the event is being raised: a removed handler is not called again, a handler added during a raise
// is first called by the next raise.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Owner is any address the subscriber uses to remove itself later (usually `this`).
    int Add(Handler handler, const void* owner = nullptr) {
        int id = nextId_++;
        entries_.push_back({id, owner, std::make_shared<Handler>(std::move(handler)), false});
        return id;
    }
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
    int Count() const {
        return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Count() == 0; }
    bool HasOwner(const void* owner) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.owner == owner; });
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();  // handlers added from here on wait for the next raise
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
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
        std::shared_ptr<Handler> handler;
        bool removed;
    };
    void Compact() {
        if (raising_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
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
