/*
 * Opens the scene's bonus wheel on request, preferring the panel wired into the component over the
 * shared instance, and reports failure when neither exists.
 */
#include "offers/TimeCollectGame.h"

#include "bonus/BigBonusForm.h"
#include "engine/Log.h"
#include "engine/References.h"

void TimeCollectGame::References(ReferenceVisitor& v) { REFERENCES(v, form); }

BigBonusForm* TimeCollectGame::Form() const { return form ? form : BigBonusForm::instance; }

bool TimeCollectGame::StartGame() {
    BigBonusForm* wheel = Form();
    if (!wheel) {
        Debug::Log("TimeCollectGame: this scene has no bonus wheel");
        return false;
    }
    wheel->ShowBigBonus();
    return true;
}
