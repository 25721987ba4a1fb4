#pragma once
// A line (or a few lines) of text centred in the object's rectangle unless aligned otherwise.
#include <functional>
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
    // Shrink to fit: a text (not wrapped) wider or taller than its rectangle is drawn at the largest font
    // size that fits, never above fontSize nor below minFontSize, so a long balance stays in its frame.
    bool bestFit = false;
    float minFontSize = 10;

    // The font size the text is drawn at: fontSize, or the shrunken size with bestFit.
    float DrawnFontSize() const;
    // The size of the text as drawn, outline included, in the object's local units.
    Vector2 DrawnSize() const { return SizeAt(DrawnFontSize()); }
    // The size of the text at a font size, outline included.
    Vector2 SizeAt(float size) const;

    // How texts are measured: the front end installs its fonts' measure (width and height of the lines at a
    // font size, no outline); without one (headless) the widths come from the font's advance table.
    using Measure = std::function<Vector2(const std::string& text, int size, bool bold)>;
    static void SetMeasure(Measure measure);
    static Vector2 EstimatedSize(const std::string& text, int size, bool bold);
    // The outline's width in pixels around the letters at a font size.
    static int OutlineWidth(int size);

private:
    // The last fit, kept while the text, the sizes and the rectangle stay the same.
    mutable std::string fitText_;
    mutable float fitFor_ = -1, fitSize_ = 0;
    mutable Vector2 fitRect_;
    mutable bool fitBold_ = false, fitOutline_ = false;
    mutable unsigned fitMeasure_ = 0;
};
