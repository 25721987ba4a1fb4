#pragma once
// A bare machine (columns only) with the machine scene's own dispatcher and gem throw, and bonus games
// made on the spot, for the dispatcher, the bonus-game frame and the gem throw.
#include <string>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "bonus/BonusGameFrame.h"
#include "bonus/SpecialRewardController.h"
#include "bonus/ThrowCoin.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/HudBuilders.h"
#include "scenes/MachineSceneParts.h"
#include "services/AnimTool.h"

// A bonus game of the frame that only counts its plays; the test decides it.
class TestBonusGame : public BonusGameFrame {
public:
    COMPONENT(TestBonusGame)
    int plays = 0;
    std::vector<std::string>* journal = nullptr;
    std::string name;

protected:
    void ResetGame() override {
        ++plays;
        if (journal) journal->push_back(name);
    }
};

class BonusTest : public MachineSceneTest {
protected:
    void TearDown() override {
        SpecialRewardController::GrabCoinGame = nullptr;
        SpecialRewardController::IsNeedShowMap = nullptr;
        SpecialRewardController::ARoundEnd = nullptr;
        SpecialRewardController::ShowDiamondPanel = nullptr;
        MachineSceneTest::TearDown();
    }

    // The machine of that scene with the dispatcher and gem throw of the scene builder.
    MachineController* Open(const std::string& name) {
        MachineController* mc = OpenBareMachine(name, nullptr, [](MachineSceneParts& parts) { BuildMachineHud(parts); });
        dispatcher = SpecialRewardController::instance;
        return mc;
    }

    // A hidden game of the frame, shown by the dispatcher.
    TestBonusGame* MakeGame(const std::string& name, bool withFade = false) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        auto* game = g->AddComponent<TestBonusGame>();
        game->name = name;
        game->journal = &journal;
        game->RewardFather = GameObject::Create("RewardFather", g);
        if (withFade) {
            GameObject* fade = GameObject::Create(name + "Fade");
            fade->AddComponent<Image>();
            fade->SetActive(false);
            game->RewardTransitions = fade->GetComponent<Image>();
        }
        return game;
    }

    // The toolkit (fades, coin flights), with a small coin group.
    AnimTool* MakeToolkit() {
        GameObject* g = GameObject::Create("AnimTool");
        auto* tool = g->AddComponent<AnimTool>();
        GameObject* group = GameObject::Create("CoinGroup", g);
        for (int i = 0; i < 3; ++i) GameObject::Create("Coin", group)->AddComponent<Image>();
        group->SetActive(false);
        tool->coinGroup = group;
        return tool;
    }

    // The moment after a spin's win was paid, with these wins in the list.
    void RewardPhase(std::vector<SpinWinLine> wins) {
        MC()->WinResultList = std::move(wins);
        MC()->_spinStates = SpinStates::ShowFreeSpinWinAndRewardTransitions;
    }

    SpecialRewardController* dispatcher = nullptr;
    std::vector<std::string> journal;
};
