#pragma once
// Builder helpers the pick games' scenes share: the chest picks of the New1Vamo machines and the two-stage
// picks of the New2Fishman machines. Each game's builder keeps its own looks (paths, colours, places) and
// calls these for the pieces every board of its kind has.
#include <string>

#include "scenes/SceneKit.h"
#include "engine/AnimatedPicture.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

class BonusGameFrame;
class Button;
class MultiPickGame;

namespace PickSceneKit {

using SceneKit::Node;
// A hidden game's root under parent, covering the canvas, with the game component on it; fade is its entry
// and exit transition (none when null).
template <class Game>
Game* AddGame(GameObject* parent, const std::string& name, Image* fade = nullptr) {
    GameObject* root = Node(parent, name, {0, 0}, kCanvasSize);
    root->SetActive(false);
    Game* game = root->AddComponent<Game>();
    game->RewardTransitions = fade;
    return game;
}
// The game's content panel (its RewardFather), covering the canvas.
GameObject* AddContent(BonusGameFrame* game);

// A picture that takes no taps, at alpha.
Image* Decor(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
             float alpha = 1.0f);
// A picture turned by turn degrees.
Image* Turned(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
              float turn = 0);
// A text in a box of size.
inline Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 position,
                   float fontSize, Vector2 size, Color color) {
    return SceneKit::SizedLabel(parent, name, text, position, fontSize, size, color);
}
// The same with an outline of outlineColor.
Text* OutlinedWords(GameObject* parent, const std::string& name, const std::string& text, Vector2 position,
                    float fontSize, Vector2 size, Color color, Color outlineColor);
// A picture that plays one looping clip of motion (amount, one cycle in seconds), taking no taps.
AnimatedPicture* Moving(GameObject* parent, const std::string& name, const std::string& path, Vector2 position,
                        Vector2 size, AnimatedPicture::Motion motion, float amount, float seconds,
                        const std::string& clip = "play");
// The path of an emoji picture at a size.
std::string Emoji(const char* codepoint, int size);

// A chest pick's board in its content: the glow, the panel, the frame, the title banner above and the hint.
struct ChestBoardLook {
    std::string glow;
    float glowAlpha = 1.0f;
    std::string panel;
    std::string frame;
    std::string title;
    float titleWidth = 0;
    std::string hint;
    float hintWidth = 0;
    Color hintColor;
    Color outline;  // of the hint
};
GameObject* AddChestBoard(GameObject* content, const ChestBoardLook& look);

// A two-stage pick's backdrop: a gradient over the whole canvas (at screen, in the content's space) that takes
// the taps meant for the reels underneath, and a light over it.
void AddPickBackdrop(GameObject* content, Vector2 screen, const std::string& gradient, const std::string& lightName,
                     const std::string& light);
// A two-stage pick's board: its glow, the plate and the gold frame.
void AddPickBoard(GameObject* content, const std::string& glow, const std::string& plate);
// Its heading on the left: the title banner at titleY, the emblem beside it and the hint (wrapped) below.
struct PickHeading {
    std::string title;
    float titleY = 0;
    float titleScale = 1.0f;
    std::string emblemName;
    std::string emblem;
    Vector2 emblemSize;
    float emblemTurn = 0;
    std::string hint;
    Color hintColor;
};
void AddPickHeading(GameObject* content, const PickHeading& heading);
// The first stage's three items in their holder, 300 apart, each with its number (hidden) under it.
void AddNumberItems(MultiPickGame* game, GameObject* holder, const std::string& itemName, const std::string& picture,
                    Vector2 size, Color numberColor);
// One second-stage item: a button that waits closed and not pickable, with its prize (grey, hidden) on it.
Button* AddPrizeItem(MultiPickGame* game, GameObject* holder, const std::string& name, const std::string& picture,
                     Vector2 at, Vector2 size, Vector2 prizeAt, float prizeFontSize, Vector2 prizeSize);

}  // namespace PickSceneKit
