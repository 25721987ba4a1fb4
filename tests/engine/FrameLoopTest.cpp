/*
 * Runs the engine frame by frame and checks when each kind of work happens: component callbacks,
 * routines, delayed calls, tweens and destruction. Small components write what they did, or the
 * frame number they did it in, into logs that the tests compare with exact lists. Work is usually
 * started between frames, so a routine runs to its first wait at once and the rest follows in
 * later frames. The expected numbers rest on a step of 1/60 s, which makes 0.5 s equal to 30
 * frames. Other tests cover stopping and destroying owners with work pending, and copying object
 * trees.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {
// Kept outside the component so that steps logged during its destruction can still be read
// afterwards. It is shared, so it must be cleared before each stretch that is compared.
std::vector<std::string> g_log;

// Notes every step of the frame it takes part in, with the phase of the frame it ran in.
void Note(const std::string& step) { g_log.push_back(step + "@" + FramePhaseName(Engine::Get().phase())); }

// Takes part in the frame with one of each kind of work, so that a single object shows the order
// of the steps.
class Recorder : public Component {
public:
    COMPONENT(Recorder)
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        // A delay of 0 s still does not run in the frame that asked for it: the call comes in the
        // next frame's delayed calls.
        Invoke("call", 0.0f, [] { Note("invoke"); });
        StartCoroutine(Frames(), "frames");
        StartCoroutine(EndOfFrame(), "end");
        // A tween of no length completes in the tween step of the following frame, not inside this
        // call.
        DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)->OnComplete([] { Note("tween"); });
        // One frame's worth of delay, so the object lives through frame 2 and is destroyed at its
        // end, after the other work has been logged.
        Object::Destroy(gameObject, 1.0f / 60.0f);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    Routine Frames() {
        co_await WaitFrames(1);
        Note("routine");
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame();
        Note("endOfFrame");
    }
};
}  // namespace

TEST_F(EngineTest, FrameRunsItsStepsInTheFixedOrder) {
    g_log.clear();
    GameObject::Create("r")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame has begun, so their phase is
    // None. Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Awake@None", "OnEnable@None"}));
    g_log.clear();
    engine().RunFrames(1);
    // Frame 1: no fixed step before Start; Start starts the work; the end-of-frame routine comes this frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Start@Starts", "Update@Updates", "endOfFrame@EndOfFrameRoutines"}));
    g_log.clear();
    engine().RunFrames(1);
    // Frame 2: the frame-wait routine, the 0 s delayed call, the tween, then the destruction.
    EXPECT_EQ(g_log, (std::vector<std::string>{"FixedUpdate@FixedSteps", "Update@Updates", "routine@Routines",
                                               "invoke@DelayedCalls", "tween@Tweens", "OnDisable@Destructions",
                                               "OnDestroy@Destructions"}));
    // The phase goes back to None after a frame, so code that runs between frames is not taken for
    // part of the last step.
    EXPECT_EQ(engine().phase(), FramePhase::None);
}

namespace {
class Waiter : public Component {
public:
    COMPONENT(Waiter)
    std::vector<long long> marks;
    // Records the frame number after each kind of wait, so that the gaps between marks give the
    // length of the waits.
    Routine Waits() {
        marks.push_back(Time::frameCount);
        co_await WaitFrames(1);
        marks.push_back(Time::frameCount);
        co_await WaitSeconds(0.5f);
        marks.push_back(Time::frameCount);
        co_await Inner();
        marks.push_back(Time::frameCount);
        co_await WaitEndOfFrame();
        marks.push_back(Time::frameCount);
    }
    Routine Inner() {
        co_await WaitFrames(2);
        // Negated so that the inner routine's mark can be told from the outer one's when both fall
        // in the same frame, as -43 and 43 do.
        marks.push_back(-Time::frameCount);
    }
};
}  // namespace

TEST_F(EngineTest, RoutinesWaitFramesSecondsOtherRoutinesAndTheEndOfTheFrame) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    engine().RunFrames(10);  // frame 10
    w->StartCoroutine(w->Waits(), "waits");
    engine().RunFrames(50);
    // Started between frames 10 and 11: on at once, one frame later, 30 frames (0.5 s) later, after the inner
    // routine's two frames, and at the end of that same frame.
    EXPECT_EQ(w->marks, (std::vector<long long>{10, 11, 41, -43, 43, 43}));
    // A routine that has run to its end no longer counts as running under its name.
    EXPECT_FALSE(w->IsRunning("waits"));
}

TEST_F(EngineTest, HidingAnObjectStopsItsRoutinesButNotItsDelayedCalls) {
    auto* g = GameObject::Create("w");
    auto* w = g->AddComponent<Waiter>();
    bool called = false;
    w->StartCoroutine(w->Waits(), "waits");
    w->Invoke("later", 0.1f, [&] { called = true; });
    // Hiding comes after the first mark was made, since the routine ran up to its first wait when
    // it was started. That is why one mark is expected below and not zero.
    g->SetActive(false);
    EXPECT_FALSE(w->IsRunning("waits"));
    // 0.2 s is well past the 0.1 s delay and the routine's one-frame wait, so a routine that had
    // survived would have left a second mark.
    engine().RunFor(0.2f);
    EXPECT_EQ(w->marks.size(), 1u);
    EXPECT_TRUE(called);
}

namespace {
class Caller : public Component {
public:
    COMPONENT(Caller)
};
}  // namespace

TEST_F(EngineTest, DelayedCallFiresOnTimeUnlessCancelled) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    std::vector<long long> fired;
    c->Invoke("OneSpin", 1.0f, [&] { fired.push_back(Time::frameCount); });
    // The sign tells the two calls apart in one list: 0.5 s is 30 frames, so this one leaves -30.
    c->Invoke("McStopAnima", 0.5f, [&] { fired.push_back(-Time::frameCount); });
    EXPECT_TRUE(c->IsInvoking("OneSpin"));
    engine().RunFor(0.5f);
    EXPECT_EQ(fired, (std::vector<long long>{-30}));
    // Cancelled halfway to its 1 s. The 2 s that follow run past the time it was due, so a call
    // that was still pending would show up.
    c->CancelInvoke("OneSpin");
    EXPECT_FALSE(c->IsInvoking("OneSpin"));
    engine().RunFor(2.0f);
    EXPECT_EQ(fired, (std::vector<long long>{-30}));
}

TEST_F(EngineTest, TimeScaleSpeedsGameTimeButNotRealTime) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    int fired = 0;
    c->Invoke("x", 1.0f, [&] { ++fired; });
    // At double speed, 0.5 s of real time is 1 s of game time, which is just enough for the 1 s
    // delay. Delayed calls therefore count game time.
    Time::timeScale = 2.0f;
    engine().RunFor(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime, 0.5f, 1e-4f);
}

namespace {
// Owned by the test and not by the component, so the counters can be read after the component is
// destroyed.
struct Counts {
    int tween = 0, invoke = 0, routine = 0;
};
class Busy : public Component {
public:
    COMPONENT(Busy)
    Counts* counts = nullptr;
    // Starts a tween, a delayed call and a routine that all come due after 0.5 s, each bumping its
    // own counter.
    void Start() override {
        DOScale(gameObject, 2.0f, 0.5f)->OnComplete([this] { counts->tween++; });
        Invoke("later", 0.5f, [this] { counts->invoke++; });
        StartCoroutine(Wait());
    }
    Routine Wait() {
        co_await WaitSeconds(0.5f);
        counts->routine++;
    }
};
}  // namespace

TEST_F(EngineTest, DestroyedComponentFiresNoneOfItsPendingWork) {
    Counts counts;
    auto* target = GameObject::Create("target");
    auto* owner = GameObject::Create("owner");
    auto* busy = owner->AddComponent<Busy>();
    // Must be set before the first frame: Start runs there, and the callbacks it sets up write
    // through this pointer.
    busy->counts = &counts;
    // Lets Start run, so that all three pieces of work are pending when the owner is destroyed.
    engine().RunFrames(1);
    // A tween the component made on another object dies with the component too.
    DOLocalMove(target, {10, 0, 0}, 0.2f);
    Object::Destroy(owner);
    engine().RunFor(1.0f);
    EXPECT_EQ(counts.tween + counts.invoke + counts.routine, 0);
    // An identical component left alive gets all three.
    Counts alive;
    auto* other = GameObject::Create("other")->AddComponent<Busy>();
    other->counts = &alive;
    // One second covers the frame in which Start runs and the 0.5 s after it, so each of the three
    // fires once.
    engine().RunFor(1.0f);
    EXPECT_EQ(alive.tween + alive.invoke + alive.routine, 3);
}

namespace {
class Holder : public Component {
public:
    COMPONENT(Holder)
    GameObject* child = nullptr;
    Holder* peer = nullptr;
    // Names the pointers that a copy must redirect. Instantiate can then turn a pointer into the
    // template's tree into a pointer to the matching object of the copy.
    void References(ReferenceVisitor& v) override { REFERENCES(v, child, peer); }
};
}  // namespace

TEST_F(EngineTest, InstantiateCopiesTheTreeAndPointsReferencesAtTheCopies) {
    auto templ = GameObject::CreateTemplate("Panel");
    auto* holder = templ->AddComponent<Holder>();
    GameObject* title = GameObject::Create("Title", templ.get());
    holder->child = title;
    // The two references cover different cases: one points to an object further down the tree, the
    // other to the component itself.
    holder->peer = holder;
    title->localPosition = {5, 6, 0};
    EXPECT_FALSE(holder->awakeCalled_);  // a template gets no calls

    GameObject* copy = GameObject::Instantiate(templ.get());
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, holder);
    EXPECT_EQ(h->child, copy->FindChild("Title"));
    EXPECT_EQ(h->peer, h);
    EXPECT_EQ(h->child->localPosition, (Vector3{5, 6, 0}));
    // The copy is a live object, so its Awake has already run by the time Instantiate returns.
    EXPECT_TRUE(h->awakeCalled_);
}

TEST_F(EngineTest, HandleKnowsWhenItsObjectIsGone) {
    auto* g = GameObject::Create("g");
    Handle<GameObject> h(g);
    Object::Destroy(g);
    EXPECT_TRUE(h);  // until the end of the frame
    engine().RunFrames(1);
    EXPECT_FALSE(h);
}

namespace {
std::vector<std::string> g_nest;

class Nester : public Component {
public:
    COMPONENT(Nester)
    Routine Outer() {
        g_nest.push_back("outer");
        co_await Inner();
        g_nest.push_back("outer after");
    }
    Routine Inner() {
        // A local whose destructor logs, which shows when the routine's frame is freed. "inner
        // cleaned" without "inner after" means it was destroyed while still waiting.
        struct Guard {
            ~Guard() { g_nest.push_back("inner cleaned"); }
        } guard;
        co_await WaitSeconds(1.0f);
        g_nest.push_back("inner after");
    }
    Routine StopsItself() {
        g_nest.push_back("self");
        co_await WaitFrames(1);
        // A routine cannot be freed while its own code is running, so the stop takes effect at the
        // next wait: the line below still runs, and "never" is not reached.
        StopAllCoroutines();
        g_nest.push_back("goes on to its next wait");
        co_await WaitFrames(1);
        g_nest.push_back("never");
    }
};
}  // namespace

TEST_F(EngineTest, StoppingARoutineEndsTheRoutinesItAwaitsToo) {
    g_nest.clear();
    auto* n = GameObject::Create("n")->AddComponent<Nester>();
    n->StartCoroutine(n->Outer(), "outer");
    engine().RunFor(0.5f);
    // Only the outer routine is stopped by name, yet the inner one it waits for must go too. Its
    // cleanup is logged at once, with no frame run in between.
    n->StopCoroutine("outer");
    EXPECT_EQ(g_nest, (std::vector<std::string>{"outer", "inner cleaned"}));
    // Runs past the inner wait of 1 s, when a routine that was still alive would have added its
    // lines.
    engine().RunFor(2.0f);
    EXPECT_EQ(g_nest.size(), 2u);

    g_nest.clear();
    n->StartCoroutine(n->StopsItself());
    engine().RunFrames(3);
    EXPECT_EQ(g_nest, (std::vector<std::string>{"self", "goes on to its next wait"}));

    // Destroying the component frees its routines' frames and runs nothing more of them.
    g_nest.clear();
    n->StartCoroutine(n->Outer());
    Object::Destroy(n->gameObject);
    engine().RunFor(2.0f);
    EXPECT_EQ(g_nest, (std::vector<std::string>{"outer", "inner cleaned"}));
}

namespace {
class Stopper : public Component {
public:
    COMPONENT(Stopper)
    Component* other = nullptr;
    Routine StopTheOtherAfterAFrame() {
        co_await WaitFrames(1);
        g_nest.push_back("stopper");
        other->StopAllCoroutines();
    }
    Routine WaitAFrame() {
        co_await WaitFrames(1);
        g_nest.push_back("stopped one ran");
    }
};
}  // namespace

// Two routines due in the same frame: the first stops the second, which then neither runs nor is freed
// while the frame still walks the list that names it.
TEST_F(EngineTest, ARoutineStoppedByAnotherDueInTheSameFrameDoesNotRun) {
    g_nest.clear();
    auto* a = GameObject::Create("a")->AddComponent<Stopper>();
    auto* b = GameObject::Create("b")->AddComponent<Stopper>();
    a->other = b;
    // The stopper is started first so that it also comes first in the shared frame. In the other
    // order the second routine would already have logged its line.
    a->StartCoroutine(a->StopTheOtherAfterAFrame());
    b->StartCoroutine(b->WaitAFrame());
    engine().RunFrames(3);
    EXPECT_EQ(g_nest, (std::vector<std::string>{"stopper"}));
}
