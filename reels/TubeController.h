#pragma once
// The side lights of a machine, blinking after a winning spin until the next spin starts, and the
// optional free-spin background, which fades in with its own music while free spins are left and out
// again with the machine's music when they are over (where the scene binds CheckFreeSpinBg).
#include "engine/Component.h"

class GameObject;
class Image;
class MachineController;

class TubeController : public Component {
public:
    COMPONENT(TubeController)

    static TubeController* instance;

    MachineController* MC = nullptr;
    GameObject* LeftLight = nullptr;   // carries a LightScript (or a row of lamps that each carry one)
    GameObject* RightLight = nullptr;  // carries a LightScript (or a row of lamps that each carry one)
    Image* imgFreeSpinBg = nullptr;

    void StartBlink();
    void StopBlink();
    void CheckFreeSpinBg();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
