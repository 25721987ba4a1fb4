#pragma once
// Small helpers the scene builders share to put pictures, texts and buttons on the canvas.
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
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
// "<w>x<h>" of a size, and the paths of a rounded plate and of a popup panel of that size and colour.
std::string Size(Vector2 size);
std::string PlatePath(Vector2 size, const char* colour);
std::string PanelPath(Vector2 size, const char* colour);
// "rrggbb" of a colour, for the paths of generated pictures.
std::string HexOf(Color c);
// A flat rectangle; `blocks` makes it catch presses (masks and modal backdrops).
Image* Shade(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size, bool blocks);
// A button with its own words, on a pill of one colour ("2fb344").
Button* WordButton(GameObject* parent, const std::string& name, const std::string& words, const char* colour,
                   Vector2 position, Vector2 size);
// What the test driver's state lists among the open panels: objects with this tag.
inline constexpr const char* kPanelTag = "Panel";
// The game's two golds: the pale gold of captions and amounts, and the warmer gold of coin sums and prizes.
inline constexpr Color kGold = Color::Hex(0xffe08a);
inline constexpr Color kWarmGold = Color::Hex(0xffd54a);
// A popup panel: hidden, centred on its parent (or at position), gold-framed, with a gold title when given.
GameObject* Popup(GameObject* parent, const std::string& name, Vector2 size, const std::string& title,
                  Vector2 position = {0, 0});
}  // namespace SceneKit
