#pragma once
// An object of a scene: a name, a place in the hierarchy, a transform, a shown flag and components.
// Positions are in canvas units (the reference canvas is 1280 x 720, origin at its centre, y up).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Scene;

// 2-D affine map used for drawing and hit tests: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    bool Invert(Affine2D& out) const;
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Create in the active scene (parent null) or under parent.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // A template that belongs to no scene: its components get no calls until it is instantiated.
    static std::unique_ptr<GameObject> CreateTemplate(const std::string& name);
    // Deep copy of an object with its children and components, under parent (or at the scene's top).
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // First shown object with that name in the loaded scenes, searched top-down.
    static GameObject* Find(const std::string& name);

    std::string name;
    std::string tag;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Child by name or by a path of names ("Panel/Title").
    GameObject* FindChild(const std::string& path) const;
    // Any descendant with the name, hidden ones included.
    GameObject* FindDeep(const std::string& name) const;
    bool IsChildOf(const GameObject* ancestor) const;
    Scene* scene() const;

    // Shown state.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform. Rotation is in degrees: z turns in the screen plane; y turns about the vertical axis and
    // so shows as a horizontal squash (a card flip); x shows as a vertical squash.
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;
    // Size of the object's rectangle (pictures, texts, hit areas), pivot at its centre.
    Vector2 size{100, 100};

    Vector3 position() const;  // world
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    // Anchored position: the game's user interface places objects relative to their parent's centre.
    Vector2 anchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vector2 p) { localPosition.x = p.x; localPosition.y = p.y; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyCalled_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyCalled_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // This object and its descendants, depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine use.
    void Attach(std::unique_ptr<Component> component);
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyCalled_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void UpdateActiveInHierarchy(bool parentActive);
    // Waking a built scene: first every shown flag, then every component's calls in hierarchy order.
    void SetWakeFlags(bool parentActive);
    void WakeComponents();
    std::unique_ptr<GameObject> Detach();
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on top-level objects only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only when in a scene and shown all the way up

    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class GameObjectAccess;
};

// Old-to-new map of one Instantiate, for RemapReferences.
class CloneMap {
public:
    template <class T>
    T* Remap(T* p) const {
        if (!p) return p;
        auto it = pairs_.find(static_cast<const Object*>(p));
        return it == pairs_.end() ? p : dynamic_cast<T*>(it->second);
    }
    void Add(const Object* from, Object* to) { pairs_[from] = to; }
    // The copy of an object of the template; null for anything else (null included).
    Object* Find(const Object* from) const {
        auto it = from ? pairs_.find(from) : pairs_.end();
        return it == pairs_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> pairs_;
};
