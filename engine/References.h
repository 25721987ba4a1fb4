#pragma once
// A component's references to other objects, declared once. Every field that points at a game object or a
// component (a pointer, a Handle, a list or an array of them, a port of the machine) is named in the
// component's References(visitor):
//
//     void TipPanel::References(ReferenceVisitor& v) { REFERENCES(v, objMask, tipPanel, accessTrans); }
//
// After an Instantiate the engine walks that list to point the copy's fields at the copies of the objects
// they pointed at in the template (objects outside the template stay as they are); the tests walk it to
// check every component type. A pointer to a port (an interface that only components implement) is
// followed to the component behind it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

// Which reference: the field's name and, inside lists, the element ("Wilds[2][0]").
struct ReferenceName {
    std::string_view field;
    int index[2] = {-1, -1};
    std::string ToString() const;
};

// One reference seen without its type.
class ReferenceSlot {
public:
    virtual Object* Get() const = 0;
    // Points the reference at object (null clears it); false, and nothing changed, when object is not of
    // the reference's type.
    virtual bool Set(Object* object) = 0;

protected:
    ~ReferenceSlot() = default;
};

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    virtual void Visit(const ReferenceName& name, ReferenceSlot& slot) = 0;
    // A visitor that fills references in (the tests) wants an element in each empty list.
    virtual bool GrowsEmptyLists() const { return false; }

    // One field: a pointer, a Handle, or a std::vector / std::array of them (nested once at most).
    template <class F>
    void operator()(F& field, std::string_view name) {
        Walk(field, ReferenceName{name}, 0);
    }
    // Fields named by their own spelling: REFERENCES(v, a, b, c) calls v(a, "a"), v(b, "b"), v(c, "c").
    template <class... F>
    void Fields(std::string_view names, F&... fields) {
        size_t pos = 0;
        ((*this)(fields, NextName(names, pos)), ...);
    }

private:
    template <class T>
    static Object* AsObject(T* p) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            return const_cast<Object*>(static_cast<const Object*>(p));
        } else {
            static_assert(std::is_polymorphic_v<T>, "a reference is to an object, a component or a port");
            return const_cast<Object*>(dynamic_cast<const Object*>(p));
        }
    }
    template <class T>
    class PointerSlot final : public ReferenceSlot {
    public:
        explicit PointerSlot(T*& field) : field_(field) {}
        Object* Get() const override { return AsObject(field_); }
        bool Set(Object* object) override {
            T* typed = object ? dynamic_cast<T*>(object) : nullptr;
            if (object && !typed) return false;
            field_ = typed;
            return true;
        }

    private:
        T*& field_;
    };
    template <class T>
    class HandleSlot final : public ReferenceSlot {
    public:
        explicit HandleSlot(Handle<T>& field) : field_(field) {}
        Object* Get() const override { return AsObject(field_.Get()); }
        bool Set(Object* object) override {
            T* typed = object ? dynamic_cast<T*>(object) : nullptr;
            if (object && !typed) return false;
            field_.Reset(typed);
            return true;
        }

    private:
        Handle<T>& field_;
    };

    template <class T>
    void Walk(T*& field, const ReferenceName& name, int) {
        PointerSlot<T> slot(field);
        Visit(name, slot);
    }
    template <class T>
    void Walk(Handle<T>& field, const ReferenceName& name, int) {
        HandleSlot<T> slot(field);
        Visit(name, slot);
    }
    template <class E>
    void Walk(std::vector<E>& list, const ReferenceName& name, int depth) {
        if (list.empty() && GrowsEmptyLists()) list.resize(1);
        for (size_t i = 0; i < list.size(); ++i) Walk(list[i], Element(name, depth, i), depth + 1);
    }
    template <class E, size_t N>
    void Walk(std::array<E, N>& array, const ReferenceName& name, int depth) {
        for (size_t i = 0; i < N; ++i) Walk(array[i], Element(name, depth, i), depth + 1);
    }
    static ReferenceName Element(ReferenceName name, int depth, size_t i) {
        if (depth < 2) name.index[depth] = int(i);
        return name;
    }
    static std::string_view NextName(std::string_view names, size_t& pos);
};

#define REFERENCES(visitor, ...) (visitor).Fields(#__VA_ARGS__, __VA_ARGS__)

class Component;
class CloneMap;
// Points the references of a copy at the copies the map names (Component::RemapReferences does this).
void RemapReferences(Component& component, const CloneMap& map);
