#pragma once
// The bottom bar under the reels: the total bet (marked at the maximum), the last win or the running
// free-spin total, the free spins left, the bet and payline buttons and the level-up planes.
//
// The planes pay the level-up reward: the small one at the end of its run (about 3.3 s), the large one
// (every fifth level) when the player collects it or after 15 s. The reward was stored as due when the
// level was earned; a reward still due when the bar goes (the player leaves the machine) or when the next
// level-up arrives is paid at once, and one a run never showed is paid when the next run starts.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class Button;
class DataManager;
class GameObject;
class Image;
class MachineController;
class Text;

class UIBottomController : public Component, public MachineBottomBar {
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
    // Large level-up plane and its collect button (scene data).
    GameObject* ExtraLVUPPlane = nullptr;
    Text* txtLevel = nullptr;
    Text* txtRewardMoney = nullptr;
    Image* imgBlackBg = nullptr;
    Button* btnExtraCollect = nullptr;
    GameObject* BigLVUPPanle = nullptr;

    // Level-up rewards shown and not yet paid (0 when none), and the stored dues that pay them.
    int64_t pendingSmallReward = 0;
    int64_t pendingLargeReward = 0;
    int64_t pendingSmallDue = 0;
    int64_t pendingLargeDue = 0;

    void ShowBetValue(int64_t bet) override;
    void SetButtonActive(bool act) override;
    void SetButtonMaxMin(bool AddButton, bool SubButton) override;
    void SetLineButtonMaxMin(bool AddButton, bool SubButton) override;
    // The plane of a level reached; it pays the stored due at the end of its run (a due of 0 only shows).
    void ShowLVUPPlane(int NowPlayerLevel, int64_t LVUPRewardMoney, int64_t due = 0);
    void CloseExtraLevelPlay();
    void ResetWinCoinText();
    void SetWinCoins();
    void ShowFreeSpinTime();
    // The text under ChangeRewardLine that shows the line count.
    Text* LineCountText() const override;
    // Pay at once every reward the bars have shown and not yet paid (the level-up planes, the spin meter),
    // for a run that ends now: the wallet it reports is then the one the profile keeps.
    static void PayPendingRewards();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void RestoreLineCount();
    void ApplyButtons();
    // Credit a level-up reward (with the coin flight from `from` when the toolkit is there).
    void PayReward(int64_t& pending, int64_t& due, GameObject* from);
    bool locked_ = false;           // a spin runs: the bet and line buttons are off
    bool betAdd_ = true, betSub_ = true;
    bool lineAdd_ = true, lineSub_ = true;
    TweenPtr smallRun_;
};
