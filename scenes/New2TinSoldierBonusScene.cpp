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
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/SceneKit.h"

namespace {

const Color kGold = Color::Hex(0xffd54a);
const Color kPaper = Color::Hex(0xf3e6d0);
constexpr Vector2 kBoard{1200, 600};
constexpr Vector2 kDrum{150, 150};
constexpr Vector2 kCard{112, 157};
constexpr float kDrumSpacing = 300;
// Where the cards come to rest; they wait New2TinSoldierBonus::kCardsSlide to the right of it.
constexpr Vector2 kCardsAtRest{170, 0};
constexpr float kCardColumn = 150;
constexpr float kCardRow = 176;

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size = {100, 100}) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    return g;
}

Image* Decor(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
             float turn = 0) {
    Image* img = SceneKit::Picture(parent, name, path, position, size);
    img->gameObject->localEulerAngles.z = turn;
    return img;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Vector2 size, Color color) {
    Text* t = SceneKit::Label(parent, name, text, position, fontSize, color);
    t->gameObject->size = size;
    return t;
}

std::string Emoji(const char* codepoint, int size) {
    return std::string("Art/Emoji/") + codepoint + "/" + std::to_string(size);
}

}  // namespace

GameObject* BuildNew2TinSoldierBonus(GameObject* parent, Image* fade) {
    GameObject* root = Node(parent, "New2TinSoldierBonus", {0, 0}, kCanvasSize);
    root->SetActive(false);
    auto* game = root->AddComponent<New2TinSoldierBonus>();
    game->RewardTransitions = fade;

    // The parent's origin is the middle of the reel window; the backdrop covers the whole canvas.
    const Vector2 screen = parent ? parent->anchoredPosition() * -1.0f : Vector2{0, 0};
    GameObject* content = Node(root, "RewardFather", {0, 0}, kCanvasSize);
    game->RewardFather = content;

    Image* nursery = SceneKit::Picture(content, "Backdrop", "Art/Gradient/1280x720/1c2f7a/070c2b", screen, kCanvasSize);
    nursery->raycastTarget = true;  // the reels underneath take no taps while the game is up
    SceneKit::Picture(content, "Candlelight", "Art/Radial/1280x720/c6283855/00000000", screen, kCanvasSize);
    Decor(content, "GuardLeft", Emoji("1F482", 128), screen + Vector2{-585, -280}, {120, 120});
    Decor(content, "GuardRight", Emoji("1F482", 128), screen + Vector2{585, -280}, {120, 120});
    Decor(content, "StarLeft", "Art/Star/64", screen + Vector2{-600, 310}, {56, 56}, 15);
    Decor(content, "StarRight", "Art/Star/64", screen + Vector2{600, 310}, {56, 56}, -15);

    // The board: navy felt in a gold frame, with a red stripe under the title.
    SceneKit::Picture(content, "BoardGlow", "Art/Glow/1024/e53950", {0, 0}, {1280, 760});
    SceneKit::Picture(content, "Board", "Art/Plate/1200x600/14235e", {0, 0}, kBoard);
    SceneKit::Picture(content, "BoardFrame", "Art/Frame/1200x600/Gold", {0, 0}, kBoard);
    SceneKit::Picture(content, "TitleStripe", "Art/Plate/460x70/b71c2c", {-360, 222}, {460, 70});
    Image* title = SceneKit::Picture(content, "Title", "Art/Banner/THE TIN SOLDIER", {-360, 226});
    title->gameObject->localScale = Vector3::one() * 0.4f;
    Decor(content, "Ballerina", Emoji("1FA70", 128), {-585, 226}, {80, 80}, 12);
    Words(content, "Hint", "BEAT A DRUM TO LEARN HOW MANY CARDS YOU MAY TURN", {-360, -236}, 20, {440, 60}, kPaper)
        ->wrap = true;

    // First stage: three drums hiding 2, 3 and 4; the one picked marches aside (to -480 in their holder),
    // the others fall away.
    GameObject* drums = Node(content, "RewardNumberChests", {0, 0}, {900, 300});
    SceneKit::Picture(drums, "Spotlight", "Art/Glow/256/ffd54a", {-480, -10}, {280, 280});
    for (int k = 0; k < MultiPickRules::kItems; ++k) {
        const Vector2 at{(float(k) - 1.0f) * kDrumSpacing, 0};
        Button* drum = SceneKit::PushButton(drums, "Drum" + std::to_string(k + 1), Emoji("1F941", 160), at, kDrum);
        game->RewardNumberChests.push_back(drum);
        Text* number = Words(drum->gameObject, "Number", "", {0, -100}, 64, {160, 80}, kGold);
        number->gameObject->SetActive(false);
        game->RewardNumberText.push_back(number);
    }

    // Second stage: nine cards, three rows of three, waiting off the screen to the right.
    game->ClosedCard = Resources::LoadSprite("Art/Card/Back");
    game->OpenedCard = Resources::LoadSprite("Art/Card/Front");
    GameObject* cards = Node(content, "CardsFather", kCardsAtRest + Vector2{New2TinSoldierBonus::kCardsSlide, 0},
                             {480, 560});
    game->CardsFather = cards;
    for (int i = 0; i < MultiPickRules::kBoxes; ++i) {
        const Vector2 at{(float(i % 3) - 1.0f) * kCardColumn, (1.0f - float(i / 3)) * kCardRow};
        Button* card = SceneKit::PushButton(cards, "Card" + std::to_string(i + 1), "Art/Card/Back", at, kCard);
        card->interactable = false;
        game->Cards.push_back(card);
        Text* prize = Words(card->gameObject, "Prize", "", {0, 0}, 30, {150, 44}, Color::grey());
        prize->gameObject->SetActive(false);
        game->RewardText.push_back(prize);
    }

    game->Gold = kGold;
    game->ChooseAC = Resources::LoadAudioClip("Sound/Clip/Scene/ChooseAC");
    game->FlipCardAC = Resources::LoadAudioClip("Sound/Clip/Scene/FlipCardAC");

    content->SetActive(false);
    return root;
}
