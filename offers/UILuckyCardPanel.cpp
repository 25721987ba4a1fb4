#include "offers/UILuckyCardPanel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "bonus/SpecialRewardController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "hud/OpenPanels.h"
#include "hud/SpinButtonScript.h"
#include "hud/UIBottomController.h"
#include "hud/UITopController.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"
#include "store/IAPManager.h"
#include "store/UIDiamondShop.h"

UILuckyCardPanel* UILuckyCardPanel::instance = nullptr;

namespace {
constexpr float kUnlockSeconds = 1.0f;
constexpr float kLossSeconds = 1.5f;
constexpr int kRollSteps = 15;

int64_t Times(int64_t coins, int m) {
    if (m != 0 && coins > std::numeric_limits<int64_t>::max() / m) return std::numeric_limits<int64_t>::max();
    return coins * m;
}

MoneyContext Context(const MachineController* mc) { return {mc ? mc->activeScene : std::string(), 0}; }
}  // namespace

MachineController* UILuckyCardPanel::MC() const { return MachineController::curMachine; }

void UILuckyCardPanel::Awake() {
    instance = this;
    luckyCards = gameObject->GetComponentsInChildren<LuckyCard>(true);
    // The second chance sold for money: it grants the lost stake back onto the table, and only while this
    // round waits for it (outside a pending round it is not sold).
    IAPManager::SetProductGrant(ProductId::zel_luckycard_1p9,
                                {[] { return instance && instance->waitingSecondChance_ ? instance->lastCoin : 0; },
                                 [] {
                                     // The bridge has credited the stake; it goes straight back on the table,
                                     // if the round still waits for it. A payment that completes after the
                                     // player gave the round up, or took the chance with diamonds meanwhile,
                                     // leaves the stake it bought in the wallet: it never opens a round again.
                                     if (!instance || !instance->waitingSecondChance_) {
                                         Debug::Log(
                                             "UILuckyCardPanel: the second chance was paid after its round "
                                             "had moved on; its stake stays in the wallet");
                                         return;
                                     }
                                     DataManager* data = DataManager::Instance();
                                     data->Debit(instance->lastCoin, CoinFlow::Gamble, Context(instance->MC()));
                                     instance->round_ = data->AddDue(kDueKind, instance->lastCoin, CoinFlow::Gamble,
                                                                     Context(instance->MC()));
                                     instance->waitingSecondChance_ = false;
                                     instance->restoredByPurchase_ = true;
                                 },
                                 [] {
                                     if (instance && std::exchange(instance->restoredByPurchase_, false))
                                         instance->OnPurchaseSucceed();
                                 }});
    StateReport::Add("luckyCard", this, [this] {
        return nlohmann::json{{"open", IsOpen()},        {"entry", BtnLuckyCard && BtnLuckyCard->activeSelf()},
                              {"stake", curCoin},        {"lastStake", lastCoin},
                              {"round", round_},         {"secondChance", waitingSecondChance_},
                              {"canGuess", isCanControl}};
    });
}

void UILuckyCardPanel::OnDestroy() {
    // Leaving the machine mid-round settles the round as it stands: the stake on the table is paid.
    if (round_ != 0)
        if (DataManager* data = DataManager::Instance()) data->PayDue(round_);
    round_ = 0;
    if (instance == this) {
        instance = nullptr;
        IAPManager::ClearProductGrant(ProductId::zel_luckycard_1p9);
    }
}

void UILuckyCardPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, luckyCards, curLuckyCard, TxtCurWin, txtNeedDiamond, BtnLuckyCard, extraLuckyPanel, txtCurLuckyCoin,
               cardRow);
}

void UILuckyCardPanel::Start() {
    if (DicType.empty())
        for (size_t i = 0; i < listSprCradType.size() && i < size_t(kLuckyCardTypes); ++i)
            DicType[LuckyCardType(i)] = listSprCradType[i];
    if (MachineController* mc = MC(); mc && !subscribed_) {
        mc->AddDele_Processing([this] { OnProcessing(); }, this);
        mc->AddDele_OnSpinStart([this] { OnSpinStart(); }, this);
        subscribed_ = true;
    }
    if (extraLuckyPanel) {
        extraLuckyPanel->localPosition = Vector3::zero();
        extraLuckyPanel->SetActive(false);
    }
    if (BtnLuckyCard) BtnLuckyCard->SetActive(false);
    if (txtNeedDiamond) txtNeedDiamond->text = std::to_string(extraNeedDiamond);
    gameObject->SetActive(false);
}

