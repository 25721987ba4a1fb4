#include "scenes/HexbreaSceneKit.h"

#include "scenes/SceneKit.h"

namespace HexbreaSceneKit {

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    return g;
}

Text* SizedLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
                 Vector2 size, Color color) {
    Text* t = SceneKit::Label(parent, name, text, position, fontSize, color);
    t->gameObject->size = size;
    return t;
}

void BuildMeadow(GameObject* content, const std::string& gradient, Vector2 sunAt, Vector2 sunSize, float sunAlpha,
                 std::span<const Vector2> tulips) {
    Image* meadow = SceneKit::Picture(content, "Meadow", gradient, {0, 0}, kCanvasSize);
    meadow->raycastTarget = true;
    SceneKit::Picture(content, "Sun", "Art/Glow/600/fffde7", sunAt, sunSize)->color.a = sunAlpha;
    for (size_t i = 0; i < tulips.size(); ++i)
        SceneKit::Picture(content, "Tulip" + std::to_string(i), i % 2 ? "Art/Emoji/1F338/96" : "Art/Emoji/1F337/96",
                          tulips[i], {84, 84});
}

GameObject* CanvasContent(GameObject* root, const GameObject* parent) {
    const Vector3 origin = parent ? parent->position() : Vector3::zero();
    return Node(root, "RewardFather", {-origin.x, -origin.y}, kCanvasSize);
}

}  // namespace HexbreaSceneKit
