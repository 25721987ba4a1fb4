/*
 * Moves values over time: a tweener reads its start value through a getter when it first plays and
 * writes new values through a setter. UpdateAll walks one shared list and calls Advance, which
 * spends the delay, runs Startup once and hands the total played time to GotoPosition; that picks
 * the loop, calls ApplyAt and fires the callbacks. A Sequence is a tween whose ApplyAt drives its
 * children, so they leave the shared list. Links end a tween once a linked object is gone, which
 * the raw pointers held by the shortcuts depend on.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {
// Slack in seconds for summed frame times: a position a rounding error short of a loop's end or an
// item's start counts as having reached it.
constexpr float kEps = 1e-5f;

struct TweenState {
    std::vector<TweenPtr> tweens;
};
TweenState& State() {
    static TweenState state;
    return state;
}

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
// Only the difference passes through double, so a large starting amount keeps its last digits.
// Halves round away from zero: 0 to 10 at 0.25 gives 3.
int64_t LerpValue(int64_t a, int64_t b, float t) {
    return a + static_cast<int64_t>(std::llround(static_cast<double>(b - a) * static_cast<double>(t)));
}
Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float Add(float a, float b) { return a + b; }
int64_t Add(int64_t a, int64_t b) { return a + b; }
Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
int64_t Sub(int64_t a, int64_t b) { return a - b; }
Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Scale(Color a, int k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
float Scale(float a, int k) { return a * float(k); }
int64_t Scale(int64_t a, int k) { return a * k; }
Vector3 Scale(Vector3 a, int k) { return a * float(k); }
// Gives the angle equal to the target that is at most half a turn from the start. The result is
// not wrapped: from 350 to 10 the difference -340 becomes 20, so the answer is 370 and the value
// rises through 360.
float ShortAngle(float from, float to) {
    float diff = std::fmod(to - from, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return from + diff;
}
}  // namespace

// ---- Tween --------------------------------------------------------------------------------------

Tween::Tween() { createdFrame = Time::frameCount; }

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // A negative count means endless; zero is taken as one, so the rest of the code can test
    // loops_ > 0 for finite.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> call) { onComplete_ = std::move(call); return shared_from_this(); }
TweenPtr Tween::OnStart(std::function<void()> call) { onStart_ = std::move(call); return shared_from_this(); }
TweenPtr Tween::OnUpdate(std::function<void()> call) { onUpdate_ = std::move(call); return shared_from_this(); }
TweenPtr Tween::OnStepComplete(std::function<void()> call) { onStepComplete_ = std::move(call); return shared_from_this(); }
TweenPtr Tween::OnKill(std::function<void()> call) { onKill_ = std::move(call); return shared_from_this(); }
TweenPtr Tween::SetId(std::string id) { id_ = std::move(id); return shared_from_this(); }
TweenPtr Tween::SetTarget(const void* target) { target_ = target; return shared_from_this(); }
TweenPtr Tween::SetLink(const Object* object) {
    // Links add up and each must stay alive. Only a token is kept, so a link does not hold the
    // object in memory.
    if (object) links_.push_back(object->AliveToken());
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; return shared_from_this(); }
TweenPtr Tween::SetRelative(bool relative) { relative_ = relative; return shared_from_this(); }
TweenPtr Tween::SetAutoKill(bool autoKill) { autoKill_ = autoKill; return shared_from_this(); }
TweenPtr Tween::From() { return shared_from_this(); }

bool Tween::LinksAlive() const {
    for (auto& link : links_) {
        auto alive = link.lock();
        // An owner counts as gone when its token has been freed or when the token still exists but
        // holds false. A tween without links passes.
        if (!alive || !*alive) return false;
    }
    return true;
}

float Tween::Duration(bool includeLoops) const {
    // The delay is not part of the duration; callers that need the whole span add delay_
    // themselves.
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * float(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return position_;
    // Time inside the current loop: with a duration of 2, position 5 and two loops done, this is
    // 1. After the last loop it is 0.
    return duration_ > 0 ? position_ - duration_ * float(completedLoops_) : 0;
}

float Tween::Eased(float t) const {
    // Without a length there is nothing to divide by, so the end value applies at once.
    if (duration_ <= 0) return 1.0f;
    return EaseEvaluate(ease_, std::clamp(t, 0.0f, duration_), duration_, overshoot_, period_);
}

void Tween::FinishLoops() {
    // Set before any callback runs, so a callback that calls Complete or GotoPosition on this
    // tween returns at once instead of finishing it twice.
    completed_ = true;
    OnReachedEnd();
    if (onComplete_) {
        // Calls a copy, so the callback may replace onComplete_ while it runs.
        auto call = onComplete_;
        call();
    }
    if (autoKill_) active_ = false;
}

// Takes the time played over all loops together, delay excluded, and shows the matching value.
void Tween::GotoPosition(float fullPosition, bool fireCallbacks) {
    if (completed_) return;
    const bool finite = loops_ > 0;
    const float total = finite ? duration_ * float(loops_) : std::numeric_limits<float>::infinity();
    // A finite tween without length jumps to its last loop and finishes in this call; an endless
    // one applies its value at each call and never finishes.
    if (duration_ <= 0) {
        completedLoops_ = finite ? loops_ : 0;
        ApplyAt(0, finite ? loops_ - 1 : 0);
        if (onUpdate_) onUpdate_();
        if (finite) FinishLoops();
        return;
    }
    position_ = std::min(fullPosition, total);
    auto map = [&](float t, int loop) {
        // Odd loops of a Yoyo play in reverse: 0.5 s into loop 1 of a 2 s tween shows the value
        // for 1.5 s.
        bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
        ApplyAt(backward ? duration_ - t : t, loop);
    };
    // The end is handled apart because the division below would give loop number loops_, one past
    // the last, and show its beginning instead of the last loop's end.
    if (finite && position_ + kEps >= total) {
        position_ = total;
        int before = completedLoops_;
        completedLoops_ = loops_;
        map(duration_, loops_ - 1);
        if (onUpdate_) onUpdate_();
        if (fireCallbacks && onStepComplete_)
            for (int i = before; i < loops_; ++i) onStepComplete_();
        FinishLoops();
        return;
    }
    // With a duration of 2, position 4.5 is loop 2 at 0.5. The slack can round up into the next
    // loop just before a boundary, which would make t slightly negative, hence the clamp to 0.
    int loop = int(std::floor((position_ + kEps) / duration_));
    float t = std::max(0.0f, position_ - float(loop) * duration_);
    int before = completedLoops_;
    if (fireCallbacks && onStepComplete_ && loop > before) {
        // Show the end of the loop just finished before the new one begins.
        map(duration_, loop - 1);
        // A long frame can pass several loops; the callback runs once for each, though only the
        // end of the latest one is shown.
        for (int i = before; i < loop; ++i) onStepComplete_();
    }
    completedLoops_ = loop;
    map(t, loop);
    if (onUpdate_) onUpdate_();
}

void Tween::Advance(float seconds) {
    if (!active_ || paused_ || completed_) return;
    // Checked before anything else is called, because Startup and ApplyAt reach the object through
    // the getter and setter. No value is applied and no callback runs.
    if (!LinksAlive()) {
        active_ = false;
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += seconds;
        if (delayElapsed_ + kEps < delay_) return;
        // The part of the frame beyond the delay is played now: with a delay of 0.5 and 0.49
        // already waited, a 0.02 frame leaves 0.01 to play.
        seconds = delayElapsed_ - delay_;
        if (seconds < kEps) seconds = 0;  // rounding of the summed frames, not time to play
        delayElapsed_ = delay_;
    }
    if (!started_) {
        started_ = true;
        // Startup waits until the delay is over, so the start value is the one the object has
        // then, not when the tween was made. The flag keeps it from being read a second time.
        if (!startedUp_) {
            startedUp_ = true;
            Startup();
        }
        if (onStart_) onStart_();
        // onStart_ may have killed this tween; nothing must be written after that.
        if (!active_) return;
    }
    GotoPosition(position_ + seconds, true);
}

void Tween::Complete() {
    // An endless tween has no end to jump to and is left running. A paused one is completed, since
    // paused_ is not looked at.
    if (!active_ || completed_ || loops_ < 0) return;
    if (!LinksAlive()) {
        active_ = false;
        return;
    }
    // Skips what is left of the delay; Startup must still run below, or there would be no end
    // value to show.
    delayElapsed_ = delay_;
    if (!started_) {
        started_ = true;
        if (!startedUp_) {
            startedUp_ = true;
            Startup();
        }
        if (onStart_) onStart_();
    }
    GotoPosition(Duration(true), true);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // Complete may already clear active_ through autoKill_, yet onKill_ still runs here because
    // the check was made before it.
    if (complete) Complete();
    active_ = false;
    if (onKill_) {
        auto call = onKill_;
        // Cleared before the call so it runs at most once; active_ is already false, so a Kill
        // from inside the callback returns at once.
        onKill_ = nullptr;
        call();
    }
}

// ---- Tweener ------------------------------------------------------------------------------------

template <class V>
void Tweener<V>::Startup() {
    if (from_) {
        // From: the given value is where it starts; the current value is where it ends.
        endValue_ = getter_();
        start_ = relative_ ? Add(endValue_, end_) : end_;
        // Written at once, so the object stands at the given value before the first step. For a
        // relative tween at 10 with 5 given, it starts at 15 and returns to 10.
        setter_(start_);
        return;
    }
    start_ = getter_();
    endValue_ = relative_ ? Add(start_, end_) : end_;
    // ShortAngle works axis by axis, so this part is compiled only for the type that has x, y and
    // z.
    if constexpr (std::is_same_v<V, Vector3>) {
        if (shortestAngles_)
            endValue_ = {ShortAngle(start_.x, endValue_.x), ShortAngle(start_.y, endValue_.y),
                         ShortAngle(start_.z, endValue_.z)};
    }
}

template <class V>
void Tweener<V>::ApplyAt(float t, int loop) {
    float e = Eased(t);
    V a = start_, b = endValue_;
    // Each loop starts where the one before ended: for 0 to 10, loop 2 runs from 20 to 30. Both
    // ends move by the same whole number of steps, so no error builds up from loop to loop.
    if (loop > 0 && loopType() == LoopType::Incremental) {
        V delta = Sub(endValue_, start_);
        a = Add(a, Scale(delta, loop));
        b = Add(b, Scale(delta, loop));
    }
    setter_(LerpValue(a, b, e));
}

// The method bodies are in this file, so each value type needs a line here for other files to
// link. A new type also needs its own LerpValue, Add, Sub and Scale.
template class Tweener<float>;
template class Tweener<int64_t>;
template class Tweener<Vector3>;
template class Tweener<Color>;

// ---- Shake --------------------------------------------------------------------------------------

ShakeTweener::ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                           Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut, Plane plane)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(randomness),
      snapping_(snapping),
      fadeOut_(fadeOut),
      plane_(plane) {
    duration_ = duration;
    // ApplyAt below works from the plain time and does not call Eased, so another ease leaves the
    // shake unchanged.
    ease_ = Ease::Linear;
}

void ShakeTweener::Startup() {
    origin_ = getter_();
    // The shake is a chain of straight legs, vibrato_ per second: 10 over 0.5 s gives 5. At least
    // two are needed, one to go out and one to come back.
    int legs = std::max(2, int(float(vibrato_) * duration_));
    // The points are offsets from origin_. The loop below leaves the last one at zero, which
    // brings the object back to where it started.
    points_.assign(size_t(legs), Vector3{});
    float angle = Random::PresentationRange(0.0f, 360.0f);
    for (int i = 0; i < legs - 1; ++i) {
        // Each point lies roughly opposite the one before; randomness_ is how many degrees it may
        // stray to either side.
        if (i > 0) angle = angle - 180.0f + Random::PresentationRange(-randomness_, randomness_);
        // With 5 legs the strength falls as 1, 0.8, 0.6, 0.4 before the final return.
        float f = fadeOut_ ? 1.0f - float(i) / float(legs) : 1.0f;
        float rad = angle * Mathf::Deg2Rad;
        if (plane_ == Plane::XY)
            points_[size_t(i)] = {std::cos(rad) * strength_.x * f, std::sin(rad) * strength_.y * f, 0};
        else
            points_[size_t(i)] = {0, 0, std::cos(rad) * strength_.z * f};
    }
}

void ShakeTweener::ApplyAt(float t, int) {
    if (points_.empty()) return;
    int legs = int(points_.size());
    float leg = duration_ / float(legs);
    // Leg k runs from point k - 1 to point k. With 5 legs of 0.1 s, t = 0.25 gives k = 2 and u =
    // 0.5, halfway. At the full duration k is held at the last leg; a shake without length goes
    // straight to its last point, the origin.
    int k = leg > 0 ? std::min(legs - 1, int((t + kEps) / leg)) : legs - 1;
    float u = leg > 0 ? std::clamp((t - float(k) * leg) / leg, 0.0f, 1.0f) : 1.0f;
    Vector3 previous = k == 0 ? Vector3{} : points_[size_t(k - 1)];
    Vector3 value = origin_ + Vector3::Lerp(previous, points_[size_t(k)], u);
    if (snapping_) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
    setter_(value);
}

// ---- Sequence -----------------------------------------------------------------------------------

void Sequence::Add(float start, TweenPtr tween) {
    if (!tween) return;
    // It would make the sequence's own duration infinite, and nothing appended after it could
    // start.
    if (tween->loops_ < 0) {
        Debug::LogError("A tween that loops for ever cannot go into a sequence");
        return;
    }
    // From here the sequence drives the child: UpdateAll skips it and drops it from the shared
    // list, and the pointer in items_ keeps it alive.
    tween->nested_ = true;
    items_.push_back({start, tween, nullptr});
    // The child's delay and loops are read now, so they must be set before it is added. A child at
    // 0.5 with a delay of 0.2 and a length of 1 stretches the sequence to 1.7.
    duration_ = std::max(duration_, start + tween->delay_ + tween->Duration(true));
}

SequencePtr Sequence::Append(TweenPtr tween) {
    float start = duration_;
    // Remembered for Join. After appending A of 1 s and joining B of 2 s, both start at 0 and the
    // next Append starts at 2.
    lastAppendStart_ = start;
    Add(start, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Join(TweenPtr tween) {
    Add(lastAppendStart_, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Insert(float atPosition, TweenPtr tween) {
    Add(atPosition, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Prepend(TweenPtr tween) {
    if (!tween) return std::static_pointer_cast<Sequence>(shared_from_this());
    float shift = tween->delay_ + tween->Duration(true);
    // Everything already placed moves back by the new child's full span, delay included, so the
    // gaps between items stay the same.
    for (auto& item : items_) item.start += shift;
    duration_ += shift;
    // A Join that follows plays together with the prepended tween.
    lastAppendStart_ = 0;
    Add(0, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendInterval(float seconds) {
    // No item is stored: the next Append just starts later, and an interval at the end postpones
    // completion.
    duration_ += std::max(0.0f, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendCallback(std::function<void()> call) {
    // Takes no time, so a tween appended next has the same start; the callback still goes first
    // because items run in the order they were added.
    items_.push_back({duration_, nullptr, std::move(call)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::InsertCallback(float atPosition, std::function<void()> call) {
    items_.push_back({atPosition, nullptr, std::move(call)});
    // Without this a callback placed past the end would never be reached.
    duration_ = std::max(duration_, atPosition);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::ApplyAt(float t, int loop) {
    if (loop != appliedLoop_) {
        // A new loop replays the children from their beginnings (start values are kept).
        appliedLoop_ = loop;
        for (auto& item : items_) {
            item.fired = false;
            if (item.tween) {
                Tween& c = *item.tween;
                c.completed_ = false;
                c.active_ = true;
                c.position_ = 0;
                c.completedLoops_ = 0;
                // Puts a child that has played back to its start value without step callbacks.
                // started_ is left set, so its onStart_ does not run again in later loops.
                if (c.startedUp_) c.GotoPosition(0, false);
            }
        }
    }
    // Items in the order they were added; a callback fires once its time is reached.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        float local = t - item.start;
        if (local + kEps < 0) continue;
        if (!item.tween) {
            if (!item.fired) {
                // Marked before the call and called through a copy: the callback may add items,
                // which can move the vector, so item is not used afterwards.
                item.fired = true;
                auto call = item.callback;
                if (call) call();
            }
            continue;
        }
        Tween& c = *item.tween;
        // Only this child is skipped when its object is gone; the others play on.
        if (!c.LinksAlive()) continue;
        // Nested tweens do not go through Advance, so their delay is taken off here. At t = 1.5 a
        // child placed at 1 with a delay of 0.2 has played 0.3.
        float played = local - c.delay_;
        if (played + kEps < 0) continue;
        // The start value is read when the child's turn comes, so a move appended after another
        // begins where the first one left the object.
        if (!c.started_) {
            c.started_ = true;
            if (!c.startedUp_) {
                c.startedUp_ = true;
                c.Startup();
            }
            if (c.onStart_) c.onStart_();
        }
        // Time past the child's end is cut off by GotoPosition, so a long frame still lands
        // exactly on its end value before later items run.
        if (!c.completed_) c.GotoPosition(std::max(0.0f, played), true);
    }
}

// Passing the loop already applied keeps ApplyAt from treating this as a new loop and resetting
// the children.
void Sequence::OnReachedEnd() { ApplyAt(duration_, appliedLoop_); }

// ---- manager ------------------------------------------------------------------------------------

void DOTween::Register(TweenPtr tween, const void* target, const Object* targetObject) {
    tween->SetTarget(target);
    if (targetObject) tween->SetLink(targetObject);
    if (Component* owner = Engine::Get().CurrentOwner()) tween->SetLink(owner);
    tween->createdFrame = Time::frameCount;
    State().tweens.push_back(std::move(tween));
}

SequencePtr DOTween::Sequence() {
    auto seq = std::shared_ptr<::Sequence>(new ::Sequence());
    Register(seq, nullptr, nullptr);
    return seq;
}

template <class V>
static TweenPtr MakeTweener(std::function<V()> getter, std::function<void(V)> setter, V end, float duration,
                            const void* target, const Object* targetObject) {
    // The getter is not called here: the value is first read in Startup.
    auto t = std::make_shared<Tweener<V>>(std::move(getter), std::move(setter), end, duration);
    DOTween::Register(t, target, targetObject);
    return t;
}

TweenPtr DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeTweener<float>(std::move(g), std::move(s), end, d, nullptr, nullptr);
}
TweenPtr DOTween::To(std::function<int64_t()> g, std::function<void(int64_t)> s, int64_t end, float d) {
    return MakeTweener<int64_t>(std::move(g), std::move(s), end, d, nullptr, nullptr);
}
TweenPtr DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeTweener<Vector3>(std::move(g), std::move(s), end, d, nullptr, nullptr);
}
TweenPtr DOTween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeTweener<Color>(std::move(g), std::move(s), end, d, nullptr, nullptr);
}

// Returns its own list of owning pointers, so callers can run callbacks that add tweens to the
// shared list. Children of sequences are left out, and a null target matches the tweens that have
// none.
std::vector<TweenPtr> DOTween::TweensOf(const void* target) {
    std::vector<TweenPtr> out;
    for (auto& t : State().tweens)
        if (t->IsActive() && !t->IsNested() && t->target() == target && t->LinksAlive()) out.push_back(t);
    return out;
}

int DOTween::Kill(const void* target, bool complete) {
    auto list = TweensOf(target);
    for (auto& t : list) t->Kill(complete);
    return int(list.size());
}

int DOTween::Kill(const std::string& id, bool complete) {
    std::vector<TweenPtr> list;
    for (auto& t : State().tweens)
        if (t->IsActive() && !t->IsNested() && t->id() == id) list.push_back(t);
    for (auto& t : list) t->Kill(complete);
    return int(list.size());
}

int DOTween::Complete(const void* target) {
    auto list = TweensOf(target);
    int n = 0;
    // Checked again for each one, because a callback of an earlier tween may have killed it.
    // Endless tweens are neither completed nor counted.
    for (auto& t : list)
        if (t->IsActive() && t->Duration(true) != std::numeric_limits<float>::infinity()) {
            t->Complete();
            ++n;
        }
    return n;
}

int DOTween::KillAll(bool complete) {
    std::vector<TweenPtr> list;
    for (auto& t : State().tweens)
        if (t->IsActive() && !t->IsNested()) list.push_back(t);
    // With complete set, endless tweens are still killed, but stay at the value they have.
    for (auto& t : list) t->Kill(complete);
    return int(list.size());
}

int DOTween::CompleteAll() {
    std::vector<TweenPtr> list;
    for (auto& t : State().tweens)
        if (t->IsActive() && !t->IsNested() && t->LinksAlive() && t->Duration(true) != std::numeric_limits<float>::infinity())
            list.push_back(t);
    for (auto& t : list) t->Complete();  // a callback may start new tweens: they are not in the list
    return int(list.size());
}

bool DOTween::IsTweening(const void* target) { return !TweensOf(target).empty(); }

int DOTween::ActiveCount() {
    int n = 0;
    for (auto& t : State().tweens)
        if (t->IsActive() && !t->IsNested()) ++n;
    return n;
}

void DOTween::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    auto& tweens = State().tweens;
    // Fixed before the loop, so tweens added by callbacks are not played in this pass.
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens[i].get();
        // A tween made in this frame starts with the next one, so it does not play time from
        // before it existed.
        if (!t->IsActive() || t->IsNested() || t->createdFrame >= Time::frameCount) continue;
        TweenPtr keep = tweens[i];  // a callback may add tweens and move the vector
        keep->Advance(keep->IgnoresTimeScale() ? unscaledDeltaTime : deltaTime);
    }
    // Ended tweens are removed only after the loop, which keeps the indexes valid during it. One
    // with autoKill_ off stays listed after completing until something kills it.
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); }),
                 tweens.end());
}

// Drops the list's tweens without calling onComplete_ or onKill_; values stay where they are.
void DOTween::Reset() { State().tweens.clear(); }

// ---- shortcuts ----------------------------------------------------------------------------------

namespace {
// The getters and setters hold g as a raw pointer; the link made by Register stops Advance and
// Complete from using it once the object is gone.
TweenPtr VectorTween(GameObject* g, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float d, bool shortest = false) {
    auto t = std::make_shared<Tweener<Vector3>>(std::move(getter), std::move(setter), end, d);
    t->SetShortestAngles(shortest);
    DOTween::Register(t, g, g);
    return t;
}
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Adds the angles of the object and its parents axis by axis, which is the world rotation as long
// as the whole chain turns about one axis.
Vector3 WorldEuler(GameObject* g) {
    Vector3 e = g->localEulerAngles;
    for (GameObject* p = g->parent(); p; p = p->parent()) e += p->localEulerAngles;
    return e;
}
TweenPtr Shake(GameObject* g, std::function<Vector3()> getter, std::function<void(Vector3)> setter, float d,
               Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut, ShakeTweener::Plane plane) {
    auto t = std::make_shared<ShakeTweener>(std::move(getter), std::move(setter), d, strength, vibrato, randomness,
                                            snapping, fadeOut, plane);
    DOTween::Register(t, g, g);
    return t;
}
}  // namespace

TweenPtr DOMove(GameObject* g, Vector3 world, float d, bool snapping) {
    return VectorTween(g, [g] { return g->position(); },
                       [g, snapping](Vector3 v) { g->SetPosition(snapping ? Snap(v) : v); }, world, d);
}
// The position is read afresh at each step and only x is changed, so a DOMoveY can run on the same
// object at the same time. DOMove writes all the axes and would compete with both.
TweenPtr DOMoveX(GameObject* g, float x, float d) {
    return DOTween::To([g] { return g->position().x; },
                       [g](float v) { Vector3 p = g->position(); p.x = v; g->SetPosition(p); }, x, d)
        ->SetTarget(g)->SetLink(g);
}
TweenPtr DOMoveY(GameObject* g, float y, float d) {
    return DOTween::To([g] { return g->position().y; },
                       [g](float v) { Vector3 p = g->position(); p.y = v; g->SetPosition(p); }, y, d)
        ->SetTarget(g)->SetLink(g);
}
TweenPtr DOLocalMove(GameObject* g, Vector3 local, float d, bool snapping) {
    return VectorTween(g, [g] { return g->localPosition; },
                       [g, snapping](Vector3 v) { g->localPosition = snapping ? Snap(v) : v; }, local, d);
}
TweenPtr DOLocalMoveX(GameObject* g, float x, float d) {
    return DOTween::To([g] { return g->localPosition.x; }, [g](float v) { g->localPosition.x = v; }, x, d)
        ->SetTarget(g)->SetLink(g);
}
TweenPtr DOLocalMoveY(GameObject* g, float y, float d) {
    return DOTween::To([g] { return g->localPosition.y; }, [g](float v) { g->localPosition.y = v; }, y, d)
        ->SetTarget(g)->SetLink(g);
}
TweenPtr DOAnchorPos(GameObject* g, Vector2 anchored, float d) {
    // The 2D position travels as a Vector3 to share the same tweener; xy() drops the extra axis
    // again.
    return VectorTween(g, [g] { return Vector3(g->anchoredPosition()); },
                       [g](Vector3 v) { g->SetAnchoredPosition(v.xy()); }, Vector3(anchored), d);
}
TweenPtr DOAnchorPosX(GameObject* g, float x, float d) { return DOLocalMoveX(g, x, d); }
TweenPtr DOAnchorPosY(GameObject* g, float y, float d) { return DOLocalMoveY(g, y, d); }
TweenPtr DOScale(GameObject* g, Vector3 scale, float d) {
    return VectorTween(g, [g] { return g->localScale; }, [g](Vector3 v) { g->localScale = v; }, scale, d);
}
TweenPtr DOScale(GameObject* g, float scale, float d) { return DOScale(g, Vector3(scale, scale, scale), d); }
TweenPtr DORotate(GameObject* g, Vector3 euler, float d, RotateMode mode) {
    // Takes the parents' share off the world angle: with parents adding up to 30, a world angle of
    // 90 is stored as 60. It is worked out at each step, so a parent that turns meanwhile is made
    // up for.
    return VectorTween(g, [g] { return WorldEuler(g); },
                       [g](Vector3 v) { g->localEulerAngles = v - (WorldEuler(g) - g->localEulerAngles); }, euler, d,
                       mode == RotateMode::Fast);
}
TweenPtr DOLocalRotate(GameObject* g, Vector3 euler, float d, RotateMode mode) {
    return VectorTween(g, [g] { return g->localEulerAngles; }, [g](Vector3 v) { g->localEulerAngles = v; }, euler, d,
                       mode == RotateMode::Fast);
}
// The target is the graphic, not its GameObject, so killing by the GameObject does not find this
// tween. DOColor writes alpha too, so the two should not run together on one graphic.
TweenPtr DOFade(Graphic* graphic, float alpha, float d) {
    auto t = std::make_shared<Tweener<float>>([graphic] { return graphic->color.a; },
                                              [graphic](float v) { graphic->color.a = v; }, alpha, d);
    DOTween::Register(t, graphic, graphic);
    return t;
}
TweenPtr DOColor(Graphic* graphic, Color color, float d) {
    auto t = std::make_shared<Tweener<Color>>([graphic] { return graphic->color; },
                                              [graphic](Color v) { graphic->color = v; }, color, d);
    DOTween::Register(t, graphic, graphic);
    return t;
}
// Easings that overshoot can pass the end value, so what is written is held between 0 and 1.
TweenPtr DOFillAmount(Image* image, float fill, float d) {
    auto t = std::make_shared<Tweener<float>>([image] { return image->fillAmount; },
                                              [image](float v) { image->fillAmount = std::clamp(v, 0.0f, 1.0f); },
                                              fill, d);
    DOTween::Register(t, image, image);
    return t;
}
TweenPtr DOShakePosition(GameObject* g, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(g, d, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
// Offsets count from the position read at the start, so other changes to localPosition during the
// shake are overwritten. The XY plane ignores the z strength.
TweenPtr DOShakePosition(GameObject* g, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Shake(g, [g] { return g->localPosition; }, [g](Vector3 v) { g->localPosition = v; }, d, strength, vibrato,
                 randomness, snapping, fadeOut, ShakeTweener::Plane::XY);
}
TweenPtr DOShakeAnchorPos(GameObject* g, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(g, d, strength, vibrato, randomness, snapping, fadeOut);
}
// Shares the XY plane, so only the x and y scale shake and z keeps its starting value.
TweenPtr DOShakeScale(GameObject* g, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(g, [g] { return g->localScale; }, [g](Vector3 v) { g->localScale = v; }, d,
                 Vector3(strength, strength, strength), vibrato, randomness, false, fadeOut, ShakeTweener::Plane::XY);
}
// Swings about z alone: a strength of 10 gives at most 10 degrees to either side of the starting
// angle.
TweenPtr DOShakeRotation(GameObject* g, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(g, [g] { return g->localEulerAngles; }, [g](Vector3 v) { g->localEulerAngles = v; }, d,
                 Vector3(strength, strength, strength), vibrato, randomness, false, fadeOut, ShakeTweener::Plane::Z);
}
