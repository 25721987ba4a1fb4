#pragma once
// One cell of the pay table's pay page: a symbol's picture and its pay text.
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class Image;
class Text;

class PayInfo : public Component {
public:
    COMPONENT(PayInfo)

    Image* imgIcon = nullptr;
    Text* txtPay = nullptr;

    // The pay lines of a symbol: "2X = 3 X BET" and so on for each count its pays name, with a line break
    // after the entries of 2, 3 and 4 of a kind even when they are empty, so the rows of every cell line up.
    static std::string PayLines(const std::vector<int32_t>& betCard, int reels);

    // Fills the cell: the picture at 164 x 164 and the text.
    void SetCardPay(SpritePtr sprIcon, const std::string& text);

    void References(ReferenceVisitor& v) override;
};
