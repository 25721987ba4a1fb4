// The rose garden by night: a crimson night sky with a full moon over the reels, a rose-gold board with five
// chests on a bed of roses, a glow behind each chest and its prize written across it.
#include <string>

#include "bonus/New1TheElfOfTheRoseBonus.h"
#include "engine/AnimatedPicture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/SceneKit.h"

namespace {

const Color kRoseGold = Color::Hex(0xffd9b0);
const Color kPetal = Color::Hex(0xffb3c7);
constexpr float kChestSpacing = 178;
constexpr float kChestY = -20;
const Vector2 kChestSize{164, 148};

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    return g;
}

Image* Decor(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
             float alpha = 1.0f) {
    Image* img = SceneKit::Picture(parent, name, path, position, size);
    img->raycastTarget = false;
    img->color.a = alpha;
    return img;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Vector2 size, Color color) {
    Text* t = SceneKit::Label(parent, name, text, position, fontSize, color);
    t->gameObject->size = size;
    t->outline = true;
    t->outlineColor = Color::Hex(0x3a0614);
    return t;
}

// A swaying decoration: a rose basket or a lone rose, each at the speed the game gives it.
AnimatedPicture* Swaying(GameObject* parent, const std::string& name, const std::string& path, Vector2 position,
                         float size, float degrees) {
    GameObject* g = Node(parent, name, position, {size, size});
    auto* picture = g->AddComponent<AnimatedPicture>();
    picture->SetSprite(path);
    picture->raycastTarget = false;
    picture->clips["sway"] = {{}, 2.4f, AnimatedPicture::Motion::Swing, degrees};
    picture->SetAnimation("sway", true);
    return picture;
}

// The night garden behind the board, covering the whole canvas and catching every press around the board.
void BuildBackdrop(GameObject* content, Vector2 canvasCentre) {
    GameObject* back = Node(content, "Backdrop", canvasCentre, kCanvasSize);
    auto* sky = back->AddComponent<Image>();
    sky->SetSprite("Art/Gradient/1280x720/12040f/5a0b26");
    Decor(back, "Haze", "Art/Radial/1280x720/a3164a66/12040f00", {0, 40}, kCanvasSize);
    Decor(back, "MoonGlow", "Art/Glow/320/ffe3ef", {-470, 220}, {300, 300}, 0.55f);
    Decor(back, "Moon", "Art/Emoji/1F315/128", {-470, 220}, {110, 110});
    const Vector2 stars[] = {{-250, 290}, {-80, 250}, {150, 300}, {330, 260}, {520, 300}, {600, 180}, {-600, 90}};
    for (size_t i = 0; i < std::size(stars); ++i)
        Decor(back, "Star" + std::to_string(i), "Art/Sparkle/64", stars[i], {28 + 6.0f * float(i % 3), 28 + 6.0f * float(i % 3)}, 0.8f);
    // A hedge of roses along the foot of the screen.
    for (int i = 0; i < 11; ++i)
        Decor(back, "Rose" + std::to_string(i), "Art/Emoji/1F339/96", {-600 + 120.0f * float(i), -262 + 12.0f * float(i % 2)},
              {84, 84});
}

}  // namespace

GameObject* BuildNew1TheElfOfTheRoseBonus(GameObject* parent, Image* /*fade*/) {
    ERR_FAIL_NULL_V(parent, nullptr);
    // The game opens straight onto its board: no fade.
    GameObject* root = Node(parent, "New1TheElfOfTheRoseBonus", {0, 0}, kCanvasSize);
    root->SetActive(false);
    auto* game = root->AddComponent<New1TheElfOfTheRoseBonus>();
    const Vector3 origin = parent->position();
    const Vector2 canvasCentre{-origin.x, -origin.y};

    GameObject* content = Node(root, "RewardFather", {0, 0}, kCanvasSize);
    game->RewardFather = content;
    BuildBackdrop(content, canvasCentre);

    // The board: a crimson panel in a rose-gold frame, the title above it.
    GameObject* board = Node(content, "Board", {0, -6}, {940, 460});
    Decor(board, "BoardGlow", "Art/Glow/1024/ff5c8a", {0, 0}, {1100, 620}, 0.35f);
    Decor(board, "Panel", "Art/Panel/940x460/4a0a22", {0, 0}, {940, 460});
    Decor(board, "Frame", "Art/Frame/960x480/RoseGold", {0, 0}, {960, 480});
    Decor(board, "Title", "Art/Banner/PICK A ROSE CHEST", {0, 232}, {620, 124});
    Words(board, "Hint", "Open one chest and win the prize inside", {0, 150}, 28, {800, 40}, kPetal);
    game->LightOn = Resources::LoadSprite("Art/Glow/256/ffd27a");
    game->LightOff = Resources::LoadSprite("Art/Glow/256/9e1846");

    for (int i = 0; i < ChestPickRules::kChests; ++i) {
        const std::string n = std::to_string(i);
        const float x = kChestSpacing * float(i - 2);
        GameObject* slot = Node(board, "Slot" + n, {x, kChestY}, {kChestSize.x + 10, 300});
        Image* light = Decor(slot, "Light" + n, "Art/Glow/256/9e1846", {0, 6}, {280, 280});
        light->gameObject->SetActive(false);
        game->Light.push_back(light);
        Decor(slot, "Petals", "Art/Emoji/1F339/64", {-64, -78}, {46, 46});
        game->Chests.push_back(SceneKit::PushButton(slot, "Chest" + n, "Art/Chest/Closed", {0, 0}, kChestSize));
        Text* prize = Words(slot, "Reward" + n, "", {0, -4}, 44, {kChestSpacing, 60}, kRoseGold);
        prize->gameObject->SetActive(false);
        game->Rewards.push_back(prize);
    }

    // Baskets of roses at the ends of the board and the rose-bush posts beside it.
    game->Basket.push_back(Swaying(board, "BasketLeft", "Art/Emoji/1F9FA/128", {-400, -196}, 96, 6));
    game->Basket.push_back(Swaying(board, "BasketRight", "Art/Emoji/1F9FA/128", {400, -196}, 96, 6));
    game->Basket.push_back(Swaying(board, "RoseLeft", "Art/Emoji/1F339/128", {-420, 190}, 80, 10));
    game->Basket.push_back(Swaying(board, "RoseRight", "Art/Emoji/1F339/128", {420, 190}, 80, 10));
    game->Basket.push_back(Swaying(board, "Tulip", "Art/Emoji/1F337/96", {0, -214}, 70, 8));

    game->OpenChestAC = Resources::LoadAudioClip("Sound/Clip/Scene/OpenChestAC");
    return root;
}
