#pragma once
// The developer keys, on the persistent object, read every frame in developer mode only (a player's game
// never answers them):
//   T / Y    the payback test of the machine, 200,000 / 1,000 spins
//   Q        unlock every lobby entry; show or hide the override panel and the developer overlay; the live
//            counters into the log and the panel
//   D        the spin button          A  every active line shown      E  the symbols of the current wins
//   W / S / X  game speed x20 / x1 / x0.1                               Z  a billion coins
//   P        the piggy bank just below its cap, the treasure map one step from its game
//   F        the error display        C  close the open panels and finish the open bonus panel
//   F1..F12  open a machine from its content package (F3 downloads it from the content server first)
// A key whose target is not in the game yet says so in the log and does nothing. While a text field holds
// the keyboard, the keys are text and do nothing here.
#include <string>

#include "engine/Component.h"

class DeveloperKeys : public Component {
public:
    COMPONENT(DeveloperKeys)

    static DeveloperKeys* instance;

    // The game speeds of W, S and X.
    static constexpr float kFast = 20.0f, kNormal = 1.0f, kSlow = 0.1f;
    static constexpr int kLongTest = 200000, kShortTest = 1000;
    static constexpr int64_t kDeveloperCoins = 1'000'000'000;

    // The action of each key, callable on its own (tests, scripts).
    void TestPayback(int spins);
    void ToggleDeveloperPanels();
    void ShowCounters();
    void LogWinCards();
    void AddDeveloperCoins();
    void FillPiggyAndMap();
    void CloseAllPanels();
    void LoadContentPackage(int index);
    void UnlockEveryEntry();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
};
