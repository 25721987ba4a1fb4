#pragma once
// The treasure map of every machine. A spin may turn up a fragment of a map (drawn from the game stream as
// the spin starts); it is shown after the spin's other rewards, as the treasure step of the dispatcher. The
// fragments are counted in the profile under "MapCount" across plays and machines; the tenth completes the
// map and opens a box game: the one box the player opens wins its multiplier times the total bet.
//
// Its life through one fragment:
//   spin start   -> AroundStart: the draw (none during free spins or while the map is on screen)
//   treasure step-> ARoundEnd: MapCount + 1, the map panel slides in and the fragment flies onto its slot
//                   (ResetMaps, about 3.4 s); the first fragment of a map waits for the tip's button instead
//                   (the machine goes on meanwhile, under the tip's mask)
//   not full     -> the map slides away and the dispatcher goes on
//   full (10)    -> the box game opens; the count stays 10 until a box is opened
//   box opened   -> the multiplier drawn; the win stored as due and MapCount 0 in one step of the profile;
//                   decoys on the other boxes after 0.5 s, the result panel after 2.5 s
//   Collect      -> the due paid, the map hidden, the dispatcher goes on
// A machine opened with a full map (a run that ended before its box was opened) opens the box game at its
// first treasure step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Image;
class MachineController;
class ParticleEffect;
class Text;

class ExtraBonus : public Component {
public:
    COMPONENT(ExtraBonus)

    static ExtraBonus* instance;

    static constexpr int32_t MAX_MAP_COUNT = 10;
    static constexpr int32_t CAN_OPEN_BOX_COUNT = 10;
    static constexpr const char* kMapCountKey = "MapCount";
    static constexpr const char* kDueKind = "treasureMap";

    // The advert layer's interstitial shown while the box game's result waits; unset: nothing is shown.
    static inline std::function<void()> ShowInterstitial;

    // The fragments towards the current map, read from the profile on every access (0 when unreadable).
    static int32_t MapCount();
    static void SetMapCount(int32_t value);

    bool isNeedShowMap = false;            // a fragment drawn for this spin and not yet shown
    GameObject* cardScrollTrans = nullptr; // where the fragment first appears (set when drawn)

    GameObject* mapPanel = nullptr;
    std::vector<Image*> listMaps;          // the fragment images, in collection order (ten)
    Image* imgMapAnim = nullptr;           // the flying fragment
    std::vector<ParticleEffect*> mapEffects;  // found under imgMapAnim at creation when none are given
    Text* txtMapRate = nullptr;            // "n/10" on the map panel
    Text* txtMapTip = nullptr;             // "n/10" on the machine screen
    Image* bgMask = nullptr;               // the map panel's dark backdrop

    GameObject* gamePanel = nullptr;       // the box game, inside the map panel
    Text* txtTotalBet = nullptr;
    Text* txtMultiplay = nullptr;
    Text* txtWin = nullptr;
    Text* txtBetCredits = nullptr;
    GameObject* btnBoxParent = nullptr;
    std::vector<Button*> btnBox;           // every button under btnBoxParent when none are given
    SpritePtr sprBox, sprBoxOpen;
    std::vector<int32_t> randBet;          // multipliers picked in this game
    Color colorGray{0.5f, 0.5f, 0.5f, 1.0f};

    GameObject* resultPanel = nullptr;
    Text* txtWinCredits = nullptr;
    ParticleEffect* psCoin = nullptr;
    int64_t winCredits = 0;

    GameObject* firstMapTipPanel = nullptr;
    Button* btnStartCollectMap = nullptr;
    Button* btnCollect = nullptr;
    GameObject* exitLevelTipPanel = nullptr;
    Text* txtExitTip = nullptr;
    std::function<void()> exitCall;

    // ---- the cycle ----
    void OnMachineInit();
    void AroundStart();
    int32_t RandomExtraBonus() const;
    // Whether the treasure step has something to show after this spin (a fragment, or a full map waiting).
    bool NeedShowMap() const;
    void ARoundEnd();

    // ---- the map ----
    void ShowMapPanel(bool isTrue);
    void ShowFirstMapTipPanel(bool isTrue);
    void OnBtnStartCollectMap();
    void ResetMaps();

    // ---- the box game ----
    void ResetGamePanel();
    void OnBtnBox(Button* btn);
    void UpdateGamePanelUI();
    void OpenResultPanel();
    void OnBtnCollect();
    void txtWinAnmComplete();
    void DelayPlayCoinSound();

    // ---- leaving a machine ----
    void ShowExitLevelTipPanel(bool isTrue, std::function<void()> call = nullptr);
    void OnBtnExit();
    void OnBtnCancel();

    bool IsMapShown() const;
    bool IsBoxGameOpen() const;
    bool IsResultShown() const;
    // What a player could do now, for the autoplay driver: 1 for the tip's start button while it waits, the
    // boxes still pickable while the box game waits for its pick, 1 for Collect once the result is shown;
    // 0 otherwise. Choosing k (0 <= k < count) taps it as a player would.
    int AutoPlayChoiceCount() const;
    void AutoPlayChoose(int k);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    MachineController* MC() const;
    void Subscribe(MachineController* mc);
    void HandBack();
    void SetRateTexts(int32_t count);
    std::vector<Button*> PickableBoxes() const;
    // Pays the stored win of the box game once; false when nothing was due.
    bool PayStoredWin();

    bool subscribed_ = false;
    bool forcedFragment_ = false;  // the developer asked for a fragment on this spin
    bool tipWaiting_ = false;    // the first-time tip waits for its button
    bool handBackAfterMap_ = false;  // the dispatcher waits for the fragment's show
    bool boxGameOpen_ = false;
    bool picked_ = false;        // the box of this game is opened
    bool collected_ = false;
    int64_t dueId_ = 0;          // the stored win of this box game, until paid
    int64_t totalBet_ = 0;       // the total bet the box game opened at
    Vector3 parkedAt_{};
};
