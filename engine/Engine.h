#pragma once
// The frame loop. One frame runs, in this fixed order (FramePhase names the steps):
//   1. input (queued key and pointer events; a press goes to the topmost picture that catches the pointer)
//   2. fixed-rate steps (60 Hz of game time): FixedUpdate, then routines waiting for a fixed step
//   3. pending Starts
//   4. Updates
//   5. routines waiting frames, seconds or a condition
//   6. due delayed calls
//   7. tweens, with their callbacks
//   8. routines waiting for the end of the frame
//   9. destructions that are due
//  10. a pending scene change
//  11. audio players' clocks, then drawing (the front end's hook)
// Headless, every frame is 1/60 s, so a test can run the clock exactly: RunFrames(1), RunFor(1.3f).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

class Component;
class GameObject;
class Object;

// The steps of a frame, in the order they run (None: outside a frame).
enum class FramePhase {
    None,
    Input,
    FixedSteps,
    Starts,
    Updates,
    Routines,            // routines waiting frames, seconds or a condition
    DelayedCalls,
    Tweens,
    EndOfFrameRoutines,
    Destructions,
    SceneChange,
    Render,              // audio players' clocks, then drawing
};
const char* FramePhaseName(FramePhase phase);

class Engine {
public:
    static Engine& Get();

    // Back to a fresh state: every object destroyed, clocks at zero, an in-memory store, a seeded random
    // source, no tweens, no input. Tests call it before each case.
    void Reset();

    // One frame of realSeconds (headless: 1/60).
    void Frame(float realSeconds);
    void RunFrames(int frames);
    // Enough headless frames to cover seconds of real time.
    void RunFor(float seconds);
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Drawing hook of the front end, called at the end of each frame.
    std::function<void()> onRender;
    // Where the frame loop is in its order; tests of the order read it.
    FramePhase phase() const { return phase_; }

    // The component whose code is running (lifecycle calls, delayed calls, routines, tween callbacks):
    // tweens started now are bound to it and die with it.
    Component* CurrentOwner() const { return currentOwner_; }
    struct OwnerScope {
        OwnerScope(Component* c);
        ~OwnerScope();
        Component* previous;
    };

    // Engine use.
    void Register(Component* c);
    void Unregister(Component* c);
    void ScheduleDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void ActivateComponent(Component* c);    // shown: Awake, OnEnable
    void DeactivateComponent(Component* c);  // hidden: OnDisable, routines stopped
    void DestroyComponentNow(Component* c);

    // Delayed calls.
    int AddInvoke(Component* owner, const std::string& name, double delay, double interval, std::function<void()> fn);
    void CancelInvokes(const Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;

    // Routines.
    int StartRoutine(Component* owner, Routine routine, const std::string& name);
    void StopRoutines(const Component* owner, int id, const std::string* name);
    bool HasRoutine(const Component* owner, int id, const std::string* name) const;
    void ResumeTask(RoutineTask* task);

private:
    Engine() = default;
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunRoutines(WaitKind kind);
    void RunInvokes();
    void RunDestructions();
    void SweepTasks();

    struct Invocation {
        int id;
        Component* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::function<void()> fn;
        long long frame = 0;  // asked for in this frame
        bool cancelled = false;
    };

    std::vector<Component*> components_;  // in creation order; null where destroyed
    std::vector<Component*> pendingStarts_;
    std::vector<Invocation> invokes_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    struct PendingDestroy {
        Object* object;
        std::weak_ptr<bool> alive;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    double fixedAccumulator_ = 0;
    int nextInvokeId_ = 1;
    int nextTaskId_ = 1;
    FramePhase phase_ = FramePhase::None;
    Component* currentOwner_ = nullptr;
    bool compactNeeded_ = false;
    int resuming_ = 0;  // RunRoutines is walking its list of due tasks
};
