#pragma once
// The bottom bar under the reels: the total bet (marked at the maximum), the last win or the running
// free-spin total, the free spins left, the bet and payline buttons and the level-up planes.
#include <cstdint>

#include "engine/Component.h"

class Button;
class GameObject;
class Image;
class MachineController;
class Text;

class UIBottomController : public Component {
public:
    COMPONENT(UIBottomController)

    static UIBottomController* instance;

    MachineController* MC = nullptr;
    Text* WinCoinsText = nullptr;
    Text* BetCoinsText = nullptr;
    Text* FreeSpinView = nullptr;
    Image* ImagE = nullptr;
    Button* AddBet = nullptr;
    Button* ReduceBet = nullptr;
    GameObject* ChangeRewardLine = nullptr;  // its child text shows the line count
    Button* AddRewardLine = nullptr;
    Button* SubRewardLine = nullptr;
    Button* MaxRewardLine = nullptr;
    Text* txtBetTip = nullptr;
    GameObject* objBetTip = nullptr;
    // Small level-up plane.
    GameObject* LVUPPlane = nullptr;
    Text* NowLV = nullptr;
    GameObject* LevelImage = nullptr;
    GameObject* LevelPlane = nullptr;
    Text* RewardMoney = nullptr;
    GameObject* FreeCreditsImage = nullptr;
    GameObject* RewardMoneyPlane = nullptr;
    float levelLocalY = 0.0f;
    // Large level-up plane.
    GameObject* ExtraLVUPPlane = nullptr;
    Text* txtLevel = nullptr;
    Text* txtRewardMoney = nullptr;
    Image* imgBlackBg = nullptr;
    GameObject* BigLVUPPanle = nullptr;

    void ShowBetValue(int64_t bet);
    void SetButtonActive(bool act);
    void SetButtonMaxMin(bool AddButton, bool SubButton);
    void SetLineButtonMaxMin(bool AddButton, bool SubButton);
    void ShowLVUPPlane(int NowPlayerLevel, int64_t LVUPRewardMoney);
    void CloseExtraLevelPlay();
    void ResetWinCoinText();
    void SetWinCoins();
    void ShowFreeSpinTime();
    // The text under ChangeRewardLine that shows the line count.
    Text* LineCountText() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
