#pragma once
// The chest pick of New1VamoTheElfOfTheRose: five rose chests in a night garden hide five prizes (multiples
// of the total bet); the player opens one, wins its prize at once, and all five prizes are shown with the
// picked chest's glow lit. The win summary follows 2 s after the pick.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/ChestPickRules.h"
#include "engine/Resources.h"

class AnimatedPicture;
class Button;
class Image;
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

class New1TheElfOfTheRoseBonus : public BonusGameFrame {
public:
    COMPONENT(New1TheElfOfTheRoseBonus)

    static New1TheElfOfTheRoseBonus* instance;

    std::vector<Button*> Chests;            // the five pickable chests
    std::vector<AnimatedPicture*> Basket;   // decorative baskets, each at its own speed
    std::vector<Image*> Light;              // one glow per chest
    std::vector<Text*> Rewards;             // one prize text per chest
    SpritePtr LightOn;                      // glow of the picked chest
    SpritePtr LightOff;                     // glow of the others
    ChestPickRules::Prizes RewardValue{};   // this play's prizes in chest order, in multiples of the total bet
    AudioClipPtr OpenChestAC;               // played when a chest is opened
    int64_t winCoins = 0;                   // the prize won, in coins

    New1TheElfOfTheRoseBonus() { closeDelay = 2.0f; }

    // The five prize values of one play, drawn from the game stream (the row, not yet in random order).
    static ChestPickRules::Prizes GetBonusProbability();
    // The pick of chest index: pays its prize and shows every prize. Nothing once the play is decided.
    void GetReward(int index);

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    std::vector<int> PickableChests() const;
};
