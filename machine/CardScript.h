#pragma once
// One card of a reel column. While its column scrolls the card steps down one card height at a time and,
// leaving the bottom, jumps back above the window with the next picture of the strip; told to stop, it
// settles in its home slot showing the result symbol. Moving fast, it shows its picture streaked: the long
// streak at full speed, the short one on its first slow step and while it slides into its stop, and the
// sharp picture for the last step, the bounce and the rest.
#include <cstdint>

#include "core/CardType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "machine/CardMotion.h"

class Image;
class StackScript;

class CardScript : public Component {
public:
    COMPONENT(CardScript)

    CardType TypeOfCard = CardType::A1;
    int32_t VectorIndex = 0;   // slot: 0 above the window, 1..3 window rows; the scene sets the home slot
    int32_t _oriIndex = 0;     // home slot, from VectorIndex at the first frame
    Image* CardImage = nullptr;
    StackScript* _stackScript = nullptr;
    Vector2 _topPos;
    float _animaSpeed = 0;     // steps per second: the machine's AnimaSpeed, 40 after the first step
    float _oneHeight = 0;
    // The symbol whose picture the card shows right now (a strip picture while it scrolls).
    CardType shownType = CardType::A1;
    // How the shown picture is streaked right now.
    CardMotion motion = CardMotion::Sharp;

    void CardAnima();
    void Step();
    void CardAnima_Stop();
    // The next strip picture of the column (wrapping card).
    void SetCardImage();
    // The sharp picture of TypeOfCard.
    void SetRealCardImage();
    // Show the picture of a symbol, streaked as given.
    void ShowPicture(CardType type, CardMotion how);
    void Old18200B7Align();
    CardType GetRandomType();
    // Copy the column's TopPos and OneHeight again (after a layout change).
    void ResetData();

    void Awake() override;
    void Start() override;
    void References(ReferenceVisitor& v) override;
};
