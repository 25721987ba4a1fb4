#pragma once
// Tweens: timed changes of a value with an easing curve, a delay, loops and callbacks.
//
//   DOLocalMove(panel, {0, 40, 0}, 0.3f)->SetEase(Ease::OutBack)->OnComplete([this] { ... });
//   auto seq = DOTween::Sequence();
//   seq->Append(DOScale(obj, 1.2f, 0.3f))->AppendInterval(0.5f)->Append(DOScale(obj, 1.0f, 0.1f));
//   DOTween::Kill(obj);        // every tween of a target, no callbacks
//   DOTween::Complete(obj);    // jump every tween of a target to its end, firing the callbacks
//
// A tween created during frame F first advances in frame F+1, so a 0.3 s tween started at 1.0 s ends at
// 1.3 s exactly. Its start value is taken when it first plays (after its delay). A tween dies silently
// with its target object and with the component whose code created it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Graphic;
class Image;
class Text;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360 };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    TweenPtr SetDelay(float seconds);
    // loops: -1 for ever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr OnComplete(std::function<void()> call);
    TweenPtr OnStart(std::function<void()> call);
    TweenPtr OnUpdate(std::function<void()> call);
    TweenPtr OnStepComplete(std::function<void()> call);
    TweenPtr OnKill(std::function<void()> call);
    TweenPtr SetId(std::string id);
    TweenPtr SetTarget(const void* target);
    // Dies with this object too.
    TweenPtr SetLink(const Object* object);
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr SetRelative(bool relative = true);
    TweenPtr SetAutoKill(bool autoKill);
    // Play from the end value to the current one.
    virtual TweenPtr From();

    // Stop. With complete, jump to the end first (firing the callbacks).
    void Kill(bool complete = false);
    // Jump to the end and fire the callbacks; nothing for a tween that loops for ever.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_ && started_; }
    bool IsComplete() const { return completed_; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int CompletedLoops() const { return completedLoops_; }
    const std::string& id() const { return id_; }
    const void* target() const { return target_; }
    bool IsNested() const { return nested_; }

    // Engine use: advance by seconds (already picked scaled or unscaled).
    void Advance(float seconds);
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    long long createdFrame = 0;
    // Whether every linked object is still alive.
    bool LinksAlive() const;

protected:
    Tween();
    // Take start values (first play).
    virtual void Startup() {}
    // Show the state at time t within one loop (0..duration); loop is the index of the loop.
    virtual void ApplyAt(float t, int loop) = 0;
    // Sequences fire their children's callbacks on the way.
    virtual void OnReachedEnd() {}
    float Eased(float t) const;
    LoopType loopType() const { return loopType_; }
    void GotoPosition(float fullPosition, bool fireCallbacks);
    void FinishLoops();

    float duration_ = 0;
    Ease ease_ = Ease::Unset;
    float overshoot_ = 1.70158f;
    float period_ = 0;
    bool relative_ = false;
    bool from_ = false;
    bool startedUp_ = false;

    friend class Sequence;

private:
    float delay_ = 0;
    float delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float position_ = 0;  // time played, all loops
    int completedLoops_ = 0;
    bool active_ = true;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool autoKill_ = true;
    bool ignoreTimeScale_ = false;
    bool nested_ = false;
    std::string id_;
    const void* target_ = nullptr;
    std::vector<std::weak_ptr<bool>> links_;
    std::function<void()> onComplete_, onStart_, onUpdate_, onStepComplete_, onKill_;
};

// A tween of one value through a getter and a setter.
template <class V>
class Tweener : public Tween {
public:
    Tweener(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
        duration_ = duration;
    }
    TweenPtr From() override {
        from_ = true;
        return shared_from_this();
    }
    V StartValue() const { return start_; }
    V EndValue() const { return endValue_; }
    // Rotations the fast way round.
    void SetShortestAngles(bool on) { shortestAngles_ = on; }

protected:
    void Startup() override;
    void ApplyAt(float t, int loop) override;

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V end_;
    V start_{};
    V endValue_{};
    bool shortestAngles_ = false;
};

