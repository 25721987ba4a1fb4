#pragma once
// Small helpers the scene builders share to put pictures, texts and buttons on the canvas.
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace SceneKit {
// An empty object at a position with a size.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size = {100, 100});
// A text whose box has the given size rather than one fitted to its first words.
Text* SizedLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
                 Vector2 size, Color color = Color::white());
// A picture from a resource path, at its own size unless a size is given.
Image* Picture(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 position,
               Vector2 size = {0, 0});
// A flat rectangle of one colour (panels, masks, bars).
Image* Plate(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Color color = Color::white(), bool bold = true);
// A button on a picture (or a plate when the path is empty), with an optional caption.
Button* PushButton(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 position,
                   Vector2 size, const std::string& caption = "", float fontSize = 30);
}  // namespace SceneKit