bool UILuckyCardPanel::IsOpen() const { return gameObject->activeSelf(); }

void UILuckyCardPanel::OnSpinStart() {
    if (luckyCardPos.empty())
        for (size_t i = 0; i <= luckyCards.size(); ++i)
            luckyCardPos.push_back(Vector3((static_cast<float>(i) - 3.0f) * static_cast<float>(cardOffset), 0, 0));
    if (BtnLuckyCard && BtnLuckyCard->activeSelf()) BtnLuckyCard->SetActive(false);
}

void UILuckyCardPanel::JoinSharedInterface() {
    // The bars and the message panels are a root of their own, drawn over the scene: the entry and the gamble
    // join it, after the bars and before the message panels, so the bars never cover them.
    if (joined_ || !UITopController::instance) return;
    GameObject* ui = UITopController::instance->gameObject;
    while (ui->parent()) ui = ui->parent();
    if (ui == gameObject->parent()) return;
    const GameObject* tips = ui->FindChild("TipPanel");
    int at = tips ? tips->GetSiblingIndex() : static_cast<int>(ui->children().size());
    if (BtnLuckyCard) {
        BtnLuckyCard->SetParent(ui, false);
        BtnLuckyCard->SetSiblingIndex(at++);
    }
    gameObject->SetParent(ui, false);
    gameObject->SetSiblingIndex(at);
    joined_ = true;
}

void UILuckyCardPanel::OnProcessing() {
    JoinSharedInterface();
    MachineController* mc = MC();
    if (mc && mc->WinCoinsNow > 0 && mc->FreeSpinTime <= 0 && BtnLuckyCard) BtnLuckyCard->SetActive(true);
}

void UILuckyCardPanel::ShowPanel(bool isTrue) {
    if (!isTrue) {
        if (AnimTool::instance) {
            AnimTool::instance->ScaleClose(gameObject);
        } else {
            gameObject->SetActive(false);
        }
        return;
    }
    JoinSharedInterface();
    // One round at a time: the entry is hidden while a round is on the table.
    if (RoundOpen() || IsOpen()) return;
    MachineController* mc = MC();
    if (!mc || mc->WinCoinsNow <= 0) return;
    // Never over a bonus game or another panel (the menu, a level-up): the gamble waits until they are done,
    // so a spin's win cannot be staked in the middle of the game it started.
    if (SpecialRewardController::CurrentGame() || OpenPanels::Any()) {
        Debug::Log("UILuckyCardPanel: the gamble waits: a bonus game or a panel is in front");
        return;
    }
    if (SpinButtonScript::instance) SpinButtonScript::instance->SetAutoSpin(false);
    // The panel brings its own dim backdrop: the toolkit's mask would be drawn over it.
    if (AnimTool::instance) {
        AnimTool::instance->MoveOpen(gameObject, Vector3(3000, 0, 0), Vector3::zero());
    } else {
        gameObject->SetActive(true);
    }
    if (BtnLuckyCard) BtnLuckyCard->SetActive(false);
    if (luckyCardPos.empty()) OnSpinStart();
    Deal();
    if (extraLuckyPanel) extraLuckyPanel->SetActive(false);
}

void UILuckyCardPanel::Deal() {
    isCanControl = true;
    isPurchase = false;
    waitingSecondChance_ = false;
    restoredByPurchase_ = false;
    MachineController* mc = MC();
    DataManager* data = DataManager::Instance();
    const int64_t win = mc->WinCoinsNow;
    // The win, already paid into the wallet, goes back on the table as the round's stake.
    const bool dealt = data && data->Atomically([&] {
        if (!data->Debit(win, CoinFlow::Gamble, Context(mc))) return;
        round_ = data->AddDue(kDueKind, win, CoinFlow::Gamble, Context(mc));
    });
    if (!dealt || round_ == 0) {
        Debug::LogError("UILuckyCardPanel: the win " + std::to_string(win) + " could not be put on the table");
        round_ = 0;
        Close();
        return;
    }
    curCoin = win;
    if (TxtCurWin) TxtCurWin->text = MyExtension::ToStringN0(win);
    // The row shows cards already played; they decide nothing, so their faces come from the looks stream.
    for (size_t i = 0; i < luckyCards.size(); ++i) {
        LuckyCard* card = luckyCards[i];
        card->cardType = LuckyCardType(Random::PresentationRange(0, kLuckyCardTypes));
        if (card->imgType && DicType.count(card->cardType)) card->imgType->SetSprite(DicType[card->cardType]);
        card->SetFaceUp(true);
        DOTween::Kill(card->gameObject);
        card->gameObject->localEulerAngles = Vector3::zero();
        if (i < luckyCardPos.size()) card->gameObject->localPosition = luckyCardPos[i];
    }
    curLuckyCard = luckyCards.size() > 1 ? luckyCards[1] : (luckyCards.empty() ? nullptr : luckyCards[0]);
    if (curLuckyCard) curLuckyCard->SetFaceUp(false);
}

