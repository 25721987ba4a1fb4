#pragma once
// The top bar over the lobby and every machine: coin and diamond balances, the level and the experience
// bar, and the buttons of the menu, the stores, the piggy bank and the video offer. The level-up happens
// when the bar's animation passes full.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

class Button;
class GameObject;
class Image;
class Text;

class UITopController : public Component {
public:
    COMPONENT(UITopController)

    static UITopController* instance;

    Text* LevelView = nullptr;
    Image* LevelProgress = nullptr;  // filled image, 0 .. 1
    Text* TotalCoinsView = nullptr;
    Text* txtDiamond = nullptr;
    GameObject* CoinBox = nullptr;
    GameObject* PiggyUI = nullptr;
    GameObject* objBtnPiggyFull = nullptr;
    GameObject* ShopUI = nullptr;
    GameObject* LobbyUI = nullptr;
    GameObject* GameUI = nullptr;
    GameObject* UTMask = nullptr;
    Button* btnDiamond = nullptr;
    Button* btnAd = nullptr;
    AudioClipPtr BGM;
    int ct = 0;  // the running experience-bar routine

    void SetExpView(int64_t BetCoinsNow);
    void ShowMenu();
    void CloseMenu();
    void ShowShop();
    void OpenShop();
    void ShowDiamondShop(bool isTrue);
    void ShowPiggy();
    void ClosePiggy();
    void ShutDownPiggy();
    void ReturnLobby();
    void OnExit();
    void SetLevelView();
    void SetTotalCoinsView(int64_t val);
    void UpdateDiamond(int64_t val);
    void OnRewardVideoLoaded();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
