/*
 * Lays out the shared meadow backdrop and a content node the size of the canvas, both through the
 * scene kits' helpers.
 */
#include "scenes/HexbreaSceneKit.h"

#include "scenes/SceneKit.h"

namespace HexbreaSceneKit {

void BuildMeadow(GameObject* content, const std::string& gradient, Vector2 sunAt, Vector2 sunSize, float sunAlpha,
                 std::span<const Vector2> tulips) {
    Image* meadow = SceneKit::Picture(content, "Meadow", gradient, {0, 0}, kCanvasSize);
    meadow->raycastTarget = true;
    SceneKit::Picture(content, "Sun", "Art/Glow/600/fffde7", sunAt, sunSize)->color.a = sunAlpha;
    // Alternates two pictures by index, the even ones taking the second path named here.
    for (size_t i = 0; i < tulips.size(); ++i)
        SceneKit::Picture(content, "Tulip" + std::to_string(i), i % 2 ? "Art/Emoji/1F338/96" : "Art/Emoji/1F337/96",
                          tulips[i], {84, 84});
}

GameObject* CanvasContent(GameObject* root, const GameObject* parent) {
    // Cancels the parent's offset: a parent at (100, -50) gives a node at (-100, 50).
    const Vector3 origin = parent ? parent->position() : Vector3::zero();
    return Node(root, "RewardFather", {-origin.x, -origin.y}, kCanvasSize);
}

}  // namespace HexbreaSceneKit
