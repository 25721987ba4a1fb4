#pragma once
// What the machine asks of the interface around it. The bars, the line display, the win celebration, the
// bonus dispatch, the gem throw and the message panels stand above the machine and implement these; the
// machine finds them in its scene by what they do and never names their classes, so the machine layer
// builds without them.
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

class StackScript;
class Text;

// The bottom bar: bet and payline buttons and the bet shown.
class MachineBottomBar {
public:
    virtual ~MachineBottomBar() = default;
    virtual void SetButtonActive(bool act) = 0;
    virtual void ShowBetValue(int64_t bet) = 0;
    virtual void SetButtonMaxMin(bool AddButton, bool SubButton) = 0;
    virtual void SetLineButtonMaxMin(bool AddButton, bool SubButton) = 0;
    // The text that shows the line count.
    virtual Text* LineCountText() const = 0;
};

// The top bar: the coin store, opened when no bet is affordable.
class MachineTopBar {
public:
    virtual ~MachineTopBar() = default;
    virtual void ShowShop() = 0;
};

// The payline display.
class LineDisplay {
public:
    virtual ~LineDisplay() = default;
    virtual void ShowAllLines() = 0;
    // The column the lines are measured on and the spacing of the columns (the free-spin layouts move them).
    virtual void SetReelLayout(StackScript* reference, float spacing) = 0;
};

// The win celebration of a spin, which hands over to the bonus dispatch when it is done.
class WinPresenter {
public:
    virtual ~WinPresenter() = default;
    virtual void StartWinAnim() = 0;
};

// The bonus dispatch: the ladder of rewards after a spin.
class RewardDispatch {
public:
    virtual ~RewardDispatch() = default;
    virtual void StartSpecailState() = 0;
    // "" when the scene's bonus games hold up, else what is wrong with their scene data, naming the table.
    virtual std::string CheckGames() const { return {}; }
    // Becomes the scene's dispatcher (the one every reward calls back).
    virtual void MakeCurrent() = 0;
    // The scene's dispatcher, if any.
    static inline RewardDispatch* current = nullptr;
};

// The gem throw of every paid spin.
class CoinThrow {
public:
    virtual ~CoinThrow() = default;
    virtual void Throwing(int gems, int64_t bet) = 0;
    static inline CoinThrow* current = nullptr;
};

// The panel that shows a free-spin series' total and calls back when the player closes it.
class FreeSpinTotal {
public:
    virtual ~FreeSpinTotal() = default;
    virtual void ShowBonusGameWinNum(int64_t coins, CallBack closed) = 0;
    static inline FreeSpinTotal* current = nullptr;
};

// The panel that offers the daily free spins.
class DailyFreeSpinOffer {
public:
    virtual ~DailyFreeSpinOffer() = default;
    virtual void ShowDailyFreespinPanel(bool isTrue) = 0;
    static inline DailyFreeSpinOffer* current = nullptr;
};

// The first component of a kind (a port or a class) anywhere in the active scene, hidden objects included.
template <class T>
T* FindInScene() {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

// The component behind a port. (A component lists its port fields among its references like any other:
// an Instantiate follows a port to its component.)
template <class Port>
Component* ComponentOf(Port* port) {
    return dynamic_cast<Component*>(port);
}
