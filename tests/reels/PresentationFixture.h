#pragma once
// A machine stand-in for the presentation tests: the machine controller and its reel columns sit on a
// hidden object, so the machine's own cycle never runs; the test plays the machine by setting its spin
// fields and raising its events. Five (or three) columns of four cards, 160 units apart, window rows at
// y = 160, 0, -160 around the origin.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "machine/MachineController.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "bonus/SpecialRewardController.h"
#include "services/GameManager.h"
#include "machine/CardScript.h"
#include "machine/StackScript.h"
#include "services/AnimTool.h"

class PresentationTest : public EngineTest {
protected:
    static constexpr float kCell = 160;

    void SetUp() override {
        EngineTest::SetUp();
        // These tests make their own dispatcher and toolkit when they want one; a pointer left behind by
        // an earlier test's scene must not stand in for them.
        SpecialRewardController::instance = nullptr;
        AnimTool::instance = nullptr;
        GameManager::Create();
    }
    void TearDown() override {
        MachineController::curMachine = nullptr;
        EngineTest::TearDown();
    }

    // The machine with its columns; the test's own components go on shown objects elsewhere.
    MachineController* MakeMachine(int columns = 5, GameMode mode = GameMode::New1Vamo) {
        machineObject = GameObject::Create("Machine");
        machineObject->SetActive(false);
        mc = machineObject->AddComponent<MachineController>();
        mc->SetMode(mode);
        mc->SetLines(0);
        mc->BetCoinsNow = 100;
        MachineController::curMachine = mc;
        // Columns centred on the window: five at -320 .. 320, three at -160 .. 160.
        for (int c = 0; c < columns; ++c) {
            GameObject* column = GameObject::Create("Stack" + std::to_string(c + 1), machineObject);
            column->localPosition = {(float(c) - float(columns - 1) * 0.5f) * kCell, kCell, 0};
            for (int k = 0; k < 4; ++k) {
                GameObject* cardObject = GameObject::Create("Card0" + std::to_string(k + 1), column);
                cardObject->localPosition = {0, (1.0f - float(k)) * kCell, 0};
                auto* card = cardObject->AddComponent<CardScript>();
                card->VectorIndex = k;
                card->CardImage = cardObject->AddComponent<Image>();
            }
            auto* stack = column->AddComponent<StackScript>();
            stack->SetUp();
            for (CardScript* card : stack->CardsList) card->_stackScript = stack;
            mc->Stacks.push_back(stack);
            mc->AllCardsList.push_back(stack->CardsList);
        }
        return mc;
    }

    // Write a result grid into the machine and its cards, as the spin's draw does.
    void SetGrid(const ResultGrid& grid) {
        mc->SlotsList_Result = grid;
        for (size_t c = 0; c < grid.size() && c < mc->AllCardsList.size(); ++c)
            for (int r = 0; r < 3; ++r) mc->AllCardsList[c][size_t(r + 1)]->TypeOfCard = grid[c][size_t(r)];
    }
    // A grid of one symbol everywhere.
    static ResultGrid Filled(int columns, CardType type) {
        return ResultGrid(size_t(columns), ResultColumn{type, type, type});
    }

    Image* Picture(int column, int row) const { return mc->AllCardsList[size_t(column)][size_t(row + 1)]->CardImage; }

    // A line win read rightwards (positive) or leftwards over the given payline rows.
    static SpinWinLine LineWin(CardType type, int num, std::vector<int32_t> rows, bool positive = true,
                               float multiple = 10) {
        SpinWinLine win(type, num);
        for (int32_t r : rows) win.WinLine.push_back(r);
        win.Positive = positive;
        win.WinMultiple = multiple;
        const int length = int(rows.size());
        for (int i = 0; i < num; ++i) {
            const int column = positive ? i : length - 1 - i;
            win.listWinCard.push_back({column, rows[size_t(column)]});
        }
        return win;
    }
    static SpinWinLine SpecialWin(CardType type, int num) {
        SpinWinLine win(type, num);
        win.WinLine.push_back(0);
        return win;
    }

    // A template holder that is never shown.
    GameObject* Templates() {
        if (!templates) {
            templates = GameObject::Create("Templates");
            templates->SetActive(false);
        }
        return templates;
    }

    // Sounds started since the test began.
    static int Plays(const std::string& path) {
        int n = 0;
        for (auto& e : AudioSource::Recording()->Entries())
            if (e.action == "play" && e.clip == path) ++n;
        return n;
    }
    // Short silent clips under the paths the presentation plays, so the recording names them.
    static void AddClips(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = path;
            clip->sampleRate = 1000;
            clip->samples.assign(100, 0);
            Resources::AddAudioClip(path, clip);
        }
    }

    // Frames until pred holds (at most limit); -1 when it never does.
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 2000) {
        for (int i = 0; i <= limit; ++i) {
            if (pred()) return i;
            engine().RunFrames(1);
        }
        return -1;
    }

    GameObject* machineObject = nullptr;
    GameObject* templates = nullptr;
    MachineController* mc = nullptr;
};
