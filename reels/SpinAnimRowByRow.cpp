/*
 * Passes the entries of listRect's inner lists through the clone map in place, so a copy keeps
 * their order.
 */
#include "reels/SpinAnimRowByRow.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "reels/CardScript.h"
#include "reels/StackScript.h"

void SpinAnimRowByRow::Start() {}

void SpinAnimRowByRow::RemapReferences(const CloneMap& map) {
    for (auto& list : listRect)
        for (auto*& c : list) c = map.Remap(c);
}

void SpinAnimRowByRow::SetSpinStartAnim() {}
