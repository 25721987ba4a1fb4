#pragma once
// One card of the lucky card's row: its suit, the suit picture and the back. Face up it shows its suit at
// scale 1; face down its back at scale 1.2.
#include <cstdint>

#include "engine/Component.h"

class Image;

// The four suits in this order; hei and ying are black, hong and fang red.
enum class LuckyCardType : int32_t { hei = 0, hong = 1, ying = 2, fang = 3 };
inline constexpr int kLuckyCardTypes = 4;
constexpr bool IsRed(LuckyCardType t) { return t == LuckyCardType::hong || t == LuckyCardType::fang; }

class LuckyCard : public Component {
public:
    COMPONENT(LuckyCard)

    LuckyCardType cardType = LuckyCardType::hei;
    Image* imgType = nullptr;
    Image* imgBg = nullptr;

    void SetFaceUp(bool faceUp);
    bool IsFaceUp() const;
    void References(ReferenceVisitor& v) override;
};
