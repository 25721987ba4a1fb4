#pragma once
// The chest pick of New1VamoTheElfOfTheRose: five rose chests in a night garden hide five prizes (multiples
// of the total bet); the player opens one, wins its prize at once, and all five prizes are shown with the
// picked chest's glow lit. The win summary follows 2 s after the pick.
#include <string>
#include <vector>

#include "bonus/ChestPickGame.h"
#include "engine/Resources.h"

class AnimatedPicture;
class Image;

class New1TheElfOfTheRoseBonus : public ChestPickGame {
public:
    COMPONENT(New1TheElfOfTheRoseBonus)

    static New1TheElfOfTheRoseBonus* instance;

    std::vector<AnimatedPicture*> Basket;   // decorative baskets, each at its own speed
    std::vector<Image*> Light;              // one glow per chest
    SpritePtr LightOn;                      // glow of the picked chest
    SpritePtr LightOff;                     // glow of the others
    AudioClipPtr OpenChestAC;               // played when a chest is opened

    New1TheElfOfTheRoseBonus() : ChestPickGame(2.0f, true) {}

    std::string CheckSceneData() const override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;
    void PlayOpenSound() const override;
    void ShowOpened(size_t i) override;
};
