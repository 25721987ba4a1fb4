#pragma once
// One reel column: a few card objects stacked one card height apart, one above the window and one per
// window row. While it scrolls every card steps down and wraps back above the window with the next picture
// of the column's strip, so the column shows its real strip. At speed the cards show streaked copies of
// their pictures (the column keeps the copies it has met, so a step only swaps a picture).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/CardType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "machine/CardMotion.h"

class CardScript;
class Image;

class StackScript : public Component {
public:
    COMPONENT(StackScript)

    int32_t ColIndex = 0;
    int32_t RandomNum = 0;               // strip position of the next wrapping card's picture
    std::vector<CardScript*> CardsList;  // "Card01".."Card05" that exist; Card01 is above the window
    int32_t OneHeight = 0;
    Vector2 TopPos{0, 440};
    bool CanAnima = false;
    Image* StackImage = nullptr;         // the anticipation frame (child "StackImage"), when there is one
    bool _canDoStop = false;

    // Start every card's step from a random strip position.
    void StackCardsAnima();
    // The cards stand in their home order (the last card's slot + 1 is the card count).
    bool CanDoStop();
    // Fill CardsList, ColIndex, StackImage, OneHeight and TopPos. Runs once; the machine calls it too when it
    // sets up before its columns are shown.
    void SetUp();
    // The strip this column scrolls (the machine's strip of its column).
    const std::vector<CardType>* Strip() const;
    // The picture a card of this column shows for `sharp` moving so: the streaked copy when the loader can
    // make one, else the sharp picture itself (a picture without a loadable path stays sharp).
    SpritePtr MotionPicture(const SpritePtr& sharp, CardMotion motion);
    // Has the loader make both streaked copies of `sharp` now: a scene asks while it loads, so a first
    // spin makes none in the middle of its frames.
    static void PrepareMotionPictures(const SpritePtr& sharp);

    void Awake() override;
    void References(ReferenceVisitor& v) override;

private:
    bool setUp_ = false;
    // Sharp picture and motion -> the picture shown; the key's picture is held so its address stays its own.
    std::map<std::pair<const Sprite*, CardMotion>, std::pair<SpritePtr, SpritePtr>> motionPictures_;
};
