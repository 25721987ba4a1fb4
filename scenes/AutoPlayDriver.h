#pragma once
// The player of a soak run, on the persistent object: it turns auto spin on once the machine is up, answers
// the panels that wait for a tap, turns auto spin on again when something turned it off, counts the spins
// and stops after the last one (or when the store opens instead of a spin).
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Random.h"
#include "scenes/AutoPlay.h"

class BonusGameFrame;
class Button;
class GameObject;
class MachineController;

class AutoPlayDriver : public Component {
public:
    COMPONENT(AutoPlayDriver)

    static AutoPlayDriver* instance;

    std::string machine;
    int64_t targetSpins = 0;
    AutoPlayResult result;
    bool done = false;
    bool failed = false;
    // Game seconds without a spin starting after which the run counts as stalled.
    float stallSeconds = 600.0f;
    // A player reads a panel for a moment before tapping it.
    float answerDelay = 1.0f;

    // Stop here and take the sums.
    void Finish(const std::string& why);

    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Attach(MachineController* mc);
    void AnswerPanels();
    // Now and then gambles a win on the lucky card: one colour guess, collected when right, no second chance.
    void PlayLuckyCard();
    // Plays an open bonus game: one of the choices it offers, drawn at random, at most one a second.
    void PlayBonusGame();
    // Taps a button that has been shown and usable for answerDelay seconds.
    bool Answer(Button* button);
    MachineController* attached_ = nullptr;
    int32_t refusedAtStart_ = 0;
    float lastSpinTime_ = 0;
    float openedAt_ = 0;
    bool started_ = false;
    bool stopAfterIdle_ = false;
    std::map<const Button*, float> shownSince_;
    // The player's own choices come from a stream of their own: they never move the game's draws.
    SeededRandom picks_{0x5eedf00d};
    const GameObject* playing_ = nullptr;
    float lastChoice_ = 0;
    int64_t luckySpin_ = -1;   // the spin whose win was offered to the lucky card
    bool luckyGuessed_ = false;
    float luckyAt_ = 0;
};
