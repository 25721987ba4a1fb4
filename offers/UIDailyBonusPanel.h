#pragma once
// The lobby's daily bonus: once per calendar day the player collects coins; collections on consecutive days
// climb seven rungs (the seventh repeats while the streak holds) and a missed day starts again at the first.
// The amounts are shares of what one dollar buys in the coin store at the level the lobby opened at.
//
// What a collection decides (the coins, the day collected and the next rung) is stored as one step of the
// profile before anything is shown, so a double tap, a close or a crash during the coin flight neither loses
// nor doubles it. Days are calendar dates (RewardTime), so a daylight-saving change moves nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "offers/RewardTime.h"

class Button;
class GameObject;
class Image;
class Text;

class UIDailyBonusPanel : public Component {
public:
    COMPONENT(UIDailyBonusPanel)

    static UIDailyBonusPanel* instance;

    static constexpr int kRungs = 7;
    static constexpr const char* kLastBonusDayKey = "lastBonusDay";
    static constexpr const char* kCurBonusLevelKey = "curBonusLevel";
    static constexpr const DateTime& BaseTime = RewardTime::BaseTime;
    // Each rung's share of the coins one dollar buys.
    static constexpr std::array<float, kRungs> kShares{0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.1f};

    // The amounts of rungs 0 ... 6, replaced by the level's amounts when the panel is created.
    std::vector<int64_t> listDailyBonus{200000, 250000, 400000, 500000, 700000, 800000, 1000000};
    int32_t curBonusLevel = 0;  // the rung collected next
    int32_t NowDay = 0;         // the day the panel shows
    bool AfterStart = false;

    // Scene data. The panel itself is a child of this object, which stays shown so that the lobby's button
    // lights up at midnight while the panel is closed.
    GameObject* objPanel = nullptr;
    GameObject* txtParent = nullptr;   // the seven amount texts, in rung order
    GameObject* hookParent = nullptr;  // the seven ticks over collected days, in rung order
    GameObject* glowParent = nullptr;  // the seven glows behind the day cards, in rung order
    std::vector<Image*> imgHook;       // collected at the first frame
    Text* txtDailyBonus = nullptr;     // the amount collectable now
    Text* txtStatus = nullptr;         // the caption over it, or when the next bonus comes
    GameObject* objTodayCoin = nullptr;  // the coin beside the amount
    Text* txtTomorrow = nullptr;       // once today's is taken: what tomorrow brings
    Button* btnCollect = nullptr;
    Button* btnClose = nullptr;
    // Runs after a collection and when a new day begins: the lobby refreshes its daily-bonus button.
    std::function<void()> onBonusChanged;

    // The rungs' amounts for a store that gives `oneDollarCoins` for a dollar: the share in single
    // precision, truncated, down to a multiple of ten.
    static std::array<int64_t, kRungs> AmountsFor(int64_t oneDollarCoins);
    // The coins of the flight that shows a rung's collection.
    static int CoinCount(int32_t rung) { return rung / 2 + 6; }

    // Whether today's bonus is still to collect (the lobby lights its button with it).
    static bool IsCanGetBonus();
    // The day of the last collection as the bonus counts it on day `today`: two days back when none is
    // stored; today when the stored value cannot be read or lies after today (the clock was set back).
    // With redate, such a value is stored again as today, so the bonus is ready at the next midnight.
    static int32_t LastBonusDay(int32_t today, bool redate);

    void StartDailyBonus();
    void ShowDailyBonusPanel(bool isTrue);
    void ClosePanel() { ShowDailyBonusPanel(false); }
    void OnBtnCollect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    // Ticks, glow and captions for the rung to collect next; `collectedToday` when today's bonus is taken.
    void ShowRungs(bool collectedToday);
    void ShowCountdown();
    void CheckNewDay();
    bool collecting_ = false;  // a collection's step is running
};
