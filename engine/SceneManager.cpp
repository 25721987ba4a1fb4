/*
 * Keeps two scenes, the active one and one whose objects outlive scene changes, and replaces the
 * active one by running a registered builder. A load request only records what to load.
 * ApplyPending, called once a frame, counts a background load forward and, when a load is due,
 * hands its name to Activate, which destroys the old scene, builds the new one and wakes it. The
 * shared state is a function-local static, made on first use, so a scene can be registered even
 * during static initialisation.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pendingName;
    bool pending = false;
    std::shared_ptr<AsyncOperation> async;
    int asyncFrames = 0;
    int backgroundFrames = 20;
    Event<std::string, std::string> changed;
};
SceneState& State() {
    static SceneState state;
    return state;
}

void DestroyScene(Scene* scene) {
    // Top-level objects one by one; each one's destruction may not touch the others' memory.
    while (!scene->roots().empty()) {
        // The last root is looked up afresh each turn, since destroying one changes the list. The
        // loop ends only because DestroyNow takes the root out of the scene.
        GameObject* root = scene->roots().back().get();
        Engine::Get().DestroyNow(root);
    }
}

}  // namespace

void SceneManager::Activate(const std::string& name) {
    auto& s = State();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    std::string old = s.active->name;
    DestroyScene(s.active.get());
    s.active = std::make_unique<Scene>(name);
    // A copy, so that the running function stays whole even if the builder registers its own name
    // again.
    SceneManager::Builder builder = it->second;
    Scene* scene = s.active.get();
    scene->building_ = true;
    builder();
    scene->building_ = false;
    // Wake the scene. A root may move to the persistent scene while waking, so walk a list of handles.
    std::vector<Handle<GameObject>> roots;
    for (auto& root : scene->roots()) roots.emplace_back(root.get());
    // Two passes: the roots still alive all get their flags before the first component wakes. A
    // root whose handle has gone null in between is skipped, and so is one that no longer has a
    // scene.
    for (auto& root : roots)
        if (GameObject* g = root.Get()) g->SetWakeFlags(true);
    for (auto& root : roots)
        if (GameObject* g = root.Get(); g && g->scene()) g->WakeComponents();
    s.changed.Raise(old, name);
}

void SceneManager::Register(const std::string& name, Builder builder) { State().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return State().builders.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : State().builders) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    State().pending = true;
    State().pendingName = name;
}

// An unregistered name still gives an operation, but one that stays at progress 0. A second call
// replaces the first operation, which then stops advancing.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return op;
    }
    State().async = op;
    State().asyncFrames = 0;
    if (State().backgroundFrames <= 0) op->progress = 0.9f;
    return op;
}

std::string SceneManager::ActiveSceneName() { return State().active->name; }
Scene* SceneManager::ActiveScene() { return State().active.get(); }
Scene* SceneManager::PersistentScene() { return State().persistent.get(); }
void SceneManager::SetBackgroundLoadFrames(int frames) { State().backgroundFrames = frames; }
Event<std::string, std::string>& SceneManager::activeSceneChanged() { return State().changed; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();  // the whole top-level object survives
    if (object->dontDestroyOnLoad_) return;
    object->dontDestroyOnLoad_ = true;
    Scene* from = object->scene();
    if (from && from != State().persistent.get()) {
        auto owned = from->RemoveRoot(object);
        State().persistent->AddRoot(std::move(owned));
    }
}

void SceneManager::ApplyPending() {
    auto& s = State();
    if (s.async) {
        auto op = s.async;
        // With 20 frames each call adds 0.045: the twentieth reaches 0.9, and the call after it is
        // the earliest that can activate the scene.
        if (op->progress < 0.9f) {
            ++s.asyncFrames;
            op->progress = s.backgroundFrames <= 0 ? 0.9f : std::min(0.9f, 0.9f * float(s.asyncFrames) / float(s.backgroundFrames));
        } else if (op->allowSceneActivation) {
            // Let go before Activate runs the builder, so that a background load started from
            // there is kept for a later call.
            s.async.reset();
            s.pending = false;  // the background load wins over an earlier direct load
            Activate(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
            return;
        }
    }
    if (s.pending) {
        s.pending = false;
        // A direct load drops a background load that is still counting or held back; that
        // operation never becomes done.
        s.async.reset();
        Activate(s.pendingName);
    }
}

void SceneManager::Reset() {
    auto& s = State();
    // Builders go too: a test's builder may hold references into that test, and a run registers its own.
    s.builders.clear();
    DestroyScene(s.active.get());
    DestroyScene(s.persistent.get());
    s.active = std::make_unique<Scene>("");
    s.pending = false;
    s.async.reset();
    s.asyncFrames = 0;
    s.backgroundFrames = 20;
    s.changed.Clear();
}