int UILuckyCardPanel::Multiplier(Guess guess, LuckyCardType card) {
    switch (guess) {
        case Guess::Red: return IsRed(card) ? 2 : 0;
        case Guess::Black: return IsRed(card) ? 0 : 2;
        case Guess::Hei: return card == LuckyCardType::hei ? 4 : 0;
        case Guess::Hong: return card == LuckyCardType::hong ? 4 : 0;
        case Guess::Ying: return card == LuckyCardType::ying ? 4 : 0;
        case Guess::Fang: return card == LuckyCardType::fang ? 4 : 0;
    }
    return 0;
}

void UILuckyCardPanel::OnBtnRed() { OnGuess(Guess::Red); }
void UILuckyCardPanel::OnBtnBlack() { OnGuess(Guess::Black); }
void UILuckyCardPanel::OnBtnHei() { OnGuess(Guess::Hei); }
void UILuckyCardPanel::OnBtnHong() { OnGuess(Guess::Hong); }
void UILuckyCardPanel::OnBtnYing() { OnGuess(Guess::Ying); }
void UILuckyCardPanel::OnBtnFang() { OnGuess(Guess::Fang); }

void UILuckyCardPanel::OnGuess(Guess guess) {
    if (!isCanControl || round_ == 0 || !curLuckyCard) return;
    isCanControl = false;
    Invoke("Unlock", kUnlockSeconds, [this] { Unlock(); });
    // The card to guess is decided now, from the game's stream: nothing on the screen told it.
    curLuckyCard->cardType = LuckyCardType(Random::Range(0, kLuckyCardTypes));
    if (curLuckyCard->imgType && DicType.count(curLuckyCard->cardType))
        curLuckyCard->imgType->SetSprite(DicType[curLuckyCard->cardType]);
    SettleStake(Multiplier(guess, curLuckyCard->cardType));
    TurnRow();
}

void UILuckyCardPanel::SettleStake(int m) {
    DataManager* data = DataManager::Instance();
    const MoneyContext where = Context(MC());
    const int64_t stake = Times(curCoin, m);
    // The round's due becomes the new stake in one step, or goes when the stake is lost.
    data->Atomically([&] {
        data->DropDue(round_);
        round_ = stake > 0 ? data->AddDue(kDueKind, stake, CoinFlow::Gamble, where) : 0;
    });
    AudioManager* audio = AudioManager::Instance();
    if (m != 0) {
        audio->PlayEffectFromRes("Sound/Clip/幸运牌猜对");
    } else {
        audio->PlayEffectFromRes("Sound/Clip/幸运牌猜错");
        lastCoin = curCoin;
        CancelInvoke("Unlock");
        Invoke("AfterLoss", kLossSeconds, [this] { AfterLoss(); });
    }
    curCoin = stake;
    ShowStake(curCoin, true);
}

void UILuckyCardPanel::AfterLoss() {
    MachineController* mc = MC();
    if (isPurchase || !mc || mc->WinCoinsNow < minLuckyNeedCoin) {
        Close();
        return;
    }
    if (txtCurLuckyCoin) txtCurLuckyCoin->text = MyExtension::ToStringN0(lastCoin);
    if (extraLuckyPanel) extraLuckyPanel->SetActive(true);
    isPurchase = true;
    waitingSecondChance_ = true;
}

void UILuckyCardPanel::ShowStake(int64_t coins, bool roll) {
    if (TxtCurWin) {
        if (roll && AnimTool::instance) {
            Handle<Text> text(TxtCurWin);
            Invoke("RollStake", 0.3f, [text, coins] {
                if (Text* t = text.Get(); t && AnimTool::instance)
                    AnimTool::instance->ChangeValue(t, coins, kRollSteps);
            });
        } else {
            TxtCurWin->text = MyExtension::ToStringN0(coins);
        }
    }
    if (UIBottomController* bottom = UIBottomController::instance; bottom && bottom->WinCoinsText)
        bottom->WinCoinsText->text = MyExtension::ToStringN0(coins);
}

