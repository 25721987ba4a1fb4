#pragma once
// The two picture sets of the New3atk machines: the normal one and the one of their free spins.
#include "engine/Component.h"
#include "engine/Resources.h"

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

    void Awake() override;
    void OnDestroy() override;
};
