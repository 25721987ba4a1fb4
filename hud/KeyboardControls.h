#pragma once
// The machine's keys, for players at a keyboard. Each key does what a tap on the screen would, through
// the same handlers:
//   Space / Enter  spin; stop the reels early while they can be stopped; cut a win celebration short;
//                  press the collect button of the panel on top. Nothing else while a panel is open, and
//                  never anything that buys: with no affordable bet the key does not open the store.
//                  While auto spin runs (the hold's or a counted run) it switches it off, as a press on
//                  the spin button does, and stops the reels early when they can be stopped.
//   Escape         close the panel on top (its close, cancel or stay button); with none open and the
//                  machine at rest, ask whether to leave the machine (LEAVE / STAY; with spins on the meter
//                  the question says they will be lost), so a stray Escape never takes the player away.
//   I              open the pay table (again: close it); not while a bonus game is in front, which covers
//                  the menu a tap would open it from.
// A spin key is taken at most once in kDebounceSeconds: a bounce or a double press never spins twice, and
// a held key presses once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

class Button;
class GameObject;

class KeyboardControls : public Component {
public:
    COMPONENT(KeyboardControls)

    static KeyboardControls* instance;
    // Seconds (real ones: the player's fingers do not speed up with the game) between two spin keys taken.
    static constexpr double kDebounceSeconds = 0.35;

    enum class Action { None, Spin, StopEarly, StopAuto, SkipCelebration, Collect, ClosePanel, Leave, OpenPayTable, ClosePayTable };
    // What a key would do now (None: it is ignored), and doing it.
    Action ActionFor(KeyCode key) const;
    Action Press(KeyCode key);

    // The buttons a key may press on the panel on top, in order of preference.
    static const std::vector<std::string>& CollectButtonNames();
    static const std::vector<std::string>& DismissButtonNames();

    // A bonus game is in front of the machine (set by the scenes, which know the bonus games).
    static inline std::function<bool()> GameInFront;

    // What the keys did, for the state report.
    int32_t spins = 0, stops = 0, autoStops = 0, skips = 0, collects = 0, closes = 0, leaves = 0, payTables = 0;
    int32_t ignored = 0;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Debounced() const;
    double lastSpinKey_ = -1e9;
};

std::string_view KeyActionName(KeyboardControls::Action action);
