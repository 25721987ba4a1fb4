#pragma once
// The free-spin layout of a machine: the frame and the reel columns move between the normal and the
// free-spin placement, with their own backgrounds.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

class GameObject;
class Graphic;
class Image;
class StackScript;

class FreeSpinModeSwitch : public Component {
public:
    COMPONENT(FreeSpinModeSwitch)

    static FreeSpinModeSwitch* instance;

    GameObject* Machine = nullptr;          // the frame that holds the reel columns
    GameObject* FreeSpinMachine = nullptr;  // placement and size of the frame in the free-spin layout
    GameObject* MachineCopy = nullptr;      // placement and size of the frame in the normal layout
    int32_t NorReelWidth = 0;
    int32_t FreeReelWidth = 0;
    StackScript* NorStack3 = nullptr;
    StackScript* FreeStack3 = nullptr;
    std::vector<Image*> NorBackGround;
    std::vector<Image*> FreeBackGround;
    std::vector<StackScript*> MachineReel;
    std::vector<Graphic*> listSgObjs;       // decorations of the normal layout only
    AudioClipPtr clipTransition;

    // true: the normal layout; false: the free-spin layout.
    void SwitchMode(bool Nor);

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
