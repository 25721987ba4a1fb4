/*
 * Turns queued keyboard and pointer events into the state that game code polls during a frame. The
 * Queue calls only append; ProcessQueued first clears the one-frame flags, then applies events in
 * order, and may stop early so that a press and its release fall in different frames. A press runs
 * HitTest, then ButtonFor, and the button found is kept until the release decides whether it was
 * let go over the same one. Everything lives in the single InputState behind State(), so the
 * getters answer for the latest ProcessQueued. The key name table at the end works without that
 * state.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
enum class Kind { Key, Move, Down, Up, Text, Wheel };
// Only the fields that a kind needs are read. A Move also reads key, where KeyCode::Count means
// that the frame's events end there.
struct Queued {
    Kind kind;
    KeyCode key;
    bool down;
    Vector2 position;
    std::string text;
    float amount = 0;
};
struct InputState {
    std::deque<Queued> queue;
    // held lasts from the down event to the up event; pressed and released last until the next
    // ProcessQueued. All are indexed by the KeyCode value.
    std::array<bool, size_t(KeyCode::Count)> held{}, pressed{}, released{};
    Vector2 pointer;
    bool pointerSeen = false;  // a pointer event has come since the last reset
    std::string typed;
    float wheel = 0;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Handle<Button> pressedButton;
    Handle<GameObject> pressedObject;
};
InputState& State() {
    static InputState state;
    return state;
}

// Axis-aligned bounds of an object's rectangle in world units.
struct Bounds {
    float x0, y0, x1, y1;
    bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};
Bounds RectBounds(const GameObject* g) {
    Affine2D m = g->WorldMatrix();
    Vector2 h = g->size * 0.5f;
    // Starts inside out so that the first corner replaces all four limits. The result encloses a
    // turned rectangle: 100 x 100 turned by 45 degrees gives about -70.7 to 70.7 on both axes.
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector2 w = m.Apply(c);
        b = {std::min(b.x0, w.x), std::min(b.y0, w.y), std::max(b.x1, w.x), std::max(b.y1, w.y)};
    }
    return b;
}

// Goes through the tree in drawing order and overwrites hit at each match, so the last match is
// the topmost one. An object's own graphics come before its children's, and a skipped subtree
// leaves an earlier hit in place.
void Walk(GameObject* g, Vector2 p, Graphic*& hit) {
    if (!g->activeInHierarchy() || g->destroyPending_) return;
    if (RectMask* mask = g->GetComponent<RectMask>(); mask && mask->isActiveAndEnabled() && !RectBounds(g).Contains(p))
        return;  // nothing below a mask catches a press outside it
    for (auto& c : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() && graphic->Contains(p)) hit = graphic;
    }
    for (auto& child : g->children()) Walk(child.get(), p, hit);
}

// A disabled button does not end the search; the climb goes on to the next enabled one above it.
Button* ButtonFor(GameObject* g) {
    for (; g; g = g->parent())
        if (Button* b = g->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

// The key indexes the array unchecked here and in the two getters below, so it must be less than
// KeyCode::Count.
bool Input::GetKey(KeyCode key) { return State().held[size_t(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().pressed[size_t(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().released[size_t(key)]; }
Vector2 Input::mousePosition() { return State().pointer; }
bool Input::PointerSeen() { return State().pointerSeen; }
// There is one pointer state, so the button number makes no difference.
bool Input::GetMouseButton(int) { return State().mouseHeld; }
bool Input::GetMouseButtonDown(int) { return State().mouseDown; }
bool Input::GetMouseButtonUp(int) { return State().mouseUp; }

const std::string& Input::inputString() { return State().typed; }
float Input::wheelDelta() { return State().wheel; }
void Input::QueueWheel(float notches) { State().queue.push_back({Kind::Wheel, KeyCode::None, false, {}, {}, notches}); }

void Input::QueueKey(KeyCode key, bool down) { State().queue.push_back({Kind::Key, key, down, {}, {}}); }
void Input::QueueText(const std::string& text) { State().queue.push_back({Kind::Text, KeyCode::None, false, {}, text}); }
void Input::QueuePointerMove(Vector2 p) { State().queue.push_back({Kind::Move, KeyCode::None, false, p, {}}); }
void Input::QueuePointerDown(Vector2 p) { State().queue.push_back({Kind::Down, KeyCode::None, true, p, {}}); }
void Input::QueuePointerUp(Vector2 p) { State().queue.push_back({Kind::Up, KeyCode::None, false, p, {}}); }
// The Down finds the marker next in the queue, not an Up, and carries on; the marker then ends
// that ProcessQueued, leaving the Up for the next one.
void Input::QueueTap(Vector2 p) {
    QueuePointerDown(p);
    State().queue.push_back({Kind::Move, KeyCode::Count, false, p, {}});  // marks the end of this frame's events
    QueuePointerUp(p);
}

Graphic* Input::HitTest(Vector2 world) {
    Graphic* hit = nullptr;
    // The persistent scene is walked second so that its hits replace those of the active scene.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        for (auto& root : scene->roots()) Walk(root.get(), world, hit);
    }
    return hit;
}

Button* Input::ButtonAt(Vector2 world) {
    Graphic* hit = HitTest(world);
    return hit ? ButtonFor(hit->gameObject) : nullptr;
}

Vector2 Input::CenterOf(const GameObject* g) { return g ? g->position().xy() : Vector2{}; }

void Input::ProcessQueued() {
    auto& s = State();
    // One-frame results go first, even when the queue is empty. Held keys, mouseHeld and the
    // pointer position carry over.
    s.pressed.fill(false);
    s.released.fill(false);
    s.mouseDown = s.mouseUp = false;
    s.typed.clear();
    s.wheel = 0;
    while (!s.queue.empty()) {
        // Copied out because pop_front destroys the element.
        Queued q = s.queue.front();
        s.queue.pop_front();
        switch (q.kind) {
            case Kind::Key:
                // Flags are set only on a change, so a repeated down for a held key is no new
                // press. Down and up in one frame set both pressed and released and leave held
                // false.
                if (q.down && !s.held[size_t(q.key)]) s.pressed[size_t(q.key)] = true;
                if (!q.down && s.held[size_t(q.key)]) s.released[size_t(q.key)] = true;
                s.held[size_t(q.key)] = q.down;
                break;
            case Kind::Text:
                s.typed += q.text;
                break;
            case Kind::Wheel:
                s.wheel += q.amount;
                break;
            case Kind::Move:
                s.pointer = q.position;
                s.pointerSeen = true;
                if (q.key == KeyCode::Count) return;  // the rest of a tap comes next frame
                break;
            case Kind::Down: {
                s.pointer = q.position;
                s.pointerSeen = true;
                s.mouseHeld = s.mouseDown = true;
                Graphic* hit = HitTest(q.position);
                s.pressedObject.Reset(hit ? hit->gameObject : nullptr);
                Button* b = hit ? ButtonFor(hit->gameObject) : nullptr;
                s.pressedButton.Reset(b);
                if (b) {
                    Engine::OwnerScope scope(b);
                    b->PointerDown();
                }
                // A press has a frame of its own, even when a quick click brings its release in the same
                // frame: whatever looks at the press in its Update (where a drag began) sees it before the
                // release clicks.
                if (!s.queue.empty() && s.queue.front().kind == Kind::Up) return;
                break;
            }
            case Kind::Up: {
                s.pointer = q.position;
                s.pointerSeen = true;
                s.mouseHeld = false;
                s.mouseUp = true;
                // The button may no longer be there by the time of the release; then nothing is
                // called, but the press is still forgotten below.
                if (Button* b = s.pressedButton.Get()) {
                    // The hit test is run again at the release point. Sliding off the button
                    // passes false; letting go over another graphic that leads to the same button
                    // passes true.
                    const bool over = ButtonAt(q.position) == b;
                    Engine::OwnerScope scope(b);
                    b->PointerUp(over);
                }
                s.pressedButton.Reset();
                s.pressedObject.Reset();
                break;
            }
        }
    }
}

// Held keys are forgotten without a released flag, and an up event arriving later for such a key
// sets none either.
void Input::Reset() {
    auto& s = State();
    s.queue.clear();
    s.typed.clear();
    s.held.fill(false);
    s.pressed.fill(false);
    s.released.fill(false);
    s.mouseHeld = s.mouseDown = s.mouseUp = false;
    s.pointer = {};
    s.pointerSeen = false;
    s.pressedButton.Reset();
    s.pressedObject.Reset();
}

namespace {
// The names of the desktop's keyboard layer for the keys the game knows.
constexpr std::pair<KeyCode, std::string_view> kKeyNames[] = {
    {KeyCode::Space, "Space"},         {KeyCode::Return, "Return"},       {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},             {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},           {KeyCode::Left, "Left"},           {KeyCode::Right, "Right"},
    {KeyCode::Plus, "Keypad +"},       {KeyCode::Minus, "-"},             {KeyCode::Equals, "="},
    {KeyCode::Comma, ","},             {KeyCode::Period, "."},            {KeyCode::LeftShift, "Left Shift"},
    {KeyCode::LeftControl, "Left Ctrl"},
};

// Folds ASCII letters only; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

// Starts at 1 to skip None. Every code needs a name in KeyName, because an unnamed one would match
// an empty string.
std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    for (int k = 1; k < int(KeyCode::Count); ++k)
        if (SameName(name, KeyName(KeyCode(k)))) return KeyCode(k);
    // Spellings people type for the same keys.
    if (SameName(name, "Enter")) return KeyCode::Return;
    if (SameName(name, "Esc")) return KeyCode::Escape;
    // The table's own name for this key is "Keypad +", so the short forms need a match of their
    // own.
    if (SameName(name, "+") || SameName(name, "Plus")) return KeyCode::Plus;
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    // Built once, on the first call, and kept for the whole run so that the returned views stay
    // valid. The loops rely on the letters, digits and function keys being consecutive in KeyCode:
    // A + 2 must be C.
    static const std::array<std::string, size_t(KeyCode::Count)> names = [] {
        std::array<std::string, size_t(KeyCode::Count)> out;
        for (auto [code, name] : kKeyNames) out[size_t(code)] = std::string(name);
        for (int i = 0; i < 26; ++i) out[size_t(KeyCode::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) out[size_t(KeyCode::Alpha0) + i] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) out[size_t(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
        return out;
    }();
    return key > KeyCode::None && key < KeyCode::Count ? std::string_view(names[size_t(key)]) : std::string_view();
}
