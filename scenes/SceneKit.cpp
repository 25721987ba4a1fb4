#include "scenes/SceneKit.h"

namespace SceneKit {

Image* Picture(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 position,
               Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    Image* img = g->AddComponent<Image>();
    img->raycastTarget = false;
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

}  // namespace SceneKit
