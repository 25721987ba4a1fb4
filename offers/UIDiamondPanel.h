#pragma once
// The diamond chest, offered now and then after a spin's other rewards: for 2 diamonds the player opens it
// and wins a coin prize from DiamondChestRules, or declines it. Either way the reward ladder goes on when
// the chest closes.
//
// Opening is one step of the profile: the diamonds are taken and the prize drawn is stored as due
// together, so the prize is paid once whatever happens next (Collect pays it; a run that ends first pays it
// at its next start). Once opened, the chest can only be collected.
#include <cstdint>

#include "engine/Component.h"

class Button;
class GameObject;
class Text;

class UIDiamondPanel : public Component {
public:
    COMPONENT(UIDiamondPanel)

    static UIDiamondPanel* instance;
    // The name of the due that holds an opened chest's prize.
    static constexpr const char* kDueKind = "diamondChest";

    int64_t cost = 2;                    // diamonds to open
    int64_t maxReward = 1000000000000;   // the top prize
    int64_t reward = 0;                  // the prize of the last opening

    GameObject* objPanel = nullptr;        // the chest
    GameObject* objRewardPanel = nullptr;  // the prize panel
    Text* txtCost = nullptr;
    Text* txtMaxReward = nullptr;
    Text* txtReward = nullptr;
    Button* btnOpenBox = nullptr;
    Button* btnGoOn = nullptr;   // "No thanks"
    Button* btnCollect = nullptr;

    void ShowPanel(bool isTrue);
    void ShowRewardPanel(bool isTrue);
    void OnBtnOpenBox();
    void OnBtnCollect();
    void OnBtnGoOn();

    bool IsShown() const;
    // Opened (diamonds taken, prize due) and not yet collected.
    bool IsOpened() const { return opened_; }

    // For the autoplay driver, as the bonus games have them: one choice while the chest waits for the
    // player (offered, or its prize shown), none otherwise. The choice collects a shown prize, opens the
    // chest when the wallet has the diamonds, and declines it when it has not.
    int AutoPlayChoiceCount() const;
    void AutoPlayChoose(int k);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    // Hide everything and hand back to the reward ladder, once per offer.
    void Close();
    int64_t dueId_ = 0;
    bool opened_ = false;     // this offer has been paid for
    bool collected_ = false;  // its prize has been collected
    bool closed_ = true;      // the ladder has been handed back for this offer
};