void UILuckyCardPanel::TurnRow() {
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/btnLucky");
    LuckyCard* shown = curLuckyCard;
    GameObject* card = shown->gameObject;
    Handle<LuckyCard> reveal(shown);
    DORotate(card, Vector3(0, 90, 0), 0.2f)->OnComplete([reveal] {
        LuckyCard* c = reveal.Get();
        if (!c) return;
        c->SetFaceUp(true);
        c->gameObject->localScale = Vector3(1.2f, 1.2f, 1.2f);
        DOScale(c->gameObject, 1.0f, 0.3f);
        DORotate(c->gameObject, Vector3::zero(), 0.2f)->SetDelay(0.1f);
    });
    const auto at = std::find(luckyCards.begin(), luckyCards.end(), shown);
    const size_t index = at == luckyCards.end() ? 0 : size_t(at - luckyCards.begin());
    LuckyCard* next = luckyCards[(index + luckyCards.size() - 1) % luckyCards.size()];
    Invoke("NextCard", 0.01f, [this, next] {
        curLuckyCard = next;
        next->SetFaceUp(false);
    });
    for (LuckyCard* c : luckyCards) {
        Handle<LuckyCard> h(c);
        DOLocalMoveX(c->gameObject, c->gameObject->localPosition.x + static_cast<float>(cardOffset), 0.5f)
            ->OnComplete([this, h] {
                LuckyCard* moved = h.Get();
                if (!moved || luckyCardPos.empty()) return;
                if (std::abs(moved->gameObject->localPosition.x - luckyCardPos.back().x) < 10.0f)
                    moved->gameObject->localPosition = luckyCardPos.front();
            });
    }
}

void UILuckyCardPanel::OnBtnCollect() {
    if (curCoin > 0 && round_ != 0) {
        DataManager::Instance()->PayDue(round_);
        round_ = 0;
        curCoin = 0;
    }
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/btnCollect");
    Close();
}

void UILuckyCardPanel::OnBtnExtraLucky() {
    if (!waitingSecondChance_) return;
    DataManager* data = DataManager::Instance();
    bool spent = false;
    data->Atomically([&] {
        spent = UIDiamondShop::UseDiamond(extraNeedDiamond);
        if (spent) round_ = data->AddDue(kDueKind, lastCoin, CoinFlow::Gamble, Context(MC()));
    });
    if (!spent) return;
    waitingSecondChance_ = false;
    OnPurchaseSucceed();
}

void UILuckyCardPanel::OnBtnExtraVideo() {
    if (!waitingSecondChance_ || !ShowExtraLuckVideo) return;
    Handle<UILuckyCardPanel> self(this);
    ShowExtraLuckVideo([self] {
        UILuckyCardPanel* panel = self.Get();
        // A video that ends after its round was closed gives nothing.
        if (!panel || !panel->waitingSecondChance_) {
            Debug::Log("UILuckyCardPanel: a second chance came after its round had closed; nothing given");
            return;
        }
        DataManager* data = DataManager::Instance();
        panel->round_ = data->AddDue(kDueKind, panel->lastCoin, CoinFlow::Gamble, Context(panel->MC()));
        panel->waitingSecondChance_ = false;
        panel->OnPurchaseSucceed();
    });
}

void UILuckyCardPanel::OnPurchaseSucceed() {
    // The stake is back on the table only once its due exists (diamonds, the video or the purchase made it).
    if (round_ == 0 || waitingSecondChance_) {
        Debug::Log("UILuckyCardPanel: no round waits for a second chance");
        return;
    }
    isCanControl = true;
    if (extraLuckyPanel) extraLuckyPanel->SetActive(false);
    curCoin = lastCoin;
    ShowStake(curCoin, true);
}

void UILuckyCardPanel::OnBtnCancel() {
    waitingSecondChance_ = false;
    if (extraLuckyPanel) extraLuckyPanel->SetActive(false);
    Close();
}

void UILuckyCardPanel::Close() {
    CancelInvoke("Unlock");
    CancelInvoke("AfterLoss");
    waitingSecondChance_ = false;
    if (extraLuckyPanel) extraLuckyPanel->SetActive(false);
    ShowPanel(false);
}
