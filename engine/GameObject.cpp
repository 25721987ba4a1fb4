/*
 * Keeps the tree of game objects: creation, copying, moving, searching, showing and hiding, and 2D
 * transforms. A parent or a scene owns each object placed under it, and only a root holds a scene
 * pointer; a template has neither and stays inert. Changes to the tree or to activeSelf_ end in
 * UpdateActiveInHierarchy, which recomputes the shown state downwards and has the Engine wake or
 * hide components. An object must therefore be attached, and its components registered, before
 * that call. World transforms are computed from the parent chain on demand, not stored.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

bool Affine2D::Invert(Affine2D& out) const {
    // A determinant near zero, as with a scale of 0 on one axis, has no inverse: the result is
    // false and out is left untouched. Out must not be this same matrix, because its fields are
    // written while this one's are still being read.
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Undoes the translation in the inverted axes. With scale 2 and tx 10, a becomes 0.5 and tx
    // becomes -5, so 14 maps back to 2.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    MarkDead();
    // Children first, then own components (their destructors unregister from the engine).
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    // Attached before the active state is computed, because scene() climbs through parent_ and
    // finds no scene for a loose object.
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
    } else {
        Scene* scene = SceneManager::ActiveScene();
        scene->AddRoot(std::move(object));
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(const std::string& name) {
    // The caller owns the result. With no scene it never becomes active, so components attached to
    // it are neither registered nor woken.
    return std::make_unique<GameObject>(name);
}

// Copies the tree without registering or waking anything, and notes each original with its copy in
// the map. Components being destroyed, those whose Clone gives nothing, and children about to be
// destroyed are left out.
std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(name);
    map.Add(this, copy.get());
    copy->tag = tag;
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->localEulerAngles = localEulerAngles;
    copy->size = size;
    copy->activeSelf_ = activeSelf_;
    for (auto& c : components_) {
        if (c->destroyCalled_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) continue;
        cc->gameObject = copy.get();
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : children_) {
        if (child->destroyPending_ || !child->IsAlive()) continue;
        auto cc = child->CloneTree(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

namespace {
// Runs after the whole tree is copied, because a reference may point to an object cloned later
// than the one that holds it.
void RemapTree(GameObject* g, const CloneMap& map) {
    for (auto& c : g->components()) c->RemapReferences(map);
    for (auto& child : g->children()) RemapTree(child.get(), map);
}
// Lists a parent's components before those of its children, which is also the order their updates
// run in.
void RegisterTree(GameObject* g) {
    for (auto& c : g->components()) Engine::Get().Register(c.get());
    for (auto& child : g->children()) RegisterTree(child.get());
}
}  // namespace

// The order matters: references are remapped, components registered and the copy attached before
// it is activated, so Awake already sees the finished copy in its place. Only the top object's
// name gets the suffix.
GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the template is missing");
        return nullptr;
    }
    CloneMap map;
    std::unique_ptr<GameObject> copy = original->CloneTree(map);
    copy->name = original->name + "(Clone)";
    RemapTree(copy.get(), map);
    GameObject* raw = copy.get();
    RegisterTree(raw);
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
    } else {
        SceneManager::ActiveScene()->AddRoot(std::move(copy));
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

namespace {
GameObject* FindActive(GameObject* g, const std::string& name) {
    // A hidden object, or one about to be destroyed, hides its whole subtree from the search.
    if (!g->activeInHierarchy() || g->destroyPending_) return nullptr;
    if (g->name == name) return g;
    for (auto& child : g->children())
        if (GameObject* found = FindActive(child.get(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    // The active scene is searched first, so its object wins over one of the same name in the
    // persistent scene.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        for (auto& root : scene->roots())
            if (GameObject* found = FindActive(root.get(), name)) return found;
    }
    return nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)].get();
}

Scene* GameObject::scene() const {
    // Only a root stores its scene, so moving a tree needs no update below its top. Inside a
    // template the result is null.
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // Starts at the object itself, which therefore counts as its own child. SetParent relies on
    // this to refuse an object as its own parent.
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Hands ownership to the caller, who must store it or the object is freed. Null means nobody in
// the tree owns the object, as with a template's top. No callbacks run here.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) {
        auto self = scene_->RemoveRoot(this);
        scene_ = nullptr;
        return self;
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A null parent also matches a template's top object; the scene_ test lets that case go on to
    // Detach, which stops it.
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: " + name + " cannot go under its own descendant");
        return;
    }
    // Read before detaching, since these values depend on the old parent chain.
    Vector3 world = position();
    Vector3 scale = lossyScale();
    bool wasInScene = scene() != nullptr;
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;  // a template's top object has no owner to move it from
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* target = dontDestroyOnLoad_ ? SceneManager::PersistentScene() : SceneManager::ActiveScene();
        target->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(world);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides by the new parent's scale: a world scale of 2 under a parent scaled by 4 becomes
        // 0.5. On an axis where the parent's scale is 0, the old world scale is kept, which avoids
        // a division by zero.
        localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                      parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                      parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
    }
    // Needed when a branch moves from a template into a scene, since its components were not
    // registered until now.
    if (!wasInScene && scene()) RegisterTree(this);
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Moved while its scene wakes: it may have missed its turn in the wake-up walk, so wake it here (a
    // component already woken is left as it is).
    if (activeInHierarchy_) WakeComponents();
}

// A template's top object has no siblings and gives 0.
int GameObject::GetSiblingIndex() const {
    if (parent_) {
        auto& siblings = parent_->children_;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this) return int(i);
    } else if (scene_) {
        return scene_->IndexOf(this);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        // Clamped after removal, so the size itself is the last place: moving A in [A, B, C] to
        // index 5 leaves [B, C], clamps to 2 and gives [B, C, A].
        index = std::clamp(index, 0, int(siblings.size()));
        siblings.insert(siblings.begin() + index, std::move(self));
    } else if (scene_) {
        Scene* s = scene_;
        auto self = s->RemoveRoot(this);
        s->AddRoot(std::move(self), index);
    }
}

// Follows one name per level and takes the first match without backtracking. Hidden children are
// found too. A trailing slash asks for a child with an empty name, so "A/" normally finds nothing.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* g = this;
    size_t start = 0;
    while (g && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& child : g->children_)
            if (child->name == part && !child->destroyPending_) {
                next = child.get();
                break;
            }
        g = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(g == this ? nullptr : g);
}

GameObject* GameObject::FindDeep(const std::string& n) const {
    for (auto& child : children_) {
        if (child->name == n && !child->destroyPending_) return child.get();
        if (GameObject* found = child->FindDeep(n)) return found;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A scene's root has no parent to hide it and counts as shown from above; a template's top
    // does not, so only its own flag changes.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    Scene* s = scene();
    // While the scene is being built nothing counts as active, so no component is woken in a
    // half-built tree.
    bool now = parentActive && activeSelf_ && s != nullptr && !s->building() && IsAlive() && !destroyPending_;
    // An unchanged state ends the walk, since nothing below can differ because of it.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so they see the new state, and a nested change can be noticed
    // by the checks below.
    activeInHierarchy_ = now;
    // Components may add components or change what is shown while being told; walk by index and stop
    // when the object's state changes underneath.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        Component* c = components_[i].get();
        if (c->destroyCalled_) continue;
        if (now)
            Engine::Get().ActivateComponent(c);
        else
            Engine::Get().DeactivateComponent(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->UpdateActiveInHierarchy(now);
    }
}

void GameObject::SetWakeFlags(bool parentActive) {
    // Sets flags for the whole subtree without any callback, so code run later by WakeComponents
    // finds the active state already settled everywhere below.
    activeInHierarchy_ = parentActive && activeSelf_ && IsAlive() && !destroyPending_;
    for (auto& child : children_) child->SetWakeFlags(activeInHierarchy_);
}

void GameObject::WakeComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        // Checked before each component, because the Awake of an earlier one may have hidden the
        // object.
        if (!activeInHierarchy_) return;
        Component* c = components_[i].get();
        if (!c->destroyCalled_) Engine::Get().ActivateComponent(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->WakeComponents();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject = this;
    components_.push_back(std::move(component));
    // In an active object Awake and OnEnable run before this returns. In a scene still being built
    // the component is only registered, and in a template just stored.
    if (scene()) {
        Engine::Get().Register(c);
        if (activeInHierarchy_) Engine::Get().ActivateComponent(c);
    }
}

Affine2D GameObject::LocalMatrix() const {
    float rz = localEulerAngles.z * Mathf::Deg2Rad;
    // Turns about y and x are flattened into scale: 180 degrees about y mirrors the picture, and
    // 90 degrees makes it vanishingly narrow.
    float sx = localScale.x * std::cos(localEulerAngles.y * Mathf::Deg2Rad);
    float sy = localScale.y * std::cos(localEulerAngles.x * Mathf::Deg2Rad);
    float cz = std::cos(rz), sz = std::sin(rz);
    // Scale applies first, then the z rotation, then the position. With scale 2 and a 90 degree
    // turn, the point (1, 0) goes to (0, 2) plus the position.
    return {cz * sx, sz * sx, -sz * sy, cz * sy, localPosition.x, localPosition.y};
}

Affine2D GameObject::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each parent multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vector3 GameObject::position() const {
    Affine2D m = WorldMatrix();
    float z = localPosition.z;
    // Depth is a plain sum along the chain; parents' scale and rotation do not affect it.
    for (const GameObject* p = parent_; p; p = p->parent_) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

void GameObject::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Affine2D inv;
    Vector2 local = world.xy();
    // If the parent cannot be inverted, the world x and y are stored as they are.
    if (parent_->WorldMatrix().Invert(inv)) local = inv.Apply(world.xy());
    localPosition = {local.x, local.y, world.z - parent_->position().z};
}

Vector3 GameObject::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies the scales axis by axis and ignores rotation, so a mirroring turn about y does
    // not show up here as a negative scale.
    for (const GameObject* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    Vector2 p = WorldMatrix().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Affine2D inv;
    // A collapsed transform has no inverse, so the point comes back as a default Vector3.
    if (!WorldMatrix().Invert(inv)) return {};
    Vector2 p = inv.Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}
