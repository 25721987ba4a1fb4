#include "profile/DataManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "lobby/GameManager.h"
#include "profile/UIBottomController.h"
#include "rewards/CoinsProgressController.h"
#include "services/AudioManager.h"
#include "store/UIShopPanel.h"

DataManager* DataManager::instance = nullptr;

namespace {

constexpr int32_t kDailyFreespinLevel = 10;
constexpr int32_t kDailyFreespinGrant = 20;
constexpr int32_t kTestLevelUpLevels = 10;
constexpr int32_t kTestLevelUpReward = 50;

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace

DataManager* DataManager::Instance() {
    if (instance) return instance;
    GameObject* manager = GameManager::Find();
    if (!manager) return nullptr;
    return manager->GetOrAddComponent<DataManager>();
}

void DataManager::Awake() {
    instance = this;

    // The fields are filled directly: loading is not a change and announces nothing.
    tatalCoins = ReadDecimal(kTotalCoinsKey, 1000);
    diamond = ReadDecimal(kDiamondKey, 10);
    playerExp = ReadDecimal(kPlayerExpKey, 0);
    piggyBankCoins = ReadDecimal(kPiggyBankCoinsKey, 0);
    const int64_t level = PlayerPrefs::GetInt(kPlayerLevelKey, 1);
    playerLevel = static_cast<int32_t>(std::clamp<int64_t>(level, 1, std::numeric_limits<int32_t>::max()));
    if (playerLevel != level) {
        Debug::LogError("PlayerLevel error " + std::to_string(level));
        SetPlayerLevel(playerLevel);
    }
    // A wallet below zero can only come from a damaged profile; it is repaired the way a write would be.
    if (tatalCoins < 0) SetTotalCoins(tatalCoins);
    if (diamond < 0) SetDiamond(diamond);

    // The player's sound and music switches: on exactly when stored as 1.
    AudioManager* audio = AudioManager::Instance();
    audio->SetSoundSwitch(PlayerPrefs::GetInt(AudioManager::kSoundKey, 1) == 1);
    audio->SetMusicSwitch(PlayerPrefs::GetInt(AudioManager::kMusicKey, 1) == 1);

    if (!PlayerPrefs::HasKey(kFirstPlayDateTimeKey)) SetFirstPlayDateTime(DateTime::Now().ToString());

    // One empty handler on each notification, so raising one never meets an empty list.
    Dele_PlayerLevelUp.Add([] {}, this);
    Dele_UpdateTotalCoins.Add([](int64_t) {}, this);
    Dele_UpdateDiamond.Add([](int64_t) {}, this);

    // The piggy bank's cap follows the loaded level from the very first spin.
    UIShopPanel::SetMaxPiggyBankCoins();

    CheckDailyFreeSpin();
    sceneChangedId_ =
        SceneManager::activeSceneChanged().Add([this](const std::string&, const std::string&) { CheckDailyFreeSpin(); },
                                               this);
    Log("start: coins " + std::to_string(tatalCoins) + ", diamonds " + std::to_string(diamond) + ", level " +
        std::to_string(playerLevel) + ", exp " + std::to_string(playerExp) + ", piggy " +
        std::to_string(piggyBankCoins));
}

void DataManager::OnDestroy() {
    SceneManager::activeSceneChanged().Remove(sceneChangedId_);
    if (instance == this) instance = nullptr;
}

void DataManager::Update() {
    if (Application::developerMode && Input::GetKeyDown(KeyCode::V)) TestLVUP();
}

void DataManager::Log(const std::string& line) const {
    if (IsLog) Debug::Log("DataManager -> " + line);
}

int64_t DataManager::ReadDecimal(const char* key, int64_t defaultValue) const {
    const std::string fallback = std::to_string(defaultValue);
    const std::string text = PlayerPrefs::GetString(key, fallback);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        // Only the setters write these keys, so this is a damaged profile: keep the stored text untouched
        // for inspection and play on with the default until the next write.
        Debug::LogError(std::string(key) + " is not a whole number: \"" + text + "\"");
        return defaultValue;
    }
    return value;
}

void DataManager::StoreDecimal(const char* key, int64_t value) { PlayerPrefs::SetString(key, std::to_string(value)); }

void DataManager::WriteWallet(int64_t& field, int64_t value, const char* key, const char* errorLine,
                              MyDelegate<int64_t>& announce) {
    if (value < 0) {
        Debug::LogError(errorLine + std::to_string(value));
        value = 0;
    }
    field = value;
    StoreDecimal(key, value);
    Log(std::string(key) + " " + std::to_string(value));
    announce.Raise(value);
}

