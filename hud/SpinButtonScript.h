#pragma once
// The spin button: a short press spins once, a hold of half a second turns auto spin on, the next press
// turns it off; a release while the reels run stops them early, and a press during the win celebration
// cuts the show short. It shows what a press would do: SPIN, STOP while the reels can be stopped, AUTO
// while auto spin runs (each with its pressed look while held), SPIN dimmed while the reels still turn and
// a press would do nothing (they are landing, or drop row by row), with the spins left of a counted run from
// the autoplay panel under it. A press during a counted run ends the run (the spin in play plays out; the
// release still stops its reels early, as it does when the hold's auto spin is switched off).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class Button;
class Image;
class Text;
class MachineController;

class SpinButtonScript : public Component {
public:
    COMPONENT(SpinButtonScript)

    static SpinButtonScript* instance;
    // How long a press must be held to switch auto spin on.
    static constexpr float kHoldSeconds = 0.5f;

    SpritePtr OnButtonNomal, OnButtonDown, OnButtonHold, OnButtonAuto;
    // The looks while the reels can be stopped early: STOP, and STOP held.
    SpritePtr OnButtonStop, OnButtonStopDown;
    Image* ThisImage = nullptr;
    // The spins left of a counted run (shown while one runs with a count).
    Text* txtSpinsLeft = nullptr;
    MachineController* MC = nullptr;
    bool IsHold = false;
    bool IsLog = false;

    void OnPointerDown();
    void OnPointerUp();
    void CutDown();
    void SetAutoSpin(bool isTrue);
    // The look the button shows now, chosen from the machine's state and the press.
    const SpritePtr& CurrentLook() const;
    // The reels still turn and cannot be stopped: a press now does nothing, and the button is dimmed.
    bool Waiting() const;
    static constexpr Color kWaitingTint{0.55f, 0.55f, 0.55f};

    void Update() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Look(const SpritePtr& sprite);
    // Shows the look of the state now.
    void Refresh();
    bool held_ = false;         // the pointer holds the button
    bool skipPress_ = false;    // this press cut a celebration short: its release does nothing more
    bool stopPress_ = false;    // this press ended a counted run: its release only stops the reels early
    void Log(const std::string& line) const;
    MachineController* Machine();
};
