#pragma once
// The animation toolkit: the shared moves of panels, counters and rewards. Panels open by growing from 80 %
// with an overshoot and close by shrinking to 20 %; reward coins fly in curved paths to the coin counter;
// numbers count in steps of 0.05 s; and a few bonus games borrow ready-made moves (a piece walking a
// board, a card turning over, a key swaying). One toolkit sits on the shared user interface for the whole
// run (static instance).
//
// Positions are canvas units (the engine's world). The coin flight was tuned in world units of the
// designers' tools, where a unit is kWorldUnit canvas units: a flight lasts 5 frames per world unit of
// distance, and a spread of 1 is kWorldUnit canvas units.
//
// Tweens started here belong to the caller's component and to the object they move, and die with either.
// Every callback is called only when set.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

class GameObject;
class Image;
class Text;

class AnimTool : public Component {
public:
    COMPONENT(AnimTool)

    static AnimTool* instance;

    static constexpr float kWorldUnit = 100.0f;
    // Objects of other screens the toolkit reaches when they exist, by name: the top bar's coin counter
    // frame (where coins fly by default), the coin store panel (its parent is the shared canvas the coins
    // fly on) and the message panel (where CreateAnim puts its copies by default). When one is missing the
    // toolkit falls back to harmless defaults: coins fly to the given point, on the toolkit's own object.
    static constexpr const char* kCoinBoxName = "CoinBox";
    static constexpr const char* kStorePanelName = "UIShopPanel";
    static constexpr const char* kMessagePanelName = "TipPanel";

    // Scene data: the coin-group template (its children are the coin pictures) and the dimming mask.
    const GameObject* coinGroup = nullptr;
    Image* mask = nullptr;
    float stepTime = 0.4f;    // one board step
    float singleTime = 0.05f;  // pause between two values of a counter

    // ---- panels ----
    // Show obj at startLocalPos and move it to endLocalPos over 0.3 s with ease; then call. Plays
    // "Sound/Clip/panelShow" when isNeedPlayClip.
    void MoveOpen(GameObject* obj, Vector3 startLocalPos, Vector3 endLocalPos, Ease ease = Ease::OutBack,
                  CallBack call = nullptr, bool isNeedPlayClip = true);
    // The same in world positions, over 1 s, starting after 0.5 s.
    void MoveWorldOpen(GameObject* obj, Vector3 startWordPos, Vector3 endWordPos, Ease ease = Ease::OutBack,
                       CallBack call = nullptr, bool isNeedPlayClip = true);
    // After delayTime, move to endLocalPos over 0.3 s (back-in); then put obj back where it was when the
    // call was made and hide it.
    void MoveClose(GameObject* obj, Vector3 endLocalPos, float delayTime = 0.0f);
    // Show obj at scale 0.8 (0 when there is a delay) and after delayTime grow to 1 over 0.5 s (back-out).
    void ScaleOpen(GameObject* obj, float delayTime = 0.0f, bool isNeedPlayClip = true);
    // After delayTime shrink to 0.2 over 0.3 s (back-in); then reset the scale to 1 and hide.
    void ScaleClose(GameObject* obj, float delayTime = 0.0f);
    void ScaleCloseEndCall(GameObject* obj, float delayTime, CallBack EndCall);
    // Open or close a panel over a dimmed backdrop: a full-screen child named "mask", made once.
    void ScaleShow(GameObject* obj, bool isTrue);
    // Fade the toolkit's mask in to 0.8 (as the first child of the toolkit's object) or out to 0 and hide it.
    void ShowMask(bool isTrue, GameObject* parent = nullptr);
    // Local position 0 and hidden.
    void InitObjTransform(GameObject* obj);
    void DelaySetUnVisible(GameObject* obj, float time);
    // A copy of objAnim under parent (the message panel when none) at pos (local or world), destroyed after
    // delayDestroy seconds; none when objAnim is none.
    GameObject* CreateAnim(const GameObject* objAnim, GameObject* parent, Vector3 pos, bool isLocal, float delayDestroy);

    // ---- coins and numbers ----
    // Up to coinCount coins of the template fly from startPos (spread by randDis) to endPos (the top bar's
    // coin box when endPos is 0); call after 2 s whether or not every coin has arrived, and the coins go.
    void CoinCollect(Vector3 startPos, Vector3 endPos, int coinCount, CallBack call = nullptr, float randDis = kWorldUnit,
                     SpritePtr spr = nullptr);
    // Count a text from the number it shows to endVal in `times` steps of singleTime, written "n0"; a
    // first word before the number (as in "WIN 1,000") is kept. The last value shown is endVal exactly,
    // then call. A new count on a text whose count still runs replaces that count.
    void ChangeValue(Text* text, int64_t endVal, int times = 25, CallBack call = nullptr);
    // Run an image's fill to endValue over time × 60 fixed steps after delayTime (from startValue unless
    // that is -1), ending on endValue exactly.
    void CircleFill(Image* img, float endValue, float time, float startValue = -1.0f, float delayTime = 0.0f);

    // ---- moves of particular games ----
    void WildRotate(GameObject* trans);
    void BackgroundFading(const std::vector<Image*>& Nor, const std::vector<Image*>& Free, bool NorToFree);
    void Fading(Image* I, CallBack Call, CallBack EndCall, float extraDelay = 0.0f);
    void ReverseCrad(GameObject* Crad, CallBack Call, CallBack EndCall);
    void RewardNumFall(GameObject* RewardNum);
    // The end callback is not used.
    void RewardNumMove(GameObject* G, CallBack EndCall = nullptr);
    // Sways for ever, until the object is destroyed or its tweens are killed.
    void KeyShaking(GameObject* G);
    void KeyMove(GameObject* G, CallBack EndCall);
    void LightAnim(GameObject* Light, CallBack LightCall, CallBack EndCall);
    void OffLightAnim(GameObject* Light, CallBack EndCall);
    void GoStepNumAnim(Text* GoStep, int GoStepNum, CallBack EndCall);

    // Board walk: square k is Step[k]. Before every leg the piece faces the board's walking direction
    // (turned 180° about the vertical axis).
    void Step0To2(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall);
    void Step12To14(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall);
    void Step14To16(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall);
    void Step26To2(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndRoundCall, CallBack EndCall);
    // One leg (back-out) to square NowPos + 2 while that is below 15, else to NowPos + 4.
    void NorStep(const std::vector<GameObject*>& Step, GameObject* Cat, int NowPos, CallBack EndCall);

    void Awake() override;
    // First frame: the mask starts hidden.
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    struct Leg {
        int square;
        float duration;
        Ease ease;
        CallBack after;
    };
    void Walk(const std::vector<GameObject*>& Step, GameObject* Cat, std::vector<Leg> legs, CallBack EndCall);
    Routine CoinMove(Handle<GameObject> coin, Vector3 endPos);
    Routine CountText(Handle<Text> text, std::string prefix, double start, int64_t endVal, int times, CallBack call);
    Routine Fill(Handle<Image> img, float endValue, float time, float startValue, float delayTime);
    void PlayPanelSound();

    struct RunningCount {
        Handle<Text> text;
        int routine;
    };
    std::vector<RunningCount> counts_;
};
