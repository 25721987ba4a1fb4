#pragma once
// The toy-box pick of New2FishmanTheTinSoldier: the two stages of MultiPickGame with cards. Three toy
// drums hide the numbers 2, 3 and 4; the one picked marches aside and the others fall away, while the nine
// cards slide in from the right. Each pick turns a card over; the last pick pays the sum at once, and when that
// card has turned every other card turns too and shows what it held (not paid). The win summary follows 3.5 s
// after the last pick.
#include <array>
#include <string>
#include <vector>

#include "bonus/MultiPickGame.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;
class GameObject;

class New2TinSoldierBonus : public MultiPickGame {
public:
    COMPONENT(New2TinSoldierBonus)

    static New2TinSoldierBonus* instance;

    New2TinSoldierBonus() : MultiPickGame("New2TinSoldierBonus") {}

    // Scene data.
    GameObject* CardsFather = nullptr;        // holds the cards; slides in after the first stage
    std::vector<Button*> Cards;               // the nine cards
    SpritePtr OpenedCard, ClosedCard;         // the cards' faces
    AudioClipPtr ChooseAC;                    // first-stage pick
    AudioClipPtr FlipCardAC;                  // a card turning
    Color Gold = Color::Hex(0xffd54a);        // a picked prize
    const GameObject* animTransition = nullptr;  // optional opening animation, over the screen for 3 s

    // Recorded at creation, restored at every start.
    std::vector<Vector3> CardPos;
    Vector3 CardsFatherPos;

    // First stage: the item at index was picked.
    void GetRewardNumber(int index);
    // Second stage: card i was picked.
    void ChooseCard(int i);
    // The reveal once the last picked card has turned: every other card turns over and every prize shows.
    void GetReward(int i);

    std::string CheckSceneData() const override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    static constexpr float kCardsSlide = 1080.0f;      // to the left, bringing the cards in
    static constexpr float kCardsSlideSeconds = 1.5f;
    static constexpr float kOpeningSeconds = 3.0f;     // animTransition's life

    bool IsPicked(int i) const { return i >= 0 && size_t(i) < picked_.size() && picked_[size_t(i)]; }

protected:
    void ResetGame() override;
    const std::vector<Button*>& Boxes() const override { return Cards; }
    const std::array<bool, MultiPickRules::kBoxes>& Opened() const override { return picked_; }

private:
    bool revealed_ = false;
    std::array<bool, MultiPickRules::kBoxes> picked_{};
};
