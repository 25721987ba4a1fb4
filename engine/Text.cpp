#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace {
Text::Measure& CurrentMeasure() {
    static Text::Measure measure;
    return measure;
}
// Changes with every new measure, so a fit made with the old one is made again.
unsigned measureGeneration = 1;

// Advance widths of the game's font (DejaVu Sans), in ems: digits, the separators and blanks exactly, every
// other letter by the font's average.
float Advance(unsigned char c, bool bold) {
    if (c >= '0' && c <= '9') return bold ? 0.696f : 0.636f;
    if (c == ',' || c == '.') return bold ? 0.380f : 0.318f;
    if (c == ' ') return bold ? 0.348f : 0.318f;
    if (c >= 0x80 && c < 0xC0) return 0;  // a continuation byte of a UTF-8 letter
    return bold ? 0.72f : 0.64f;
}
constexpr float kLineHeight = 1.164f;  // the font's line height in ems
}  // namespace

void Text::SetMeasure(Measure measure) {
    CurrentMeasure() = std::move(measure);
    ++measureGeneration;
}

int Text::OutlineWidth(int size) { return std::max(1, int(std::lround(float(size) / 14.0f))); }

Vector2 Text::EstimatedSize(const std::string& text, int size, bool bold) {
    float widest = 0, width = 0;
    int lines = 1;
    for (char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        width += Advance(static_cast<unsigned char>(ch), bold);
    }
    widest = std::max(widest, width);
    return {std::ceil(widest * float(size)), std::ceil(kLineHeight * float(size)) * float(lines)};
}

Vector2 Text::SizeAt(float size) const {
    const int px = std::max(1, int(std::lround(size)));
    const Measure& measure = CurrentMeasure();
    Vector2 s = measure ? measure(text, px, bold) : EstimatedSize(text, px, bold);
    if (outline && !text.empty()) {
        const float ring = 2.0f * float(OutlineWidth(px));
        s.x += ring;
        s.y += ring;
    }
    return s;
}

float Text::DrawnFontSize() const {
    if (!bestFit || wrap || text.empty() || !gameObject) return fontSize;
    const Vector2 rect = gameObject->size;
    if (fitFor_ == fontSize && fitText_ == text && fitRect_.x == rect.x && fitRect_.y == rect.y && fitBold_ == bold &&
        fitOutline_ == outline && fitMeasure_ == measureGeneration)
        return fitSize_;
    const float smallest = std::min(minFontSize, fontSize);
    float size = fontSize;
    Vector2 s = SizeAt(size);
    if (s.x > rect.x || s.y > rect.y) {
        // Start from the proportional guess, then step down a point at a time past the rounding.
        const float scale = std::min(s.x > 0 ? rect.x / s.x : 1.0f, s.y > 0 ? rect.y / s.y : 1.0f);
        size = std::max(smallest, std::floor(fontSize * scale));
        for (s = SizeAt(size); size > smallest && (s.x > rect.x || s.y > rect.y); s = SizeAt(size))
            size = std::max(smallest, size - 1);
    }
    fitText_ = text;
    fitFor_ = fontSize;
    fitRect_ = rect;
    fitBold_ = bold;
    fitOutline_ = outline;
    fitMeasure_ = measureGeneration;
    fitSize_ = size;
    return size;
}
