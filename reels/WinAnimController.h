#pragma once
// The win celebration of a spin: the amount rises onto the screen, a five-of-a-kind banner shows for any
// win of five or more symbols and up to three big-win banners follow for wins of 8, 15 and 20 times the
// bet; then control passes to the special-reward dispatcher.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GameObject;
class MachineController;
class ParticleEffect;
class Text;

class WinAnimController : public Component {
public:
    COMPONENT(WinAnimController)

    static WinAnimController* instance;

    GameObject* fiveKindAnim = nullptr;
    std::vector<GameObject*> winAnims;  // big win, mega win, super win
    MachineController* mc = nullptr;
    int32_t animIndex = -1;
    Vector3 startPos;
    std::vector<GameObject*> listWinCellAnim;
    Text* txtWin = nullptr;
    ParticleEffect* psText = nullptr;
    ParticleEffect* psCoin = nullptr;

    void StartWinAnim();
    void OnSpinWinAnim();
    void OnSpinStart();
    void ShowTextAnim();
    Routine DoStartWinAnim();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
