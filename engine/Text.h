#pragma once
// A line (or a few lines) of text centred in the object's rectangle unless aligned otherwise.
#include <string>

#include "engine/Graphic.h"

class Text : public Graphic {
public:
    COMPONENT(Text)
    Text() { raycastTarget = false; }
    enum class Alignment { Left, Center, Right };
    std::string text;
    float fontSize = 32;
    bool bold = false;
    Alignment alignment = Alignment::Center;
    // Middle: the lines centred in the rectangle; Top: they start at its top edge; Bottom: the last line
    // sits on its bottom edge (a log whose newest line must stay in sight).
    enum class VerticalAlignment { Middle, Top, Bottom };
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // An outline makes numbers readable over busy pictures.
    bool outline = false;
    Color outlineColor = Color::black();
    // Lines longer than the rectangle's width break between words (pay texts, messages).
    bool wrap = false;
};
