#pragma once
// A lobby page's manager: the welcome gift (50,000 coins, once per installation), the daily-bonus button's
// two looks, the contact link and two developer hooks for adverts.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

class Button;
class GameObject;
class Text;

class LobbyManager : public Component {
public:
    COMPONENT(LobbyManager)

    static LobbyManager* instance;

    int32_t firstCoin = 50000;
    GameObject* objFirstCoinPanel = nullptr;
    Text* txtFirstCoin = nullptr;
    Button* btnGetFirstCoin = nullptr;
    GameObject* dailyBonusImg = nullptr;
    GameObject* dailyBonusAnim = nullptr;
    Button* btnContactUs = nullptr;

    static constexpr const char* kFirstCoinKey = "isGetFirstCoin";
    // Where "contact us" writes to (a setting).
    static inline std::string contactAddress = "support@reelwright.example";
    // The daily bonus answers whether a bonus can be collected now; until it exists, none can.
    static inline std::function<bool()> IsCanGetBonus;
    // The advertising layer's calls, once it exists (developer buttons).
    static inline std::function<void()> ShowInterstitial;
    static inline std::function<void()> ShowRewardVideoForCoins;

    bool IsGetFirstCoin() const;
    void SetIsGetFirstCoin(bool taken);

    void ShowFirstCoinPanel(bool isTrue);
    void OnBtnGetFirstCoin();
    void UpdateDailyBonusBtn();
    void OnBtnContactUs();
    void testGoogleInter();
    void testGoogleVideo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
