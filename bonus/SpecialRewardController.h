#pragma once
// The special-reward dispatcher of a machine scene: after the win celebration it walks a fixed ladder of
// rewards (the machine's bonus games, the coin-grab game, the treasure map, the diamond chest), starts the
// first that applies and returns; each reward calls it again when it is over. When no rung is left it
// hands control back to the machine.
//
// The ladder, tested from the rung after Step, first success wins:
//   1 New1Vamo and free spins won      -> the machine goes on at once (Step stays 1 until the next phase ends)
//   2 New1Vamo and a Bonus win         -> BonusFather
//   3 New2Fishman and a Bonus win      -> BonusFather
//   4 New4Hexbrea and a BonusA line    -> BonusFather
//   5 New4Hexbrea and a BonusB win     -> BonusBFather
//   6 a machine with the coin-grab game and a Jackpot win -> the coin-grab game, faded in on imgTransition
//   7 the treasure map is due          -> its round end
//   8 a draw below 0.015               -> the diamond chest
// A rung whose reward is not in the game yet is passed over as if its test had failed: rungs 2-5 while the
// scene has wired no panel to BonusFather / BonusBFather (a machine gets its game by wiring its panel), rungs
// 6-8 while the coin-grab game, the treasure map or the diamond chest has not joined through the hooks below.
#include <cstdint>
#include <functional>

#include "core/CardType.h"
#include "engine/Component.h"
#include "machine/MachinePorts.h"

class GameObject;
class Image;
class BonusGameFrame;
class MachineController;

class SpecialRewardController : public Component, public RewardDispatch {
public:
    COMPONENT(SpecialRewardController)

    static SpecialRewardController* instance;

    GameObject* BonusFather = nullptr;   // the machine's first bonus game
    GameObject* BonusBFather = nullptr;  // the machine's second bonus game
    Image* imgTransition = nullptr;      // full-screen fade of the coin-grab game
    int32_t Step = 0;                    // highest rung already taken in this special phase

    // Rewards of other parts of the game join the ladder here when they exist; unset, their rung is passed.
    // The coin-grab game: its object (hidden until rung 6 shows it), none when the scene has none.
    static inline std::function<GameObject*()> GrabCoinGame;
    // The treasure map: whether its step is due after this spin, and that step (it calls back when done).
    static inline std::function<bool()> IsNeedShowMap;
    static inline std::function<void()> ARoundEnd;
    // The diamond chest panel (it calls back when the player leaves it); none while there is no chest.
    static inline std::function<void(bool)> ShowDiamondPanel;

    // The chance of the diamond chest after every spin's other rewards.
    static constexpr float kDiamondChance = 0.015f;
    // The rewards drawn by chance around a spin (the diamond chest, the treasure map's fragments). Tests of
    // other behaviour turn them off so a chest never stops their spins; the developer's forcing flags still
    // bring them.
    static inline bool chanceRewards = true;

    MachineController* MC() const;

    // The WinNum of the first win of that kind in the machine's win list, 0 when there is none.
    int32_t CheckReward(CardType ct) const;
    // Whether the scene's machine has the coin-grab game (the machine table says).
    static bool HasCoinGrab();
    void StartSpecailState() override;
    std::string CheckGames() const override;
    // The bonus game on screen now (its panel shown), if any.
    BonusGameFrame* OpenGame() const;
    // The open bonus game of the scene's dispatcher, if there is one.
    static BonusGameFrame* CurrentGame() { return instance ? instance->OpenGame() : nullptr; }
    void MakeCurrent() override {
        instance = this;
        RewardDispatch::current = this;
    }
    void EndSpecailState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    // Show a bonus game panel with the bonus sound.
    void ShowBonus(GameObject* panel);
    bool InRewardPhase() const;
};