// Shakes around the value the tween started from and ends exactly there. The path is a series of
// int(vibrato x duration) legs (at least 2) of equal length; leg i reaches a point at distance
// strength x (1 - i / n) when fading out (else strength) in direction angle_i, where angle_0 is a random
// 0..360 degrees and angle_i = angle_(i-1) - 180 + a random -randomness..randomness; the last leg returns
// to the start. Position and scale shake in the screen plane (x by the cosine, y by the sine); a rotation
// shake turns about the screen axis (z, by the cosine).
class ShakeTweener : public Tween {
public:
    enum class Plane { XY, Z };
    ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                 int vibrato, float randomness, bool snapping, bool fadeOut, Plane plane);
    const std::vector<Vector3>& Points() const { return points_; }
    Vector3 Origin() const { return origin_; }

protected:
    void Startup() override;
    void ApplyAt(float t, int loop) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    Plane plane_;
    Vector3 origin_;
    std::vector<Vector3> points_;  // offsets from the origin, the last one zero
};

class Sequence : public Tween {
public:
    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atPosition, TweenPtr tween);
    SequencePtr Prepend(TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> call);
    SequencePtr InsertCallback(float atPosition, std::function<void()> call);

protected:
    void Startup() override {}
    void ApplyAt(float t, int loop) override;
    void OnReachedEnd() override;

private:
    struct Item {
        float start;
        TweenPtr tween;                 // or a callback
        std::function<void()> callback;
        bool fired = false;             // callback fired / child completed, in this loop
        float childPosition = 0;
    };
    void Add(float start, TweenPtr tween);
    std::vector<Item> items_;
    float lastAppendStart_ = 0;
    int appliedLoop_ = 0;
};

class DOTween {
public:
    static SequencePtr Sequence();
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static TweenPtr To(std::function<int64_t()> getter, std::function<void(int64_t)> setter, int64_t end, float duration);
    static TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Per target (the object or component the tween was made for); returns how many.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int Complete(const void* target);
    static int KillAll(bool complete = false);
    // Jump every running tween to its end, firing the callbacks; tweens that loop for ever go on.
    static int CompleteAll();
    static bool IsTweening(const void* target);
    static std::vector<TweenPtr> TweensOf(const void* target);
    static int ActiveCount();

    // Engine use.
    static void Register(TweenPtr tween, const void* target, const Object* targetObject);
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);
    static void Reset();
};

// Shortcuts. Transforms are the objects themselves; pictures and texts are their components.
TweenPtr DOMove(GameObject* g, Vector3 world, float duration, bool snapping = false);
TweenPtr DOMoveX(GameObject* g, float x, float duration);
TweenPtr DOMoveY(GameObject* g, float y, float duration);
TweenPtr DOLocalMove(GameObject* g, Vector3 local, float duration, bool snapping = false);
TweenPtr DOLocalMoveX(GameObject* g, float x, float duration);
TweenPtr DOLocalMoveY(GameObject* g, float y, float duration);
TweenPtr DOAnchorPos(GameObject* g, Vector2 anchored, float duration);
TweenPtr DOAnchorPosX(GameObject* g, float x, float duration);
TweenPtr DOAnchorPosY(GameObject* g, float y, float duration);
TweenPtr DOScale(GameObject* g, Vector3 scale, float duration);
TweenPtr DOScale(GameObject* g, float scale, float duration);
TweenPtr DORotate(GameObject* g, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(GameObject* g, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOFade(Graphic* graphic, float alpha, float duration);
TweenPtr DOColor(Graphic* graphic, Color color, float duration);
TweenPtr DOFillAmount(Image* image, float fill, float duration);
TweenPtr DOShakePosition(GameObject* g, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
TweenPtr DOShakePosition(GameObject* g, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
TweenPtr DOShakeAnchorPos(GameObject* g, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                          bool snapping = false, bool fadeOut = true);
TweenPtr DOShakeScale(GameObject* g, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
TweenPtr DOShakeRotation(GameObject* g, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
