/*
 * Hit-tests a graphic by carrying the world point into its local space, and sets an image's
 * picture and size.
 */
#include "engine/Image.h"

#include "engine/GameObject.h"

bool Graphic::Contains(Vector2 world) const {
    if (!gameObject) return false;
    Affine2D inv;
    if (!gameObject->WorldMatrix().Invert(inv)) return false;
    Vector2 p = inv.Apply(world);
    // The pivot is the centre, so a width of 100 accepts -50 to 50, edges included.
    Vector2 half = gameObject->size * 0.5f;
    return p.x >= -half.x && p.x <= half.x && p.y >= -half.y && p.y <= half.y;
}

void Image::SetNativeSize() {
    if (sprite && gameObject) gameObject->size = sprite->Size();
}

void Image::SetSprite(SpritePtr s, bool nativeSize) {
    sprite = std::move(s);
    if (nativeSize) SetNativeSize();
}

void Image::SetSprite(const std::string& path, bool nativeSize) { SetSprite(Resources::LoadSprite(path), nativeSize); }
