#include "scenes/ServiceHooks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "bonus/ExtraBonus.h"
#include "bonus/SpecialRewardController.h"
#include "hud/KeyboardControls.h"
#include "hud/UITopController.h"
#include "lobby/ADManager.h"
#include "lobby/ADmanagerManager.h"
#include "machine/MachineController.h"
#include "offers/PopupsControl.h"
#include "offers/Time_Manager.h"
#include "offers/UILuckyCardPanel.h"
#include "profile/DataManager.h"
#include "store/UIShopPanel.h"

void ConnectServiceHooks() {
    // Interstitials keep the sale calendar's cool-down; without a calendar every one is permitted.
    ADmanagerManager::ADCD = [] { return !Time_Manager::Instance || Time_Manager::Instance->ADCD(); };

    // The treasure map's box game shows an interstitial after the pick, when one is ready.
    ExtraBonus::ShowInterstitial = ADManager::ShowInterstitialIfReady;

    // The lucky card's second chance for a video: the panel is told once the video has been watched, and
    // only the round that asked for it is given its stake back (the panel checks).
    static std::function<void()> pendingSecondChance;
    UILuckyCardPanel::ShowExtraLuckVideo = [](std::function<void()> rewarded) {
        ADManager* adverts = ADManager::instance;
        if (!adverts || !adverts->HasRewardVideo()) return;
        pendingSecondChance = std::move(rewarded);
        adverts->ShowRewardVideo(VideoType::extraLuckCard);
    };
    ADManager::OnExtraLuckCardWatched = [] {
        std::function<void()> give = std::move(pendingSecondChance);
        pendingSecondChance = nullptr;
        if (give) give();
    };

    // The coin store's banner names the sale the calendar has on, whichever way the store learns of it.
    PopupsControl::ShowSaleTimeObj = [](SaleTime st) {
        if (UIShopPanel::instance) UIShopPanel::instance->ShowSaleTimeObj(std::string(SaleTimeName(st)));
    };
    UIShopPanel::CurrentSaleName = []() -> std::string {
        if (!Time_Manager::Instance || Time_Manager::Instance->NowSaleType == SaleTime::Null) return "";
        return std::string(SaleTimeName(Time_Manager::Instance->NowSaleType));
    };
    // Out of coins: on a machine, no free spin to play and the lowest bet out of reach; elsewhere an empty
    // wallet.
    UIShopPanel::IsOutOfCoins = [] {
        DataManager* data = DataManager::Instance();
        if (!data) return false;
        MachineController* machine = MachineController::curMachine;
        if (!machine || machine->BetList.empty()) return data->TotalCoins() <= 0;
        if (machine->FreeSpinTime > 0 || data->dailyFreespinCount > 0) return false;
        return data->TotalCoins() < *std::min_element(machine->BetList.begin(), machine->BetList.end());
    };
    // The lobby keeps the daily bonus and the timed collect.
    KeyboardControls::GameInFront = [] { return SpecialRewardController::CurrentGame() != nullptr; };

    UIShopPanel::GoToLobby = [] {
        if (UITopController::instance) UITopController::instance->ReturnLobby();
    };
}
