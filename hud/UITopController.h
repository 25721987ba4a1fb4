#pragma once
// The top bar over the lobby and every machine: coin and diamond balances, the level and the experience
// bar, and the buttons of the menu, the stores, the piggy bank and the video offer. The level-up happens
// when the bar's animation passes full.
//
// Buttons of panels that other parts of the game bring (the stores, the piggy bank, the video offer) are
// on the bar from the start and do nothing while their panel is not there.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

class Button;
class GameObject;
class Image;
class Text;

class UITopController : public Component, public MachineTopBar {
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
    int ct = 0;  // the running experience-bar routine (0: none)

    // The bar's other buttons (scene data): the menu, the coin store, the piggy bank, and the menu panel's
    // way back to the lobby and its close button.
    Button* btnMenu = nullptr;
    Button* btnShop = nullptr;
    Button* btnPiggy = nullptr;
    Button* btnLobby = nullptr;
    Button* btnCloseMenu = nullptr;

    // The advert layer, once it exists: whether a rewarded video is ready. None: no video, no button.
    static inline std::function<bool()> HasRewardVideo;
    // Releasing the machine's content package on the way back to the lobby (the content manager's).
    static inline std::function<void()> UnloadContent;
    // Leaving the program (the front end's), none where the program cannot be left from inside.
    static inline std::function<void()> QuitApplication;

    void SetExpView(int64_t BetCoinsNow);
    void ShowMenu();
    void CloseMenu();
    void ShowShop() override;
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

    // The experience fraction of the profile now: PlayerExp / ExpToLevelUp in single precision.
    static float ExpFraction();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    Routine ExpBarRun(float target);
    void PlayEffect(const char* path) const;
};
