#pragma once
// The win celebration of a spin: the amount rises onto the screen, a five-of-a-kind banner shows for any
// win of five or more symbols and up to three big-win banners follow for wins of 8, 15 and 20 times the
// bet, 2 s each; then control passes to the special-reward dispatcher. It also puts a highlight on every
// winning cell for as long as the spin's result stands.
//
// Distances are in the game's world units (AnimTool::kWorldUnit canvas units each): the banners slide in
// from 15 units left of their resting point and out to 15 units right, off the screen.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GameObject;
class MachineController;
class ParticleEffect;
class Text;

class WinAnimController : public Component, public WinPresenter {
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

    // Multiples of the bet from which each big-win tier shows.
    static constexpr int64_t kBigWinTimes = 8;
    static constexpr int64_t kMegaWinTimes = 15;
    static constexpr int64_t kSuperWinTimes = 20;
    // Seconds: the amount, the five-of-a-kind banner, each big-win tier, the pause before the dispatcher.
    static constexpr float kTextTime = 1.8f;
    static constexpr float kFiveKindTime = 2.0f;
    static constexpr float kTierTime = 2.0f;
    static constexpr float kEndPause = 0.5f;
    // World units of the banners' slide and of the amount's drop.
    static constexpr float kSlide = 15.0f;
    static constexpr float kTextDrop = 5.0f;

    // The machine has paid the win: run the celebration and tell the spin's other listeners.
    void StartWinAnim() override;
    // The spin's big-win tier and the highlights of its winning cells.
    void OnSpinWinAnim();
    // A new spin: the highlights of the last one go.
    void OnSpinStart();
    // The rising amount.
    void ShowTextAnim();
    // Moves the celebration into the bars' layer, just above the top bar (once; nothing without a bar).
    void LiftOverBars();
    Routine DoStartWinAnim();
    // Whether the celebration of the current spin is still being shown.
    bool IsCelebrating() const;
    // The player cuts the show short (a tap, or Space): the amount lands at once and the spin goes on to
    // what follows the celebration. The win is the same; false when nothing was being celebrated.
    bool Skip();
    // Celebrations cut short so far (the state report's count).
    int32_t skippedCount = 0;
    // The tier a win reaches at a bet: -1 none, 0 big, 1 mega, 2 super.
    static int32_t TierOf(int64_t winCoins, int64_t betCoins);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    void Update() override;

private:
    void ShowTier(int tier);
    // What follows the celebration: the special-reward dispatcher.
    void Finish();
    void HideBanners();
    Vector3 textRest_;
    std::vector<Vector3> bannerScales_;
    bool liftedOverBars_ = false;  // the move is done: no more looking for the bar
};
