#pragma once
// Keyboard and pointer. The front end (or a test) queues events; the engine applies them at the start
// of the next frame. A press goes to the topmost shown graphic that catches the pointer, in drawing order
// (later siblings and later top-level objects are drawn over earlier ones; the surviving objects over the
// scene's), and from there to the nearest Button on that object or above it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

class Button;
class GameObject;
class Graphic;

enum class KeyCode {
    None, Space, Return, Escape, Backspace, Tab, Up, Down, Left, Right, Plus, Minus, Equals, Comma, Period,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, LeftShift, LeftControl,
    Count
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector2 mousePosition();  // world units (canvas centre = 0, y up)
    // Whether the pointer has been seen since the input was last reset (a run, or a test, with no mouse yet).
    static bool PointerSeen();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    // Notches the mouse wheel turned this frame (positive: away from the player, as the desktop reports it).
    static float wheelDelta();
    static void QueueWheel(float notches);

    // Text typed this frame (what the keyboard's layout made of the keys), for text fields.
    static const std::string& inputString();

    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& text);
    static void QueuePointerMove(Vector2 world);
    static void QueuePointerDown(Vector2 world);
    static void QueuePointerUp(Vector2 world);
    // A whole tap: down now, up in the next frame.
    static void QueueTap(Vector2 world);

    // The graphic a press at this point would land on (null when none).
    static Graphic* HitTest(Vector2 world);
    // The enabled button a press at this point would work: the one on the graphic hit or on its nearest
    // parent (null when none).
    static Button* ButtonAt(Vector2 world);
    // Where an object's centre is, for tests that tap it.
    static Vector2 CenterOf(const GameObject* g);

    // Key names as the desktop's keyboard layer spells them ("Space", "Return", "Escape", "A", "1", "F1",
    // "Left Shift" ...), matched without regard to case; none for a name that is not a key of the game.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);

    // Engine use.
    static void ProcessQueued();
    static void Reset();
};
