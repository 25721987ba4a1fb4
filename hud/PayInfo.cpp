/*
 * Builds a symbol's pay text and fills one cell with it and the picture, skipping a reference that
 * is not set.
 */
#include "hud/PayInfo.h"

#include "engine/References.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void PayInfo::References(ReferenceVisitor& v) { REFERENCES(v, imgIcon, txtPay); }

std::string PayInfo::PayLines(const std::vector<int32_t>& betCard, int reels) {
    std::string out;
    for (int b = 0; b < reels; ++b) {
        // Index 0 is two of a kind: {0, 5} with two reels gives "\n3X = 5 X BET\n". Reels beyond
        // the end of betCard count as empty.
        if (b < static_cast<int>(betCard.size()) && betCard[size_t(b)] != 0)
            out += std::to_string(b + 2) + "X = " + std::to_string(betCard[size_t(b)]) + " X BET";
        if (b <= 2) out += "\n";
    }
    return out;
}

void PayInfo::SetCardPay(SpritePtr sprIcon, const std::string& text) {
    if (imgIcon) {
        imgIcon->SetSprite(sprIcon, true);
        imgIcon->gameObject->size = {164, 164};
    }
    if (txtPay) txtPay->text = text;
}
