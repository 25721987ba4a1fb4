#pragma once
// "Last games": the machine's last ten finished spins, newest first, from the profile's spin records, for
// the player or a support person who wants to see what a spin paid. A row shows its time, bet and win; the
// chosen row's window is drawn with the machine's own symbols beside the list.
#include <vector>

#include "engine/Component.h"
#include "profile/SpinRecords.h"

class Button;
class GameObject;
class Image;
class Text;

class LastGamesPanel : public Component {
public:
    COMPONENT(LastGamesPanel)

    static LastGamesPanel* instance;
    static constexpr int kRows = SpinRecords::kKeptPerMachine;

    GameObject* panel = nullptr;          // the popup (hidden until opened)
    std::vector<Button*> rows;            // one per kept spin, newest first
    std::vector<Text*> rowTexts;
    Text* txtEmpty = nullptr;             // shown while the machine has no finished spin
    Text* txtDetail = nullptr;            // the chosen spin's bet, win and time
    std::vector<Image*> cells;            // 5 x 3 pictures of the chosen window, column by column
    Button* btnClose = nullptr;
    Button* btnOpen = nullptr;            // the menu's entry

    // The spins shown, newest first.
    std::vector<SpinRecord> shown;
    int selected = -1;

    void Open();
    void Close();
    void Select(int row);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool wired_ = false;
};
