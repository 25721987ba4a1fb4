#pragma once
// The coin-grab game of the Ugly Duckling machine: after a 3-2-1 count-down coins fly across the pond from
// left to right for 19 seconds, and every coin the player touches adds half the total bet to a pot that
// starts at twice the total bet. At the end the pot is paid into the wallet (not into the spin's win nor the
// payback statistic: it is a prize of its own), flies into the total and is shown in the win summary; then
// the game fades out on the dispatcher's fade and the dispatcher goes on.
//
// Its life, from being shown by the dispatcher (at the midpoint of the dispatcher's fade):
//   shown      -> ResetGame: clock 0, pot 2 x bet, every coin on a new pass, no tip
//   0 s        -> the clock shows 20; at 1, 2, 3 s the tip counts 3, 2, 1
//   4 s        -> "Go": the clock shows 19 and the coins fly; touches count
//   5 ... 23 s -> the clock drops one a second; at 0 the coins stop and touches no longer count
//   24 s       -> GameOver: the pot is paid, the coins shrink away, coins fly into the pot
//   26 s       -> the win summary; its OK runs ExitGame (fade out, hide, hand back once)
// The game is built hidden: being shown is the start of a play.
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/CoinGrabRules.h"
#include "engine/Resources.h"

class FlyCoin;
class GameObject;
class Text;

class GrabCoin : public BonusGameFrame {
public:
    COMPONENT(GrabCoin)

    static GrabCoin* instance;

    static constexpr float AREA_Y = 200.0f;          // half-height of the band the coins fly in
    static constexpr float TIMER = kCoinGrabClock;   // seconds on the clock when play begins
    static constexpr float kReferenceFps = 60.0f;    // coinSpeed is units a frame at this rate

    std::vector<FlyCoin*> listCoins;      // the coins (found among the game's descendants when none are given)
    SpritePtr sprCoin;                    // the coin picture, given to every coin at the first frame
    Text* txtTimer = nullptr;             // the clock
    Text* txtTotalGrabCoins = nullptr;    // the pot
    const GameObject* grabAnim = nullptr; // burst shown where a coin was touched (optional)
    Text* txtTip = nullptr;               // the count-down

    float Timer() const { return timer; }
    void SetTimer(float value);
    int64_t TotalGrabCoins() const { return totalGrabCoins; }
    void SetTotalGrabCoins(int64_t value);

    // The count-down and the clock of a play (started when the game is shown).
    void StartGame();
    void DoGameStart();
    // The clock has run out: pay the pot, shrink the coins, fly coins into the pot, the summary 2 s later.
    void GameOver();
    // The summary was closed: fade out on the dispatcher's fade, hide the game at its midpoint and hand
    // back to the dispatcher at its end.
    void ExitGame();
    // A coin was touched.
    void OnBtnGrab(FlyCoin* flyCoin);
    // Whether the game's play has ended (the pot is paid).
    bool IsOver() const { return over_; }

    std::string CheckSceneData() const override;
    // The coins shown and wholly inside the screen while the clock runs, in list order; choosing one
    // presses it.
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    std::vector<FlyCoin*> CoinsInSight() const;
    void ShowTip(const std::string& words);
    void Tick();
    void PayPot();
    void ShowSummary();

    float timer = 0.0f;
    int64_t totalGrabCoins = 0;
    int64_t bet_ = 0;            // the total bet of this play
    bool over_ = false;          // GameOver ran in this play
    bool exiting_ = false;       // ExitGame ran in this play
};
