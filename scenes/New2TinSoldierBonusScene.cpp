// The toy box of New2FishmanTheTinSoldier: a navy nursery over the reels with red and gold trim, three toy
// drums across a gold-framed board, and nine cards that march in from the right once a drum has told how many
// may be turned.
#include <string>

#include "bonus/New2TinSoldierBonus.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "scenes/BonusScenes.h"
#include "scenes/PickSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using PickSceneKit::Emoji;
using PickSceneKit::Node;
using PickSceneKit::Turned;

constexpr Color kGold = SceneKit::kWarmGold;
const Color kPaper = Color::Hex(0xf3e6d0);
constexpr Vector2 kDrum{150, 150};
constexpr Vector2 kCard{112, 157};
// Where the cards come to rest; they wait New2TinSoldierBonus::kCardsSlide to the right of it.
constexpr Vector2 kCardsAtRest{170, 0};
constexpr float kCardColumn = 150;
constexpr float kCardRow = 176;

}  // namespace

GameObject* BuildNew2TinSoldierBonus(GameObject* parent, Image* fade) {
    auto* game = PickSceneKit::AddGame<New2TinSoldierBonus>(parent, "New2TinSoldierBonus", fade);

    // The parent's origin is the middle of the reel window; the backdrop covers the whole canvas.
    const Vector2 screen = parent ? parent->anchoredPosition() * -1.0f : Vector2{0, 0};
    GameObject* content = PickSceneKit::AddContent(game);

    PickSceneKit::AddPickBackdrop(content, screen, "Art/Gradient/1280x720/1c2f7a/070c2b", "Candlelight",
                                  "Art/Radial/1280x720/c6283855/00000000");
    Turned(content, "GuardLeft", Emoji("1F482", 128), screen + Vector2{-585, -280}, {120, 120});
    Turned(content, "GuardRight", Emoji("1F482", 128), screen + Vector2{585, -280}, {120, 120});
    Turned(content, "StarLeft", "Art/Star/64", screen + Vector2{-600, 310}, {56, 56}, 15);
    Turned(content, "StarRight", "Art/Star/64", screen + Vector2{600, 310}, {56, 56}, -15);

    // The board: navy felt in a gold frame, with a red stripe under the title.
    PickSceneKit::AddPickBoard(content, "Art/Glow/1024/e53950", "Art/Plate/1200x600/14235e");
    SceneKit::Picture(content, "TitleStripe", "Art/Plate/460x70/b71c2c", {-360, 222}, {460, 70});
    PickSceneKit::AddPickHeading(content, {.title = "Art/Banner/THE TIN SOLDIER",
                                           .titleY = 226,
                                           .titleScale = 0.4f,
                                           .emblemName = "Ballerina",
                                           .emblem = Emoji("1FA70", 128),
                                           .emblemSize = {80, 80},
                                           .emblemTurn = 12,
                                           .hint = "BEAT A DRUM TO LEARN HOW MANY CARDS YOU MAY TURN",
                                           .hintColor = kPaper});

    // First stage: three drums hiding 2, 3 and 4; the one picked marches aside (to -480 in their holder),
    // the others fall away.
    GameObject* drums = Node(content, "RewardNumberChests", {0, 0}, {900, 300});
    SceneKit::Picture(drums, "Spotlight", "Art/Glow/256/ffd54a", {-480, -10}, {280, 280});
    PickSceneKit::AddNumberItems(game, drums, "Drum", Emoji("1F941", 160), kDrum, kGold);

    // Second stage: nine cards, three rows of three, waiting off the screen to the right.
    game->ClosedCard = Resources::LoadSprite("Art/Card/Back");
    game->OpenedCard = Resources::LoadSprite("Art/Card/Front");
    GameObject* cards = Node(content, "CardsFather", kCardsAtRest + Vector2{New2TinSoldierBonus::kCardsSlide, 0},
                             {480, 560});
    game->CardsFather = cards;
    for (int i = 0; i < MultiPickRules::kBoxes; ++i) {
        const Vector2 at{(float(i % 3) - 1.0f) * kCardColumn, (1.0f - float(i / 3)) * kCardRow};
        game->Cards.push_back(PickSceneKit::AddPrizeItem(game, cards, "Card" + std::to_string(i + 1), "Art/Card/Back",
                                                         at, kCard, {0, 0}, 30, {150, 44}));
    }

    game->Gold = kGold;
    game->ChooseAC = Resources::LoadAudioClip("Sound/Clip/Scene/ChooseAC");
    game->FlipCardAC = Resources::LoadAudioClip("Sound/Clip/Scene/FlipCardAC");

    content->SetActive(false);
    return game->gameObject;
}
