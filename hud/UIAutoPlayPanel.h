#pragma once
// The autoplay panel, opened from the machine menu's AUTOPLAY: the number of spins, stop on a bonus, stop on
// a single win above an amount, stop when the balance falls by an amount (both shown in coins at the bet of
// now), turbo, and START, which closes the panel and starts the counted run (machine/AutoPlaySettings.h).
// Every choice is kept at once. Escape or the close button closes it without starting anything.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "machine/AutoPlaySettings.h"

class Button;
class GameObject;
class Image;
class Text;

class UIAutoPlayPanel : public Component {
public:
    COMPONENT(UIAutoPlayPanel)

    static UIAutoPlayPanel* instance;
    static constexpr const char* kStartName = "btnAutoStart";
    static constexpr const char* kCloseName = "btnAutoClose";

    GameObject* panel = nullptr;
    Button* btnOpen = nullptr;  // the menu's AUTOPLAY
    Button* btnClose = nullptr;
    Button* btnStart = nullptr;
    Button* btnStopBonus = nullptr;
    Button* btnTurbo = nullptr;
    Image* imgStopBonus = nullptr;
    Image* imgTurbo = nullptr;
    Text* txtStopBonus = nullptr;
    Text* txtTurbo = nullptr;
    Text* txtBet = nullptr;
    // The options of each row, in the order of AutoPlaySettings' choices: the buttons (their own picture is
    // the plate that shows the choice) and their words; the limits also show their amount in coins.
    std::vector<Button*> spinButtons, winButtons, lossButtons;
    std::vector<Text*> spinTexts, winTexts, lossTexts;
    std::vector<Text*> winAmounts, lossAmounts;
    // The plate colours of a chosen and of an unchosen option.
    static constexpr const char* kChosenColour = "f0a020";
    static constexpr const char* kPlainColour = "3a2370";

    AutoPlaySettings settings;

    void ShowPanel(bool open);
    bool IsOpen() const;
    // The choices, as the buttons make them (each is kept at once).
    void ChooseSpins(int32_t spins);
    void ChooseWin(int32_t multiple);
    void ChooseLoss(int32_t multiple);
    void SwitchStopOnBonus();
    void SwitchTurbo();
    // START: the run begins, the panel closes. False when the machine cannot take a run now.
    bool StartRun();
    // The looks of the choices and the amounts at the bet of now.
    void Refresh();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Keep();
    static void ShowChoice(Button* button, Text* words, bool chosen);
    static void ShowSwitch(Image* plate, Text* words, bool on);
};
