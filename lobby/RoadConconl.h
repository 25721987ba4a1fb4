#pragma once
// The lobby's progress road: a row of dots under the machine entries, one dot for every two levels, lit up to
// the player's level (the second page counts from level 50).
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

class Image;

class RoadConconl : public Component {
public:
    COMPONENT(RoadConconl)

    std::vector<Image*> RoadImage;
    SpritePtr OnRoad;

    void Start() override;
    void References(ReferenceVisitor& v) override;
};
