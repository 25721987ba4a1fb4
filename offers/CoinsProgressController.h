#pragma once
// The piggy bank's panel, the top bar's PiggyUI. Every paid spin drops 90 % of its bet into the bank (the
// machine does that, clamped to the cap); the panel shows the balance against the cap and breaks the bank
// open through the purchase of zel_piggybank_2p9, which pays the whole balance.
//
// The purchase is granted by the bridge in one step of the profile: the balance is credited and the bank
// emptied together (the grant registered in Awake), whether or not the panel is open; the panel then shows
// the reward, closes and shakes the screen. An empty bank is not sold.
#include <cstdint>

#include "engine/Component.h"
#include "profile/PiggyBankCap.h"
#include "store/IAPManager.h"

class Button;
class GameObject;
class Image;
class Text;

class CoinsProgressController : public Component {
public:
    COMPONENT(CoinsProgressController)

    static CoinsProgressController* instance;
    // The cap: the very value the profile clamps the balance to.
    static inline int64_t& maxCoins = PiggyBankCap::maxCoins;
    // The piggy-full message has been shown since the last break (once per run at most).
    static inline bool isFullTip = false;

    GameObject* objPanel = nullptr;  // the panel the top bar opens (its PiggyUI)
    Text* SaveCoinsNow = nullptr;    // the balance
    Text* txtMaxCoins = nullptr;     // "MAX:" and the cap
    Image* imgProgress = nullptr;    // balance / cap, a filled bar
    Button* btnBreak = nullptr;      // buys zel_piggybank_2p9
    Button* btnClose = nullptr;
    GameObject* objBtnFull = nullptr;  // the top bar's full mark, handed over by the bar

    // Refresh the texts, clamp to the cap and raise the full state (its message the first time).
    void UpdateCoins();
    // Open (after the store has recomputed the cap) or close the panel through the top bar.
    void ShowPanel(bool isTrue);
    // The bridge's show after it has paid a break: the reward message, closing, the shake.
    void OnPurchaseSuccess();
    // The break button: the purchase of the bank, offered only while it holds coins.
    void OnBtnBreak();
    // The machine is idle after a spin: the bank has grown.
    void OnIdle() { UpdateCoins(); }

    // What a purchase of zel_piggybank_2p9 grants, as registered with the bridge: coins() the balance now
    // (0 for an empty bank), apply() empties the bank inside the grant's step, after() the show.
    static IAPManager::ProductGrant PiggyGrant();

    static bool IsFull();
    // The break pays something now.
    static bool IsBreakable();

    // For the autoplay driver: one choice while the piggy-full message waits (it closes it).
    int AutoPlayChoiceCount() const;
    void AutoPlayChoose(int k);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool listening_ = false;  // subscribed to the bridge's completed purchases
};
