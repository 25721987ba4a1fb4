#include "offers/UIDailyBonusPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "hud/UITopController.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"
#include "store/UIShopPanel.h"

UIDailyBonusPanel* UIDailyBonusPanel::instance = nullptr;

namespace {
constexpr const char* kCheckDay = "CheckNewDay";
constexpr int32_t kTopRung = UIDailyBonusPanel::kRungs - 1;

void PlayEffect(const std::string& path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(path);
}
}  // namespace

void UIDailyBonusPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, objPanel, txtParent, hookParent, glowParent, imgHook, txtDailyBonus, txtStatus, objTodayCoin, txtTomorrow,
               btnCollect, btnClose);
}

std::array<int64_t, UIDailyBonusPanel::kRungs> UIDailyBonusPanel::AmountsFor(int64_t oneDollarCoins) {
    const float coins = static_cast<float>(oneDollarCoins);
    std::array<int64_t, kRungs> amounts{};
    for (int k = 0; k < kRungs; ++k) {
        const float share = coins * kShares[static_cast<size_t>(k)];
        amounts[static_cast<size_t>(k)] = static_cast<int64_t>(share) / 10 * 10;
    }
    return amounts;
}

int32_t UIDailyBonusPanel::LastBonusDay(int32_t today, bool redate) {
    using Kind = KeyValueStore::ValueKind;
    const Kind kind = PlayerPrefs::Store().KindOf(kLastBonusDayKey);
    // Never collected: two days back, so the streak starts at the first rung and today's bonus is ready.
    if (kind == Kind::Missing) return today - 2;
    // A value that cannot be read is taken as today, not as "never collected": a damaged value must not be
    // a way to collect twice in a day, and today costs the player at most the wait until midnight.
    int64_t last = RewardTime::ReadInt(kLastBonusDayKey, today, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
    bool rewrite = kind != Kind::Int || PlayerPrefs::GetInt(kLastBonusDayKey, today) != last;
    if (last > today) {
        // The device's clock was set back: the collection is dated today, keeping the streak, so the bonus is
        // ready at the clock's next midnight rather than at the date it was collected on plus one.
        if (redate)
            Debug::LogWarning(fmt::format("UIDailyBonusPanel: \"{}\" is day {}, after today ({}): re-dated to today",
                                          kLastBonusDayKey, last, today));
        last = today;
        rewrite = true;
    }
    if (redate && rewrite) PlayerPrefs::SetInt(kLastBonusDayKey, last);
    return static_cast<int32_t>(last);
}

bool UIDailyBonusPanel::IsCanGetBonus() {
    const int32_t today = RewardTime::DayNumber();
    return today - LastBonusDay(today, false) > 0;
}

void UIDailyBonusPanel::Awake() {
    instance = this;
    NowDay = RewardTime::DayNumber();
    // The amounts follow the level the lobby opened at; a level-up in the lobby shows on the next visit.
    const std::array<int64_t, kRungs> amounts = AmountsFor(UIShopPanel::GetOneDollarCoins());
    listDailyBonus.assign(amounts.begin(), amounts.end());
    if (btnCollect) btnCollect->onClick.Add([this] { OnBtnCollect(); }, this);
    if (btnClose) btnClose->onClick.Add([this] { ClosePanel(); }, this);
    StateReport::Add("dailyBonus", this, [this] {
        const int32_t today = RewardTime::DayNumber();
        return nlohmann::json{{"rung", curBonusLevel},
                              {"ready", IsCanGetBonus()},
                              {"amounts", listDailyBonus},
                              {"today", today},
                              {"lastDay", LastBonusDay(today, false)},
                              {"shown", objPanel && objPanel->activeSelf()},
                              {"collectShown", btnCollect && btnCollect->gameObject->activeSelf()},
                              {"gameTime", Time::timeAsDouble}};
    });
}

void UIDailyBonusPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIDailyBonusPanel::Start() {
    AfterStart = true;
    if (objPanel) {
        objPanel->localPosition = {0, 0, 0};
        objPanel->SetActive(false);
    }
    imgHook.clear();
    if (hookParent)
        for (int k = 0; k < hookParent->childCount(); ++k)
            if (Image* hook = hookParent->GetChild(k)->GetComponent<Image>()) imgHook.push_back(hook);
    StartDailyBonus();
    // Checked while the panel is closed too, so the lobby's button lights up at midnight as well.
    InvokeRepeating(kCheckDay, 1.0f, 1.0f, [this] { CheckNewDay(); });
}

void UIDailyBonusPanel::CheckNewDay() {
    // Any change of the date counts, forward or (the clock set back) backward.
    if (RewardTime::DayNumber() != NowDay) {
        StartDailyBonus();
        if (onBonusChanged) onBonusChanged();
    }
    ShowCountdown();
}

void UIDailyBonusPanel::StartDailyBonus() {
    const int32_t today = RewardTime::DayNumber();
    // The day shown moves with the refresh, so the check above refreshes once per new day.
    NowDay = today;
    const int32_t last = LastBonusDay(today, true);
    curBonusLevel = static_cast<int32_t>(RewardTime::ReadInt(kCurBonusLevelKey, 0, 0, kTopRung));
    if (today - last > 1) {
        curBonusLevel = 0;
        PlayerPrefs::SetInt(kCurBonusLevelKey, 0);
    }
    if (txtParent)
        for (int k = 0; k < std::min(txtParent->childCount(), kRungs); ++k)
            if (Text* amount = txtParent->GetChild(k)->GetComponent<Text>())
                amount->text = MyExtension::ToStringN0(listDailyBonus[static_cast<size_t>(k)]);
    if (txtDailyBonus) txtDailyBonus->text.clear();
    const bool collectedToday = today - last <= 0;
    if (btnCollect) {
        btnCollect->gameObject->SetActive(!collectedToday);
        btnCollect->interactable = !collectedToday;
    }
    if (!collectedToday && txtDailyBonus)
        txtDailyBonus->text = MyExtension::ToStringN0(listDailyBonus[static_cast<size_t>(curBonusLevel)]);
    ShowRungs(collectedToday);
}

void UIDailyBonusPanel::ShowRungs(bool collectedToday) {
    // Ticks over the days behind the rung to collect next.
    for (size_t k = 0; k < imgHook.size(); ++k)
        imgHook[k]->gameObject->SetActive(static_cast<int32_t>(k) < curBonusLevel);
    // The glow marks the card to collect next: today's, or tomorrow's once today's is taken.
    if (glowParent)
        for (int k = 0; k < glowParent->childCount(); ++k) glowParent->GetChild(k)->SetActive(k == curBonusLevel);
    if (objTodayCoin) objTodayCoin->SetActive(!collectedToday);
    if (txtStatus) txtStatus->text = collectedToday ? "" : "TODAY'S BONUS";
    if (txtTomorrow)
        txtTomorrow->text = collectedToday ? fmt::format("TOMORROW: DAY {} BRINGS {} COINS", curBonusLevel + 1,
                                                         MyExtension::ToStringN0(listDailyBonus[static_cast<size_t>(curBonusLevel)]))
                                           : "";
    if (collectedToday) ShowCountdown();
}

void UIDailyBonusPanel::ShowCountdown() {
    if (!txtStatus || !btnCollect || btnCollect->gameObject->activeSelf()) return;
    const DateTime now = DateTime::Now();
    const int left = 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
    txtStatus->text = fmt::format("COLLECTED! NEXT BONUS IN {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void UIDailyBonusPanel::ShowDailyBonusPanel(bool isTrue) {
    PlayEffect("Sound/Clip/Sound/pa");
    if (UITopController* top = UITopController::instance)
        if (top->UTMask) top->UTMask->SetActive(isTrue);
    AnimTool* anim = AnimTool::instance;
    if (isTrue) {
        // A panel opened on a new day shows that day at once, not a second later.
        if (AfterStart && RewardTime::DayNumber() != NowDay) StartDailyBonus();
        if (anim) anim->ScaleOpen(objPanel, 0.0f, true);
        else if (objPanel) objPanel->SetActive(true);
        ShowCountdown();
    } else {
        if (anim) anim->ScaleClose(objPanel);
        else if (objPanel) objPanel->SetActive(false);
    }
}

void UIDailyBonusPanel::OnBtnCollect() {
    DataManager* data = DataManager::Instance();
    if (!data || collecting_) return;
    // Decided from what is stored, not from what the panel shows: a second tap, or a panel left open
    // across a missed day, finds the truth.
    const int32_t today = RewardTime::DayNumber();
    const int32_t last = LastBonusDay(today, true);
    if (today - last <= 0) {
        StartDailyBonus();
        return;
    }
    int32_t rung = static_cast<int32_t>(RewardTime::ReadInt(kCurBonusLevelKey, 0, 0, kTopRung));
    if (today - last > 1) rung = 0;
    const int64_t amount = listDailyBonus[static_cast<size_t>(rung)];
    const int32_t next = std::min(rung + 1, kTopRung);

    // The button goes dead from the tap; the coins, the day and the next rung are stored as one.
    collecting_ = true;
    if (btnCollect) btnCollect->interactable = false;
    bool credited = false;
    const bool stored = data->Atomically([&] {
        if (!data->Credit(amount, CoinFlow::Reward)) return;
        PlayerPrefs::SetInt(kLastBonusDayKey, today);
        PlayerPrefs::SetInt(kCurBonusLevelKey, next);
        credited = true;
    });
    collecting_ = false;
    if (!stored || !credited) {
        Debug::LogError("UIDailyBonusPanel: the bonus could not be stored; it stays to collect");
        if (btnCollect) btnCollect->interactable = true;
        return;
    }

    curBonusLevel = next;
    NowDay = today;
    if (btnCollect) btnCollect->gameObject->SetActive(false);
    if (txtDailyBonus) txtDailyBonus->text.clear();
    ShowRungs(true);
    if (static_cast<size_t>(rung) < imgHook.size()) imgHook[static_cast<size_t>(rung)]->gameObject->SetActive(true);
    if (AnimTool* anim = AnimTool::instance) {
        const Vector3 from = static_cast<size_t>(rung) < imgHook.size() ? imgHook[static_cast<size_t>(rung)]->gameObject->position()
                                                                         : gameObject->position();
        anim->CoinCollect(from, Vector3::zero(), CoinCount(rung));
    }
    PlayEffect("Sound/Clip/btnCollect");
    if (onBonusChanged) onBonusChanged();
}
