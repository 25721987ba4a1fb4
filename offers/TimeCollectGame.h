#pragma once
// Starts the timed collect's bonus wheel: opens the wheel's panel of the scene.
#include "engine/Component.h"

class BigBonusForm;

class TimeCollectGame : public Component {
public:
    COMPONENT(TimeCollectGame)

    BigBonusForm* form = nullptr;  // the scene's wheel panel (BigBonusForm::instance when none)

    // The panel this opens; none in a scene without a wheel.
    BigBonusForm* Form() const;
    // Opens the wheel; false (and logged) when the scene has none.
    bool StartGame();

    void References(ReferenceVisitor& v) override;
};
