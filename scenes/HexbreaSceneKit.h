#pragma once
// What the builders of the Snow Queen, Thumbelina and coin-grab games share beyond SceneKit: bare nodes, texts
// of a given size and the hidden game object whose content is laid out in canvas positions.
#include <span>
#include <string>

#include "scenes/SceneKit.h"
#include "bonus/BonusGameFrame.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace HexbreaSceneKit {
using SceneKit::Node;
using SceneKit::SizedLabel;
// The content panel "RewardFather" over the whole canvas: its origin is the canvas centre, wherever the
// parent (the machine's overlay) lies on it.
GameObject* CanvasContent(GameObject* root, const GameObject* parent);

// The Thumbelina games' meadow over the whole canvas: a gradient that takes every press meant for the reels
// under it, a sun (its glow at sunAlpha) and tulips and blossoms in turn at the given places.
void BuildMeadow(GameObject* content, const std::string& gradient, Vector2 sunAt, Vector2 sunSize, float sunAlpha,
                 std::span<const Vector2> tulips);

// A bonus game's object under parent, hidden until the dispatcher shows it, with the game's component, its
// fade and its canvas-wide content wired.
template <class Game>
Game* BuildHiddenGame(GameObject* parent, const std::string& name, Image* fade) {
    GameObject* root = Node(parent, name, {0, 0}, kCanvasSize);
    root->SetActive(false);
    auto* game = root->AddComponent<Game>();
    game->RewardTransitions = fade;
    game->RewardFather = CanvasContent(root, parent);
    return game;
}
}  // namespace HexbreaSceneKit
