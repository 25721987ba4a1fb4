#include "bonus/SpecialRewardController.h"

#include "core/FeatureRules.h"

#include "core/MachineTable.h"

#include <string>

#include "bonus/BonusGameFrame.h"
#include "machine/MachineController.h"
#include "machine/TestTool.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

SpecialRewardController* SpecialRewardController::instance = nullptr;

namespace {
constexpr const char* kBonusSound = "Sound/Clip/fastBonus";
constexpr const char* kDiamondSound = "Sound/Clip/findDiamondBox";

void PlayEffect(const char* path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(path);
}
}  // namespace

bool SpecialRewardController::HasCoinGrab() {
    const MachineInfo* row = MachineTable::Find(SceneManager::ActiveSceneName());
    return row && row->coinGrab;
}

void SpecialRewardController::Awake() { MakeCurrent(); }

void SpecialRewardController::Start() {
    // A phase left unfinished in another scene never carries over.
    Step = 0;
    if (GameObject* holder = gameObject->parent()) holder->localPosition = Vector3::zero();
}

void SpecialRewardController::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (RewardDispatch::current == this) RewardDispatch::current = nullptr;
}

void SpecialRewardController::References(ReferenceVisitor& v) {
    REFERENCES(v, BonusFather, BonusBFather, imgTransition);
}

MachineController* SpecialRewardController::MC() const { return MachineController::curMachine; }

int32_t SpecialRewardController::CheckReward(CardType ct) const {
    MachineController* mc = MC();
    ERR_FAIL_NULL_V(mc, 0);
    for (const SpinWinLine& win : mc->WinResultList)
        if (win.WinType == ct) return win.WinNum;
    return 0;
}

bool SpecialRewardController::InRewardPhase() const {
    MachineController* mc = MC();
    return mc && mc->StateOfSpin() == SpinStates::ShowFreeSpinWinAndRewardTransitions;
}

void SpecialRewardController::ShowBonus(GameObject* panel) {
    panel->SetActive(true);
    PlayEffect(kBonusSound);
}

void SpecialRewardController::StartSpecailState() {
    MachineController* mc = MC();
    if (!mc) {
        Debug::LogError("SpecialRewardController: no machine to hand the rewards to");
        return;
    }
    // The rewards belong to the moment after a spin's win is paid. A reward that calls back twice, or a
    // call at any other moment, would push the machine through a state it is not in (a spin without a bet).
    if (!InRewardPhase()) {
        Debug::LogError("SpecialRewardController: StartSpecailState outside the reward phase (" +
                        std::string(SpinStatesName(mc->StateOfSpin())) + ")");
        return;
    }
    const GameMode mode = mc->NowUseGameMode;

    if (Step < 1 && FreeSpinWinGivesUpBonusGames(mode) && CheckReward(CardType::FreeSpin) != 0) {
        // The free spins start at once; the rest of this spin's rewards are given up, and the next
        // phase (the first free spin's) starts at rung 2.
        Step = 1;
        mc->NextState();
        return;
    }
    // Rungs 2-5: the machine's own games; a machine whose game is not wired to its panel passes its rung.
    struct GameRung {
        int32_t rung;
        BonusGame game;
        GameObject* panel;
    };
    const GameRung games[] = {{2, BonusGame::ChestPick, BonusFather},
                              {3, BonusGame::MultiPick, BonusFather},
                              {4, BonusGame::Treasure, BonusFather},
                              {5, BonusGame::BoardWalk, BonusBFather}};
    for (const GameRung& game : games) {
        if (Step >= game.rung) continue;
        for (CardType trigger : kBonusTriggers) {
            if (BonusGameOf(mode, trigger) != game.game || CheckReward(trigger) == 0) continue;
            if (!game.panel) {
                // A scene without its game is a fault of the scene: said, and the rung passed.
                Debug::LogError("SpecialRewardController: this machine has no panel for its " +
                                std::string(BonusGameName(game.game)));
                break;
            }
            Step = game.rung;
            ShowBonus(game.panel);
            return;
        }
    }
    if (Step < 6 && HasCoinGrab() && CheckReward(CardType::Jackpot) != 0) {
        if (GameObject* game = GrabCoinGame ? GrabCoinGame() : nullptr) {
            Step = 6;
            BonusFather = game;
            Handle<GameObject> shown(game);
            auto showGame = [shown] {
                if (GameObject* g = shown.Get()) g->SetActive(true);
            };
            if (imgTransition && AnimTool::instance)
                AnimTool::instance->Fading(imgTransition, showGame, nullptr, 0.0f);
            else
                showGame();
            PlayEffect(kBonusSound);
            return;
        }
    }
    if (Step < 7 && IsNeedShowMap && ARoundEnd && IsNeedShowMap()) {
        Step = 7;
        ARoundEnd();
        return;
    }
    if (Step < 8 && ShowDiamondPanel) {
        // One draw per phase: Step 8 keeps the chest from being drawn again when the panel calls back.
        // The developer's "chest" flag offers it without the draw.
        if (TestTool::TakeDiamondChest() || (chanceRewards && Random::Value() < kDiamondChance)) {
            Step = 8;
            PlayEffect(kDiamondSound);
            ShowDiamondPanel(true);
            return;
        }
    }
    EndSpecailState();
}

BonusGameFrame* SpecialRewardController::OpenGame() const {
    for (GameObject* panel : {BonusFather, BonusBFather})
        if (panel && panel->activeInHierarchy())
            if (BonusGameFrame* game = panel->GetComponent<BonusGameFrame>()) return game;
    return nullptr;
}

std::string SpecialRewardController::CheckGames() const {
    for (GameObject* panel : {BonusFather, BonusBFather}) {
        if (!panel) continue;
        if (const BonusGameFrame* game = panel->GetComponent<BonusGameFrame>())
            if (std::string bad = game->CheckSceneData(); !bad.empty()) return bad;
    }
    if (GrabCoinGame)
        if (GameObject* grab = GrabCoinGame())
            if (const BonusGameFrame* game = grab->GetComponent<BonusGameFrame>())
                if (std::string bad = game->CheckSceneData(); !bad.empty()) return bad;
    return {};
}

void SpecialRewardController::EndSpecailState() {
    if (MachineController* mc = MC()) mc->NextState();
    Step = 0;
}