void DataManager::SetTotalCoins(int64_t value) {
    WriteWallet(tatalCoins, value, kTotalCoinsKey, "TotalCoins error ", Dele_UpdateTotalCoins);
}

void DataManager::SetDiamond(int64_t value) { WriteWallet(diamond, value, kDiamondKey, "diamond error ", Dele_UpdateDiamond); }

void DataManager::AddTotalCoins(int64_t delta) { SetTotalCoins(SaturatingAdd(tatalCoins, delta)); }
void DataManager::AddDiamond(int64_t delta) { SetDiamond(SaturatingAdd(diamond, delta)); }

void DataManager::SetPlayerExp(int64_t value) {
    playerExp = value;
    StoreDecimal(kPlayerExpKey, value);
    Log("PlayerExp " + std::to_string(value));
}

void DataManager::SetPlayerLevel(int32_t value) {
    if (value < 1) {
        // Every table starts at level 1.
        Debug::LogError("PlayerLevel error " + std::to_string(value));
        value = 1;
    }
    playerLevel = value;
    PlayerPrefs::SetInt(kPlayerLevelKey, value);
    Log("PlayerLevel " + std::to_string(value));
}

void DataManager::SetPiggyBankCoins(int64_t value) {
    value = std::min(value, CoinsProgressController::maxCoins);
    piggyBankCoins = value;
    StoreDecimal(kPiggyBankCoinsKey, value);
    Log("PiggyBankCoins " + std::to_string(value));
}

std::string DataManager::FirstPlayDateTime() const {
    return PlayerPrefs::GetString(kFirstPlayDateTimeKey, DateTime::Now().ToString());
}

void DataManager::SetFirstPlayDateTime(const std::string& text) { PlayerPrefs::SetString(kFirstPlayDateTimeKey, text); }

void DataManager::AddExp(int64_t exp) {
    if (exp < 0) {
        Debug::LogError("AddExp error " + std::to_string(exp));
        return;
    }
    SetPlayerExp(SaturatingAdd(playerExp, exp));
    const int64_t need = GetExpToLevelUP(playerLevel);
    if (playerExp >= need) SetPlayerExp(playerExp - need);
}

void DataManager::PlayerLevelUp() {
    if (playerLevel == std::numeric_limits<int32_t>::max()) {
        Debug::LogError("PlayerLevelUp error " + std::to_string(playerLevel));
        return;
    }
    const int64_t reward = GetLevelUpFreeCoins();  // for the level being left
    SetPlayerLevel(playerLevel + 1);
    Log("PlayerLevelUp " + std::to_string(playerLevel) + ", reward " + std::to_string(reward));
    // The plane credits the reward at the end of its animation.
    if (UIBottomController::instance) UIBottomController::instance->ShowLVUPPlane(playerLevel, reward);
    Dele_PlayerLevelUp.Raise();
    UIShopPanel::SetMaxPiggyBankCoins();
}

void DataManager::CheckDailyFreeSpin() {
    const int64_t last = PlayerPrefs::GetInt(kLastDailyFreespinDaysKey, 0);
    const int today = DateTime::Now().DayOfYear();
    if (last == today || playerLevel < kDailyFreespinLevel) return;
    dailyFreespinCount = kDailyFreespinGrant;
    PlayerPrefs::SetInt(kLastDailyFreespinDaysKey, today);
    Log("daily free spins " + std::to_string(dailyFreespinCount));
}

void DataManager::TestLVUP() {
    if (!Application::developerMode) return;
    const int64_t raised = std::min<int64_t>(int64_t{playerLevel} + kTestLevelUpLevels, std::numeric_limits<int32_t>::max());
    SetPlayerLevel(static_cast<int32_t>(raised));
    Dele_PlayerLevelUp.Raise();
    // Shown only: this hook's reward is never credited.
    if (UIBottomController::instance) UIBottomController::instance->ShowLVUPPlane(playerLevel, kTestLevelUpReward);
    Log("TestLVUP " + std::to_string(playerLevel) + ", shown reward " + std::to_string(kTestLevelUpReward));
}

void DataManager::ShowMeTheMoney() {
    if (!Application::developerMode) return;
    AddTotalCoins(100000000);
    AddDiamond(1000);
}
