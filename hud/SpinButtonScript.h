#pragma once
// The spin button: a short press spins once, a hold of half a second turns auto spin on, the next press
// turns it off; a release while the reels run stops them early.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class Button;
class Image;
class MachineController;

class SpinButtonScript : public Component {
public:
    COMPONENT(SpinButtonScript)

    static SpinButtonScript* instance;
    // How long a press must be held to switch auto spin on.
    static constexpr float kHoldSeconds = 0.5f;

    SpritePtr OnButtonNomal, OnButtonDown, OnButtonHold, OnButtonAuto;
    Image* ThisImage = nullptr;
    MachineController* MC = nullptr;
    bool IsHold = false;
    bool IsLog = false;

    void OnPointerDown();
    void OnPointerUp();
    void CutDown();
    void SetAutoSpin(bool isTrue);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Look(const SpritePtr& sprite);
    void Log(const std::string& line) const;
    MachineController* Machine();
};
