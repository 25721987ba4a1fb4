#pragma once
// The two picture sets of the New3atk machines: the normal one and the one of their free spins. Entering
// the free spins writes the free-spin set into the machine's picture slots, leaving them writes the normal
// set back; the machine then rebuilds its picture map.
#include <utility>
#include <vector>

#include "core/CardType.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class CardsImagesSetting;

class New3atkFreeSpin : public Component {
public:
    COMPONENT(New3atkFreeSpin)

    static New3atkFreeSpin* instance;

    SpritePtr Normal_Wild, Normal_Scatter;
    SpritePtr Normal_Type_A1, Normal_Type_A2, Normal_Type_A3, Normal_Type_A4;
    SpritePtr Normal_Type_B1, Normal_Type_B2, Normal_Type_B3, Normal_Type_B4, Normal_Type_B5;
    SpritePtr Special_Wild, Special_Scatter;
    SpritePtr Special_Type_A1, Special_Type_A2, Special_Type_A3, Special_Type_A4;
    SpritePtr Special_Type_B1, Special_Type_B2, Special_Type_B3, Special_Type_B4, Special_Type_B5;

    // Put the free-spin (or the normal) pictures into the machine's picture slots.
    void GetInFreeSpin();
    void OutFreeSpin();

    // The symbols whose pictures change, each with its normal and its free-spin picture.
    std::vector<std::pair<CardType, std::pair<SpritePtr*, SpritePtr*>>> PictureSets();

    void Awake() override;
    void OnDestroy() override;
};

// Writes one picture per symbol into the slots of a machine's picture setting (the current machine's when
// none is given); symbols without a slot are passed over.
void WritePictureSlots(const std::vector<std::pair<CardType, SpritePtr>>& pictures, CardsImagesSetting* setting = nullptr);
