#pragma once
// The game's general-purpose pop-ups on the shared user interface: a plain message, a small message next to
// an object, a win announcement with a counting amount, a reward notice, a confirm-and-continue message, a
// sliding banner, accolades, the piggy-bank notices, the daily free-spin offer, the leave-the-spin-meter
// warning and the watch-a-video offer. An empty text from a caller shows the panel's own default.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Button;
class GameObject;
class Image;
class RewardData;
class Text;

class TipPanel : public Component, public DailyFreeSpinOffer {
public:
    COMPONENT(TipPanel)

    static TipPanel* instance;

    GameObject* objMask = nullptr;
    GameObject* tipPanel = nullptr;
    Text* txtNormalTip = nullptr;
    GameObject* miniTipPanel = nullptr;
    Text* txtMiniTip = nullptr;
    GameObject* winPanel = nullptr;
    Text* txtWinTip = nullptr;
    Text* txtWinCoins = nullptr;
    Button* btnWinCollect = nullptr;
    GameObject* rewardPanel = nullptr;
    Text* txtRewardTip = nullptr;
    Image* imgReward = nullptr;
    GameObject* funTipPanel = nullptr;
    Text* txtFunTip = nullptr;
    Button* btnFunOK = nullptr;
    CallBack tempFun;
    GameObject* tipParentRect = nullptr;
    Text* txtTip = nullptr;
    bool isCanShowTip = true;
    GameObject* accessParent = nullptr;
    std::vector<GameObject*> accessTrans;
    GameObject* randAccess = nullptr;
    GameObject* objPiggyFullTipPanel = nullptr;
    GameObject* objPiggyRewardPanel = nullptr;
    Text* txtPiggyReward = nullptr;
    GameObject* objPiggyPurchaseTip = nullptr;
    GameObject* objDailyFreespinPanel = nullptr;
    Text* txtDailyFreespinCount = nullptr;
    Text* txtDailyFreespinBet = nullptr;
    Button* btnDailyFreespin = nullptr;
    GameObject* objExitSliderTipPanel = nullptr;
    Text* txtSliderRate = nullptr;
    Text* txtExitLine = nullptr;  // what leaving loses, or a plain question when it loses nothing
    GameObject* adPanel = nullptr;
    Text* txtADReward = nullptr;

    // Buttons found by name inside the panels at the first frame: "btnClose" closes its panel, "btnExit"
    // in the leave warning leaves the machine; the first button of the advert panel asks for a video.
    static constexpr const char* kCloseButtonName = "btnClose";
    static constexpr const char* kExitButtonName = "btnExit";
    // The leave-the-machine question: with spins on the meter, and with none.
    static constexpr const char* kExitLoses = "Your spin meter will be lost:";
    static constexpr const char* kExitAsks = "Back to the lobby?";
    // The advert layer's rewarded video for coins and its reward, once it exists.
    static inline std::function<void(int64_t coins)> ShowRewardVideo;
    static inline std::function<int64_t()> GetRewardCoins;

    static constexpr const char* oriTip = "TIP PANEL";
    static constexpr const char* oriMiniTip = "MINI TIP";
    static constexpr const char* oriWinTip = "YOU WIN";

    void ShowPanel(GameObject* panel, bool isTrue);
    void OpenPanel(GameObject* panel);
    void ClosePanel(GameObject* panel);
    void ShowTipPanelWithString(const std::string& tip);
    void ShowMiniTipPanelWithString(const std::string& tip, const GameObject* transTarPos = nullptr);
    void ShowWinPanelWithString(bool isTrue, int64_t winCoins, const std::string& tip);
    void ShowRewardTipPanelWithString(const RewardData& rewardData, const std::string& tip);
    void ShowFunTipPanelWithString(const std::string& tip, CallBack fun);
    void OnBtnFunOK();
    void ShowBannerTip(const std::string& tip, float showTime);
    void ShowAccess(float delayTime, int accessIndex);
    void ShowPiggyFullTipPanel(bool isTrue);
    void ShowPiggyRewardPanel(bool isTrue);
    void UpdatePiggyReward(int64_t reward);
    void ShowDailyFreespinPanel(bool isTrue) override;
    void OnBtnStartDailyFreespin();
    void ShowExitSliderTipPanel(bool isTrue);
    void OnBtnExit();
    void ShowAdPanel(bool isTrue);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    // A panel opened with the toolkit's scale-in (the pop sound when asked) or closed with its scale-out; shown
    // or hidden at once where there is no toolkit.
    static void ScaleOpen(GameObject* panel, bool sound);
    static void ScaleClose(GameObject* panel);

private:
    // ScaleOpen or ScaleClose by a flag.
    static void ScaleShow(GameObject* panel, bool isTrue);
    void BindClose(GameObject* panel, std::function<void()> close);
    Routine DelayShowAccess(GameObject* access, float delayTime);
    int accessRoutine_ = 0;
};
