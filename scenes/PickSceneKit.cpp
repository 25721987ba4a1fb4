/*
 * Builds the scene pieces that several pick games share: the content panel, still and moving
 * pictures, boards, headings and item buttons. The helpers keep no state between calls; each adds
 * child nodes under the parent it is given, and those that take a game also record the result in
 * that game's fields. AddContent comes first, because its panel is the parent the backdrops,
 * boards and headings are put on. Later siblings draw over earlier ones, so the order of calls is
 * also the order of layers, back to front.
 */
#include "scenes/PickSceneKit.h"

#include "bonus/MultiPickGame.h"
#include "engine/Button.h"
#include "scenes/SceneKit.h"

namespace PickSceneKit {

namespace {
constexpr Vector2 kPickBoard{1200, 600};
constexpr float kItemSpacing = 300;
}  // namespace

GameObject* AddContent(BonusGameFrame* game) {
    GameObject* content = Node(game->gameObject, "RewardFather", {0, 0}, kCanvasSize);
    game->RewardFather = content;
    return content;
}

Image* Decor(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
             float alpha) {
    Image* img = SceneKit::Picture(parent, name, path, position, size);
    img->raycastTarget = false;
    img->color.a = alpha;
    return img;
}

Image* Turned(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
              float turn) {
    Image* img = SceneKit::Picture(parent, name, path, position, size);
    img->gameObject->localEulerAngles.z = turn;
    return img;
}

Text* OutlinedWords(GameObject* parent, const std::string& name, const std::string& text, Vector2 position,
                    float fontSize, Vector2 size, Color color, Color outlineColor) {
    Text* t = Words(parent, name, text, position, fontSize, size, color);
    t->outline = true;
    t->outlineColor = outlineColor;
    return t;
}

AnimatedPicture* Moving(GameObject* parent, const std::string& name, const std::string& path, Vector2 position,
                        Vector2 size, AnimatedPicture::Motion motion, float amount, float seconds,
                        const std::string& clip) {
    GameObject* g = Node(parent, name, position, size);
    auto* picture = g->AddComponent<AnimatedPicture>();
    picture->SetSprite(path);
    picture->raycastTarget = false;
    // The clip must be stored under its name before SetAnimation asks for that name on the next
    // line.
    picture->clips[clip] = {{}, seconds, motion, amount};
    picture->SetAnimation(clip, true);
    return picture;
}

// Emoji("1F437", 192) gives "Art/Emoji/1F437/192".
std::string Emoji(const char* codepoint, int size) {
    return std::string("Art/Emoji/") + codepoint + "/" + std::to_string(size);
}

GameObject* AddChestBoard(GameObject* content, const ChestBoardLook& look) {
    // The frame reaches 10 units past the panel on each side and the glow 80. The title, 124 high
    // around y 232, spans 170 to 294 and so straddles the panel's top edge at 230; the hint below
    // it spans 130 to 170 and just clears it.
    GameObject* board = Node(content, "Board", {0, -6}, {940, 460});
    Decor(board, "BoardGlow", look.glow, {0, 0}, {1100, 620}, look.glowAlpha);
    Decor(board, "Panel", look.panel, {0, 0}, {940, 460});
    Decor(board, "Frame", look.frame, {0, 0}, {960, 480});
    Decor(board, "Title", look.title, {0, 232}, {look.titleWidth, 124});
    OutlinedWords(board, "Hint", look.hint, {0, 150}, 28, {look.hintWidth, 40}, look.hintColor, look.outline);
    return board;
}

void AddPickBackdrop(GameObject* content, Vector2 screen, const std::string& gradient, const std::string& lightName,
                     const std::string& light) {
    Image* back = SceneKit::Picture(content, "Backdrop", gradient, screen, kCanvasSize);
    back->raycastTarget = true;  // the reels underneath take no taps while the game is up
    SceneKit::Picture(content, lightName, light, screen, kCanvasSize);
}

void AddPickBoard(GameObject* content, const std::string& glow, const std::string& plate) {
    SceneKit::Picture(content, "BoardGlow", glow, {0, 0}, {1280, 760});
    SceneKit::Picture(content, "Board", plate, {0, 0}, kPickBoard);
    SceneKit::Picture(content, "BoardFrame", "Art/Frame/1200x600/Gold", {0, 0}, kPickBoard);
}

void AddPickHeading(GameObject* content, const PickHeading& heading) {
    // No size is passed, so the banner keeps its own proportions and titleScale changes both sides
    // alike.
    Image* title = SceneKit::Picture(content, "Title", heading.title, {-360, heading.titleY});
    title->gameObject->localScale = Vector3::one() * heading.titleScale;
    Turned(content, heading.emblemName, heading.emblem, {-585, heading.titleY}, heading.emblemSize, heading.emblemTurn);
    Words(content, "Hint", heading.hint, {-360, -236}, 20, {440, 60}, heading.hintColor)->wrap = true;
}

void AddNumberItems(MultiPickGame* game, GameObject* holder, const std::string& itemName, const std::string& picture,
                    Vector2 size, Color numberColor) {
    for (int k = 0; k < MultiPickRules::kItems; ++k) {
        // Subtracting 1 centres three items on the holder: k = 0, 1, 2 gives x = -300, 0, 300.
        // Another item count would need another offset.
        const Vector2 at{(float(k) - 1.0f) * kItemSpacing, 0};
        Button* item = SceneKit::PushButton(holder, itemName + std::to_string(k + 1), picture, at, size);
        game->RewardNumberChests.push_back(item);
        Text* number = Words(item->gameObject, "Number", "", {0, -100}, 64, {160, 80}, numberColor);
        number->gameObject->SetActive(false);
        // Button and number are pushed in the same pass, so equal indexes in the two lists mean
        // the same item.
        game->RewardNumberText.push_back(number);
    }
}

Button* AddPrizeItem(MultiPickGame* game, GameObject* holder, const std::string& name, const std::string& picture,
                     Vector2 at, Vector2 size, Vector2 prizeAt, float prizeFontSize, Vector2 prizeSize) {
    Button* item = SceneKit::PushButton(holder, name, picture, at, size);
    item->interactable = false;
    Text* prize = Words(item->gameObject, "Prize", "", prizeAt, prizeFontSize, prizeSize, Color::grey());
    prize->gameObject->SetActive(false);
    // Only the prize text is recorded in the game; the button goes back to the caller to store.
    // The order of calls therefore decides each prize's index in RewardText.
    game->RewardText.push_back(prize);
    return item;
}

}  // namespace PickSceneKit
