/*
 * Runs a lobby page's welcome gift, daily-bonus button and contact link. Awake makes sure the
 * profile exists before it takes instance and wires the buttons; Start then hides the gift panel
 * and opens it again when the saved flag says the gift is still due. A tap on the gift button
 * credits the coins and sets that flag in one atomic step, then closes the panel and plays the
 * coin animation. The bonus and advert calls go through static hooks that may be empty.
 */
#include "lobby/LobbyManager.h"

#include "engine/References.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/MyExtension.h"
#include "services/Tools.h"

LobbyManager* LobbyManager::instance = nullptr;

void LobbyManager::References(ReferenceVisitor& v) { REFERENCES(v, objFirstCoinPanel, txtFirstCoin, btnGetFirstCoin, dailyBonusImg, dailyBonusAnim, btnContactUs); }

void LobbyManager::Awake() {
    // A lobby opened without the persistent object goes back to the first scene of the game.
    if (!DataManager::Instance()) {
        Debug::LogError("LobbyManager: no profile, back to the start scene");
        SceneManager::LoadScene("StartScene");
        // Leaves before instance is taken, so OnDestroy has nothing to clear for this object.
        return;
    }
    instance = this;
    if (btnGetFirstCoin) btnGetFirstCoin->onClick.Add([this] { OnBtnGetFirstCoin(); }, this);
    if (btnContactUs) btnContactUs->onClick.Add([this] { OnBtnContactUs(); }, this);
}

void LobbyManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LobbyManager::Start() {
    if (objFirstCoinPanel) {
        objFirstCoinPanel->localPosition = {0, 0, 0};
        objFirstCoinPanel->SetActive(false);
    }
    UpdateDailyBonusBtn();
    if (!IsGetFirstCoin()) ShowFirstCoinPanel(true);
}

// A missing key reads as 0, so a fresh installation counts as not having taken the gift.
bool LobbyManager::IsGetFirstCoin() const { return PlayerPrefs::GetInt(kFirstCoinKey, 0) == 1; }

void LobbyManager::SetIsGetFirstCoin(bool taken) {
    // Setting it back to false writes nothing: the gift is taken once per installation.
    if (taken) PlayerPrefs::SetInt(kFirstCoinKey, 1);
}

// The button follows the panel: closing it also stops the button from taking taps.
void LobbyManager::ShowFirstCoinPanel(bool isTrue) {
    if (!objFirstCoinPanel) return;
    if (isTrue && txtFirstCoin) txtFirstCoin->text = MyExtension::ToStringN0(int64_t{firstCoin});
    if (btnGetFirstCoin) btnGetFirstCoin->interactable = isTrue;
    objFirstCoinPanel->SetActive(isTrue);
}

void LobbyManager::OnBtnGetFirstCoin() {
    DataManager* data = DataManager::Instance();
    // Paid once: a second tap while the panel closes finds the gift taken.
    if (!data || IsGetFirstCoin()) return;
    // The credit and the flag belong in one step, so that coins are not paid without the gift
    // being marked as taken. When it fails, the panel stays open with its button still live.
    const bool paid = data->Atomically([&] {
        data->Credit(firstCoin, CoinFlow::Reward);
        SetIsGetFirstCoin(true);
    });
    if (!paid) return;
    // The coins set out from the panel's place, read before the panel is hidden.
    const Vector3 from = objFirstCoinPanel ? objFirstCoinPanel->position() : Vector3{};
    ShowFirstCoinPanel(false);
    if (AnimTool::instance) AnimTool::instance->CoinCollect(from, Vector3::zero(), 8, nullptr, AnimTool::kWorldUnit);
}

void LobbyManager::UpdateDailyBonusBtn() {
    // Both looks are switched from this one flag, so the two are set to opposite states.
    const bool ready = IsCanGetBonus && IsCanGetBonus();
    if (dailyBonusAnim) dailyBonusAnim->SetActive(ready);
    if (dailyBonusImg) dailyBonusImg->SetActive(!ready);
}

void LobbyManager::OnBtnContactUs() {
    if (Tools* tools = Tools::Instance()) tools->OpenEmail(contactAddress);
}

void LobbyManager::testGoogleInter() {
    if (ShowInterstitial) ShowInterstitial();
    else Debug::Log("LobbyManager: no advert network yet");
}

void LobbyManager::testGoogleVideo() {
    if (ShowRewardVideoForCoins) ShowRewardVideoForCoins();
    else Debug::Log("LobbyManager: no advert network yet");
}
