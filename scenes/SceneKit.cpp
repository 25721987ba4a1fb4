/*
 * Creates canvas objects that carry an image, a text or a button and returns the new component or
 * object, so that a builder can adjust it further. Several helpers are thin layers over Node,
 * Label, Plate and PushButton. Paths of generated pictures carry size and colour in their text, so
 * another size asks for another picture. Plain pictures and plates let presses through, while
 * Shade can catch them.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cstdio>

namespace SceneKit {

Image* Picture(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 position,
               Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    Image* img = g->AddComponent<Image>();
    img->raycastTarget = false;
    // Only the width decides: with size.x at 0 or below the sprite's own size is asked for and
    // size.y is ignored.
    img->SetSprite(spritePath, size.x <= 0);
    if (size.x > 0) g->size = size;
    return img;
}

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    return g;
}

Text* SizedLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
                 Vector2 size, Color color) {
    Text* t = Label(parent, name, text, position, fontSize, color);
    t->gameObject->size = size;
    return t;
}

Image* Plate(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size) {
    GameObject* g = Node(parent, name, position, size);
    Image* img = g->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Color color, bool bold) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    // An estimate from the length, not a measurement: "SUBMIT" at 30 gives 30 * 6 * 0.7 + 20 = 146
    // by 42. size() counts bytes, so accented letters in UTF-8 widen the box, and a text set later
    // does not refit it.
    g->size = {fontSize * float(text.size()) * 0.7f + 20, fontSize * 1.4f};
    Text* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->outline = true;
    return t;
}

Button* PushButton(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 position,
                   Vector2 size, const std::string& caption, float fontSize) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    Image* img = g->AddComponent<Image>();
    if (!spritePath.empty()) img->SetSprite(spritePath);
    else img->color = Color::Hex(0x2f7d32);
    Button* b = g->AddComponent<Button>();
    if (!caption.empty()) {
        Text* t = Label(g, "Caption", caption, {0, 0}, fontSize);
        t->gameObject->size = size;
    }
    return b;
}

std::string Size(Vector2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }
std::string PlatePath(Vector2 s, const char* colour) { return "Art/Plate/" + Size(s) + "/" + colour; }
std::string PanelPath(Vector2 s, const char* colour) { return "Art/Panel/" + Size(s) + "/" + colour; }

std::string HexOf(Color c) {
    // Clamping comes first so that each value fits two digits. Adding 0.5 rounds, so 0.5 becomes
    // 128 and prints as 80. Alpha is dropped.
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

Image* Shade(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size, bool blocks) {
    Image* img = Plate(parent, name, color, position, size);
    img->raycastTarget = blocks;
    return img;
}

Button* WordButton(GameObject* parent, const std::string& name, const std::string& words, const char* colour,
                   Vector2 position, Vector2 size) {
    // The words are part of the picture's path and no caption is passed, so there is no Text child
    // to change later.
    return PushButton(parent, name, "Art/TextButton/" + Size(size) + "/" + colour + "/Normal/" + words, position, size);
}

GameObject* Popup(GameObject* parent, const std::string& name, Vector2 size, const std::string& title, Vector2 position) {
    GameObject* panel = Node(parent, name, position, size);
    auto* plate = panel->AddComponent<Image>();
    plate->SetSprite(PanelPath(size, "3b1a6e"));
    // The title sits 60 below the top edge: at height 420 that is y = 210 - 60 = 150.
    if (!title.empty())
        SizedLabel(panel, "Title", title, {0, size.y * 0.5f - 60}, 34, {size.x - 60, 50}, Color::Hex(0xffe08a));
    panel->tag = kPanelTag;
    panel->SetActive(false);
    return panel;
}

}  // namespace SceneKit
