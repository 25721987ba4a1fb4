#pragma once
// What the chest picks of the New1Vamo machines share: five pickable chests hide five prizes (multiples of the
// total bet, drawn as a row and put in random order); the player opens one, wins its prize at once, and all
// five prizes are shown. A game adds its own looks: the sound of the opening, what the opened chest shows,
// whether coins fly and how long the board stays before the win summary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/ChestPickRules.h"

class Button;
class Text;

// What both chest picks check of a list of their scene data: `count` entries (any number when count is 0),
// each present and no object twice. "" when it holds up, else what is wrong, naming "<table>[i]".
template <class T>
std::string CheckChestPickList(const std::string& table, const std::vector<T*>& list, size_t count) {
    if (count > 0 && list.size() != count)
        return table + ": " + std::to_string(list.size()) + " entries, " + std::to_string(count) + " needed";
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = table + "[" + std::to_string(i) + "]";
        if (!list[i]) return entry + ": missing";
        for (size_t j = 0; j < i; ++j)
            if (list[j] == list[i]) return entry + ": the same object as entry " + std::to_string(j);
    }
    return {};
}

class ChestPickGame : public BonusGameFrame {
public:
    std::vector<Button*> Chests;            // the five pickable chests
    std::vector<Text*> Rewards;             // one prize text per chest
    ChestPickRules::Prizes RewardValue{};   // this play's prizes in chest order, in multiples of the total bet
    int64_t winCoins = 0;                   // the prize won, in coins

    // The five prize values of one play, drawn from the game stream (the row, not yet in random order).
    static ChestPickRules::Prizes GetBonusProbability();
    // The pick of chest index: pays its prize and shows every prize. Nothing once the play is decided.
    void GetReward(int index);

    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

protected:
    // closeAfter: seconds from the pick to the win summary; flyCoins: whether coins fly to the top bar.
    ChestPickGame(float closeAfter, bool flyCoins);

    // At creation: each chest's tap opens it.
    void BindChests();
    // The start of a play: nothing won yet and every chest pickable.
    void OpenChests();
    // The prizes hidden, then the row drawn and put in chest order (one key per prize), each written on its
    // chest.
    void DrawPrizes();

    // The opening's sound, as the chest is picked.
    virtual void PlayOpenSound() const = 0;
    // What chest i shows once it is opened and paid (the prizes are shown already).
    virtual void ShowOpened(size_t i) = 0;

private:
    std::vector<int> PickableChests() const;
    bool flyCoins_ = true;
};
