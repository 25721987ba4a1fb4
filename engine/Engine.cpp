/*
 * Drives the game: Frame advances the clocks, then runs its steps in order, with phase_ naming the
 * one in progress. Components are listed here but owned by their game objects. Because callbacks
 * may add or destroy things during a step, the steps walk lists by index, collect due entries
 * first, or mark entries and remove them later. A routine's wait is recorded in its task by
 * RoutineWaits::Suspend, and RunRoutines resumes the task once the wait is over. Destructions are
 * queued by ScheduleDestroy and carried out late in the frame by DestroyNow.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {
// Clocks are sums of 1/60 steps; a due time counts as reached within this margin.
constexpr double kEpsilon = 1e-6;
// Counts fixed steps since the last Reset. It sits outside Engine because RoutineWaits::Suspend
// needs it to set the step a waiting routine is due in.
long long g_fixedSteps = 0;
}  // namespace

// ---- routines -----------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A finished routine that another one is awaiting passes control straight to that one. Without
    // a continuation it marks its task finished, and the no-op handle returns control to the
    // resume() call in ResumeTask.
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Logged first, because terminate does not return.
    Debug::LogError("A routine threw an exception; routines must not throw");
    std::terminate();
}

void RoutineWaits::Suspend(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double amount,
                           std::function<bool()> pred) {
    if (!task) return;
    // The leaf is the innermost suspended coroutine. Resuming it, not the root, continues a nested
    // routine where it stopped.
    task->leaf = h;
    task->wait = kind;
    Engine& e = Engine::Get();
    switch (kind) {
        // At least one frame: a wait of 0 asked for in frame 10 is due in frame 11, the same as a
        // wait of 1.
        case WaitKind::Frames: task->frame = Time::frameCount + std::max(1LL, (long long)amount); break;
        case WaitKind::Seconds:
            // Both conditions must hold. The frame bound keeps a wait of 0 s from ending in the
            // frame that asked for it, even though its time is already reached.
            task->until = Time::timeAsDouble + amount;
            task->frame = Time::frameCount + 1;
            break;
        case WaitKind::RealSeconds:
            task->until = Time::unscaledTimeAsDouble + amount;
            task->frame = Time::frameCount + 1;
            break;
        case WaitKind::EndOfFrame:
            // Asked for before this frame's end-of-frame step: it comes in this frame.
            task->frame = e.phase() != FramePhase::None && e.phase() < FramePhase::EndOfFrameRoutines
                              ? Time::frameCount
                              : Time::frameCount + 1;
            break;
        // A wait asked for inside step 5 is due in step 6, because the counter is raised before
        // the step's FixedUpdate calls and routines run.
        case WaitKind::FixedStep: task->frame = g_fixedSteps + 1; break;
        case WaitKind::Until:
            task->predicate = std::move(pred);
            task->frame = Time::frameCount + 1;
            break;
        case WaitKind::None: break;
    }
}

// ---- engine -------------------------------------------------------------------------------------

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::None: return "None";
        case FramePhase::Input: return "Input";
        case FramePhase::FixedSteps: return "FixedSteps";
        case FramePhase::Starts: return "Starts";
        case FramePhase::Updates: return "Updates";
        case FramePhase::Routines: return "Routines";
        case FramePhase::DelayedCalls: return "DelayedCalls";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::EndOfFrameRoutines: return "EndOfFrameRoutines";
        case FramePhase::Destructions: return "Destructions";
        case FramePhase::SceneChange: return "SceneChange";
        case FramePhase::Render: return "Render";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new phase has no name here.
    return "?";
}

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

// Scopes nest: each one remembers the owner it replaced, so when a callback triggers another
// component's callback, the outer owner is current again afterwards.
Engine::OwnerScope::OwnerScope(Component* c) : previous(Engine::Get().currentOwner_) { Engine::Get().currentOwner_ = c; }
Engine::OwnerScope::~OwnerScope() { Engine::Get().currentOwner_ = previous; }

void Engine::Register(Component* c) {
    // An index of 0 or more means already listed. That makes repeated calls harmless, as when a
    // tree is registered again.
    if (c->engineIndex_ >= 0) return;
    c->engineIndex_ = int(components_.size());
    components_.push_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->engineIndex_ >= 0 && c->engineIndex_ < int(components_.size()) && components_[size_t(c->engineIndex_)] == c) {
        // The slot is nulled, not erased, because RunUpdates or RunFixedSteps may be walking the
        // list by index. Frame closes the gaps later.
        components_[size_t(c->engineIndex_)] = nullptr;
        compactNeeded_ = true;
    }
    c->engineIndex_ = -1;
    for (auto& p : pendingStarts_)
        if (p == c) p = nullptr;
}

// Safe to repeat: Awake runs once in a component's life, and OnEnable once per showing. Awake does
// not depend on enabled(), so a disabled component on an active object still gets it. Flags are
// set before the callbacks, so a nested call does not send the same one twice.
void Engine::ActivateComponent(Component* c) {
    if (c->destroyCalled_) return;
    OwnerScope scope(c);
    if (!c->awakeCalled_) {
        c->awakeCalled_ = true;
        c->Awake();
    }
    // Checked again because Awake may have hidden the object, in which case OnEnable must not
    // follow.
    if (c->destroyCalled_ || !c->gameObject->activeInHierarchy()) return;
    if (c->enabled() && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        c->OnEnable();
        if (!c->startCalled_) pendingStarts_.push_back(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    // OnDisable goes only to a component that had OnEnable, so the two calls stay paired.
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        OwnerScope scope(c);
        c->OnDisable();
    }
    // A hidden object's routines end (delayed calls and tweens go on).
    StopRoutines(c, 0, nullptr);
}

// Ends a component's life without freeing it: OnDisable if it was enabled, then OnDestroy if it
// was ever woken. Delayed calls and routines are dropped after these callbacks, which also catches
// any that the callbacks started. A second call returns at once.
void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyCalled_) return;
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        OwnerScope scope(c);
        c->OnDisable();
    }
    c->destroyCalled_ = true;
    if (c->awakeCalled_) {
        OwnerScope scope(c);
        c->OnDestroy();
    }
    c->MarkDead();
    CancelInvokes(c, nullptr);
    StopRoutines(c, 0, nullptr);
    Unregister(c);
}

namespace {
void NotifyTreeDestroyed(GameObject* g) {
    g->destroyPending_ = true;
    // Walked by index because OnDestroy may add components and so reallocate the list. A parent's
    // components are told before those of its children.
    for (size_t i = 0; i < g->components().size(); ++i) Engine::Get().DestroyComponentNow(g->components()[i].get());
    for (size_t i = 0; i < g->children().size(); ++i) NotifyTreeDestroyed(g->children()[i].get());
}
}  // namespace

class GameObjectAccess {
public:
    static void MarkDead(GameObject* g) {
        g->MarkDead();
        for (auto& child : g->children()) MarkDead(child.get());
    }
    static std::unique_ptr<GameObject> Detach(GameObject* g) { return g->Detach(); }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject* g) { return g->components_; }
};

void Engine::DestroyNow(Object* o) {
    // For a game object, the whole tree gets its callbacks while still intact, then is marked
    // dead, and only then is it taken from its owner and freed.
    if (!o || !o->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        NotifyTreeDestroyed(g);
        GameObjectAccess::MarkDead(g);
        std::unique_ptr<GameObject> owned = GameObjectAccess::Detach(g);
        // A template's top object is owned by its caller; only objects of a scene are freed here.
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
        if (c->gameObject) {
            auto& list = GameObjectAccess::Components(c->gameObject);
            // Erasing the entry from its object's list is what frees the component, so c must not
            // be used after this.
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
    }
}

void Engine::ScheduleDestroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    // The flag is set at once, so GameObject::Find and cloning already skip the object although it
    // is freed later. A delayed destruction leaves the object findable until its time comes.
    if (auto* g = dynamic_cast<GameObject*>(o); g && delay <= 0) g->destroyPending_ = true;
    destroys_.push_back({o, o->AliveToken(), Time::timeAsDouble + std::max(0.0f, delay)});
}

void Object::Destroy(Object* object, float delay) { Engine::Get().ScheduleDestroy(object, delay); }
void Object::DestroyImmediate(Object* object) { Engine::Get().DestroyNow(object); }

int Engine::AddInvoke(Component* owner, const std::string& name, double delay, double interval, std::function<void()> fn) {
    int id = nextInvokeId_++;
    // Never in the frame it was asked for: a call for 0 s comes in the next frame's step.
    invokes_.push_back({id, owner, name, Time::timeAsDouble + std::max(0.0, delay), interval, std::move(fn), Time::frameCount});
    return id;
}

// Without a name, this matches all the owner's calls. Entries are only marked, so it may be called
// from a delayed call while RunInvokes is working; that step erases them at its end.
void Engine::CancelInvokes(const Component* owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Engine::HasInvoke(const Component* owner, const std::string* name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == owner && (!name || inv.name == *name)) return true;
    return false;
}

// Runs the routine up to its first wait before returning. The id is read beforehand because the
// sweep frees the task if the routine has already finished. An invalid routine gives 0, which is
// never a real id, since ids start at 1.
int Engine::StartRoutine(Component* owner, Routine routine, const std::string& name) {
    if (!routine.Valid()) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextTaskId_++;
    task->owner = owner;
    task->name = name;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    int id = raw->id;
    ResumeTask(raw);
    SweepTasks();
    return id;
}

void Engine::ResumeTask(RoutineTask* task) {
    if (task->finished || task->stopped || task->running) return;
    task->running = true;
    // Cleared before resuming, so a wait left here afterwards is one the routine has just asked
    // for. The running flag stops a routine from being resumed from within itself.
    task->wait = WaitKind::None;
    std::coroutine_handle<> leaf = task->leaf;
    {
        OwnerScope scope(task->owner);
        leaf.resume();
    }
    task->running = false;
}

// An id of 0 and a null name each match anything. A routine may stop itself: it is marked now, and
// its frame is destroyed after it has returned to ResumeTask.
void Engine::StopRoutines(const Component* owner, int id, const std::string* name) {
    bool any = false;
    for (auto& t : tasks_) {
        if (t->owner != owner || t->finished || t->stopped) continue;
        if (id != 0 && t->id != id) continue;
        if (name && t->name != *name) continue;
        t->stopped = true;
        any = true;
    }
    if (any) SweepTasks();
}

bool Engine::HasRoutine(const Component* owner, int id, const std::string* name) const {
    for (auto& t : tasks_) {
        if (t->owner != owner || t->finished || t->stopped) continue;
        if (id != 0 && t->id != id) continue;
        if (name && t->name != *name) continue;
        return true;
    }
    return false;
}

void Engine::SweepTasks() {
    // A task whose code is on the stack is freed once it has returned to us.
    for (auto& t : tasks_) {
        if ((t->finished || t->stopped) && !t->running && t->root) {
            Routine::Handle h = t->root;
            t->root = nullptr;
            h.destroy();
        }
    }
    // While a list of due tasks is being resumed, a task stopped by one of them must stay until the list
    // is done: the list still names it.
    if (resuming_ > 0) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->root && !t->running; }),
                 tasks_.end());
}

void Engine::RunRoutines(WaitKind kind) {
    // The list is completed before anything is resumed, so a routine that waits again, or one
    // started meanwhile, does not get a second turn in this pass.
    std::vector<RoutineTask*> due;
    for (auto& t : tasks_) {
        if (t->finished || t->stopped || t->running || t->wait == WaitKind::None) continue;
        bool ready = false;
        switch (kind) {
            case WaitKind::EndOfFrame: ready = t->wait == WaitKind::EndOfFrame && t->frame <= Time::frameCount; break;
            case WaitKind::FixedStep: ready = t->wait == WaitKind::FixedStep && t->frame <= g_fixedSteps; break;
            // Waits for frames, game seconds, real seconds and conditions share one pass, which
            // Frame asks for with WaitKind::Frames.
            default:
                if (t->wait == WaitKind::Frames) ready = t->frame <= Time::frameCount;
                else if (t->wait == WaitKind::Seconds)
                    ready = t->frame <= Time::frameCount && Time::timeAsDouble + kEpsilon >= t->until;
                else if (t->wait == WaitKind::RealSeconds)
                    ready = t->frame <= Time::frameCount && Time::unscaledTimeAsDouble + kEpsilon >= t->until;
                else if (t->wait == WaitKind::Until)
                    ready = t->frame <= Time::frameCount && (!t->predicate || t->predicate());
                break;
        }
        if (ready) due.push_back(t.get());
    }
    ++resuming_;
    for (RoutineTask* t : due) ResumeTask(t);
    --resuming_;
    SweepTasks();
}

void Engine::RunInvokes() {
    // Holds ids, not pointers, because a call may add delayed calls and so reallocate invokes_.
    // Sorting by due time, then id, runs calls due at the same moment in the order they were asked
    // for.
    std::vector<std::pair<double, int>> due;
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.frame < Time::frameCount && Time::timeAsDouble + kEpsilon >= inv.due) due.emplace_back(inv.due, inv.id);
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& inv) { return inv.id == id; });
        if (it == invokes_.end() || it->cancelled) continue;
        // Copied for the same reason: the entry may move while its function is running.
        std::function<void()> fn = it->fn;
        Component* owner = it->owner;
        // The next time counts from the due time, not from now, so late frames cause no drift: a
        // 0.5 s repeat due at 1.0 but run at 1.01 is next due at 1.5. It runs at most once per
        // frame, and one that has fallen behind catches up over later frames.
        if (it->interval >= 0)
            it->due += std::max(it->interval, 1e-6);
        else
            it->cancelled = true;
        if (owner && (!owner->IsAlive() || owner->destroyCalled_)) continue;
        OwnerScope scope(owner);
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& inv) { return inv.cancelled; }),
                   invokes_.end());
}

void Engine::RunFixedSteps() {
    // Uses scaled time, so a timeScale of 0 adds nothing. With a step of 1/60 s, a frame of 0.05 s
    // runs three steps, and any remainder carries over to the next frame.
    fixedAccumulator_ += Time::deltaTime;
    while (fixedAccumulator_ + kEpsilon >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++g_fixedSteps;
        // The count is taken first, so components registered during a step wait for the next one.
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->startCalled_ && c->isActiveAndEnabled()) {
                OwnerScope scope(c);
                c->FixedUpdate();
            }
        }
        RunRoutines(WaitKind::FixedStep);
    }
}

void Engine::RunStarts() {
    std::vector<Component*> starting;
    // Swapped out so that components shown by a Start are queued for the next frame, not added to
    // the list being walked.
    starting.swap(pendingStarts_);
    for (Component* c : starting) {
        // A component hidden and shown again before its Start is queued twice; startCalled_ drops
        // the second entry.
        if (!c || c->destroyCalled_ || c->startCalled_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStarts_.push_back(c);  // starts when it is shown again
            continue;
        }
        c->startCalled_ = true;
        OwnerScope scope(c);
        c->Start();
    }
}

void Engine::RunUpdates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->startCalled_ && c->isActiveAndEnabled()) {
            OwnerScope scope(c);
            c->Update();
        }
    }
}

void Engine::RunDestructions() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) (Time::timeAsDouble + kEpsilon >= d.due ? due : later).push_back(d);
    // Put back before anything is destroyed, so a destruction asked for by OnDestroy joins the
    // queue for the next frame.
    destroys_.swap(later);
    // The token is tested before the pointer is used: if a parent and its child are both due,
    // destroying the parent has already freed the child.
    for (auto& d : due)
        if (auto alive = d.alive.lock(); alive && *alive) DestroyNow(d.object);
}

void Engine::Frame(float realSeconds) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = realSeconds;
    // At a timeScale of 0.5, a real 1/60 s moves game time by 1/120 s. The clocks accumulate as
    // doubles, and the float versions are derived from them, so rounding does not build up.
    Time::deltaTime = realSeconds * Time::timeScale;
    Time::unscaledTimeAsDouble += realSeconds;
    Time::timeAsDouble += double(realSeconds) * double(Time::timeScale);
    Time::unscaledTime = float(Time::unscaledTimeAsDouble);
    Time::time = float(Time::timeAsDouble);

    phase_ = FramePhase::Input;
    Input::ProcessQueued();
    phase_ = FramePhase::FixedSteps;
    RunFixedSteps();
    phase_ = FramePhase::Starts;
    RunStarts();
    phase_ = FramePhase::Updates;
    RunUpdates();
    phase_ = FramePhase::Routines;
    RunRoutines(WaitKind::Frames);
    phase_ = FramePhase::DelayedCalls;
    RunInvokes();
    phase_ = FramePhase::Tweens;
    DOTween::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);
    phase_ = FramePhase::EndOfFrameRoutines;
    RunRoutines(WaitKind::EndOfFrame);
    phase_ = FramePhase::Destructions;
    RunDestructions();
    phase_ = FramePhase::SceneChange;
    SceneManager::ApplyPending();
    phase_ = FramePhase::Render;
    AudioSource::AdvanceAll(Time::unscaledDeltaTime);
    // No step is walking components_ by index here, so the gaps can close. The indices must be
    // rewritten too, because Unregister finds a component by its index.
    if (compactNeeded_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineIndex_ = int(i);
        compactNeeded_ = false;
    }
    if (onRender) onRender();
    phase_ = FramePhase::None;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame(kFrameTime);
}

void Engine::RunFor(float seconds) {
    // Rounded up: 0.02 s is 1.2 frames and runs 2. The small tolerance keeps float noise just
    // above a whole number from adding a frame, and a negative time runs none.
    int frames = int(std::ceil(double(seconds) / double(kFrameTime) - 1e-4));
    RunFrames(std::max(0, frames));
}

void Engine::Reset() {
    // Scenes go first, while the lists are still filled, because component destructors unregister
    // themselves from them.
    SceneManager::Reset();
    for (auto& t : tasks_) t->stopped = true;
    SweepTasks();
    tasks_.clear();
    // The id counters are not reset, so an id kept from before a reset cannot match a newer call
    // or routine.
    invokes_.clear();
    destroys_.clear();
    pendingStarts_.clear();
    // Components that still exist keep their place in the list and get fresh indices.
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineIndex_ = int(i);
    compactNeeded_ = false;
    resuming_ = 0;
    fixedAccumulator_ = 0;
    g_fixedSteps = 0;
    phase_ = FramePhase::None;
    currentOwner_ = nullptr;
    onRender = nullptr;
    DOTween::Reset();
    Input::Reset();
    AudioSource::ResetBackend();
    Time::Reset();
    PlayerPrefs::UseMemoryStore();
    Resources::ResetReports();
    DateTime::UseSystemClock();
    Application::developerMode = false;
    Application::quitRequested = false;
    Application::exitCode = 0;
    // A fixed seed makes the random sequence the same after each reset.
    Random::Seed(0x5eed5eedull);
}
