#pragma once
// A picture drawn over the object's rectangle, tinted; a filled image shows only fillAmount of itself.
#include "engine/Graphic.h"
#include "engine/Resources.h"

class Image : public Graphic {
public:
    COMPONENT(Image)
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 starts at the bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Size the object's rectangle to the picture.
    void SetNativeSize();
    // Set the picture (by value or path) and, when asked, size to it.
    void SetSprite(SpritePtr s, bool nativeSize = false);
    void SetSprite(const std::string& path, bool nativeSize = false);
};
