/*
 * SwitchMode does the whole change in one call: it starts the fades, gives the line display its
 * reference column, then places the frame, the columns and their cards. The placement jumps at
 * once. The frame goes before the columns, because their local positions are worked out under its
 * new placement.
 */
#include "machine/FreeSpinModeSwitch.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "machine/CardScript.h"
#include "machine/MachineController.h"
#include "machine/StackScript.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

FreeSpinModeSwitch* FreeSpinModeSwitch::instance = nullptr;

void FreeSpinModeSwitch::Awake() { instance = this; }

void FreeSpinModeSwitch::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FreeSpinModeSwitch::References(ReferenceVisitor& v) {
    REFERENCES(v, Machine, FreeSpinMachine, MachineCopy, NorStack3, FreeStack3, NorBackGround, FreeBackGround,
               MachineReel, listSgObjs);
}

void FreeSpinModeSwitch::SwitchMode(bool Nor) {
    // The backgrounds cross-fade over 1 s.
    if (AnimTool::instance) {
        AnimTool::instance->BackgroundFading(NorBackGround, FreeBackGround, Nor);
    } else {
        // Without an AnimTool the backgrounds swap at once, and any tint they had becomes white.
        for (Image* image : NorBackGround)
            if (image) image->color = Color(1, 1, 1, Nor ? 1.0f : 0.0f);
        for (Image* image : FreeBackGround)
            if (image) image->color = Color(1, 1, 1, Nor ? 0.0f : 1.0f);
    }
    for (Graphic* decoration : listSgObjs)
        if (decoration) DOFade(decoration, Nor ? 1.0f : 0.0f, 1.0f);

    StackScript* reference = Nor ? NorStack3 : FreeStack3;
    const int32_t spacing = Nor ? NorReelWidth : FreeReelWidth;
    MachineController* mc = MachineController::curMachine;
    if (LineDisplay* lines = mc && mc->LineController ? mc->LineController : FindInScene<LineDisplay>())
        lines->SetReelLayout(reference, float(spacing));
    if (GameObject* placement = Nor ? MachineCopy : FreeSpinMachine; Machine && placement) {
        Machine->localPosition = placement->localPosition;
        Machine->size = placement->size;
    }

    // The columns stand side by side at the layout's spacing, the third one on the reference column.
    if (reference) {
        // Read once before the loop, so it stays put even if the reference is one of the columns
        // being moved.
        const Vector3 referenceWorld = reference->gameObject->position();
        for (size_t i = 0; i < MachineReel.size(); ++i) {
            StackScript* column = MachineReel[i];
            if (!column) continue;
            GameObject* g = column->gameObject;
            const Vector3 home = g->parent() ? g->parent()->InverseTransformPoint(referenceWorld) : referenceWorld;
            // With a spacing of 200, columns 0 to 4 stand at -400, -200, 0, 200 and 400 from
            // home.x. A null entry still takes up its place.
            g->localPosition = {home.x + float(spacing) * (float(i) - 2.0f), home.y, home.z};
            column->OneHeight = reference->OneHeight;
            column->TopPos = {0, float(column->OneHeight)};
            for (size_t k = 0; k < column->CardsList.size(); ++k) {
                CardScript* card = column->CardsList[k];
                if (!card) continue;
                // The card copies OneHeight and TopPos from its column, so both must be set before
                // this loop.
                card->ResetData();
                // With a OneHeight of 150, cards 0 to 3 go to y 150, 0, -150 and -300. VectorIndex
                // is left alone, so a card caught in mid-scroll would no longer match its slot.
                card->gameObject->localPosition = {0, (1.0f - float(k)) * float(column->OneHeight), 0};
            }
        }
    }

    if (Nor && clipTransition) AudioManager::Instance()->PlayEffect(clipTransition);
}
