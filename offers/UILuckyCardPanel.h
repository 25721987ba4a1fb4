#pragma once
// The lucky card: after a winning spin the player may gamble the whole win on a face-down card. The right
// colour doubles the stake, the right suit quadruples it, a wrong guess loses it; the player goes on with the
// grown stake or collects it. A large win lost gets one second chance a gamble (diamonds, a video or a small
// purchase give the lost stake back).
//
// The stake is a round stored in the profile, not a number on the screen: at the deal the win leaves the
// wallet and becomes a due of the round (one atomic step); each guess replaces that due by the new stake, a
// loss drops it, Collect pays it. A run that ends mid-round (the player leaves, quits or the game crashes)
// has the round's stake paid at the next start as the round stood, exactly once. A second chance that
// arrives after its round is closed gives nothing.
//
// The card to guess is decided from the game's stream at the moment it is guessed: the row shows the cards
// already played face up, and no card the player can see is the one to guess.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "offers/LuckyCard.h"

class Button;
class GameObject;
class MachineController;
class Text;

class UILuckyCardPanel : public Component {
public:
    COMPONENT(UILuckyCardPanel)

    static UILuckyCardPanel* instance;

    std::vector<LuckyCard*> luckyCards;
    LuckyCard* curLuckyCard = nullptr;
    std::vector<Vector3> luckyCardPos;
    int32_t cardOffset = 190;
    int64_t curCoin = 0;
    int64_t lastCoin = 0;
    int32_t minLuckyNeedCoin = 10000;
    int32_t extraNeedDiamond = 3;
    bool isCanControl = true;
    bool isPurchase = false;
    std::vector<SpritePtr> listSprCradType;
    std::map<LuckyCardType, SpritePtr> DicType;
    Text* TxtCurWin = nullptr;
    Text* txtNeedDiamond = nullptr;
    GameObject* BtnLuckyCard = nullptr;
    GameObject* extraLuckyPanel = nullptr;
    Text* txtCurLuckyCoin = nullptr;
    GameObject* cardRow = nullptr;  // parent of the cards

    // The rewarded video of the second chance (the advert layer's, kind "extraLuckCard"); none: no video.
    static inline std::function<void(std::function<void()> rewarded)> ShowExtraLuckVideo;
    static constexpr const char* kDueKind = "luckyCard";

    void ShowPanel(bool isTrue);
    void OnBtnRed();
    void OnBtnBlack();
    void OnBtnHei();
    void OnBtnHong();
    void OnBtnYing();
    void OnBtnFang();
    void OnBtnCollect();
    void OnBtnExtraLucky();
    void OnBtnExtraVideo();
    void OnBtnCancel();
    // Gives the lost stake back while this round waits for its second chance; nothing otherwise.
    void OnPurchaseSucceed();
    void OnProcessing();
    void OnSpinStart();

    // A round is on the table (dealt and neither collected nor lost for good).
    bool RoundOpen() const { return round_ != 0 || waitingSecondChance_; }
    bool WaitingSecondChance() const { return waitingSecondChance_; }
    bool IsOpen() const;

    // The colour (2x) or suit (4x) a guess pays on a card: 0 when wrong.
    enum class Guess { Red, Black, Hei, Hong, Ying, Fang };
    static int Multiplier(Guess guess, LuckyCardType card);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Deal();
    void OnGuess(Guess guess);
    void SettleStake(int m);
    void TurnRow();
    void Unlock() { isCanControl = true; }
    void AfterLoss();
    void ShowStake(int64_t coins, bool roll);
    void Close();
    MachineController* MC() const;
    void JoinSharedInterface();

    int64_t round_ = 0;  // the due that holds the stake (0: none)
    bool waitingSecondChance_ = false;
    bool restoredByPurchase_ = false;  // the paid second chance put the stake back: its show follows
    bool subscribed_ = false;
    bool joined_ = false;
};
