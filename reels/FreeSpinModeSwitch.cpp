/*
 * Holds the objects of the normal and free-spin reel sets, and moves those references over to the
 * copies when the object is cloned.
 */
#include "reels/FreeSpinModeSwitch.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "reels/StackScript.h"

FreeSpinModeSwitch* FreeSpinModeSwitch::instance = nullptr;

void FreeSpinModeSwitch::Awake() { instance = this; }
void FreeSpinModeSwitch::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FreeSpinModeSwitch::RemapReferences(const CloneMap& map) {
    Machine = map.Remap(Machine);
    FreeSpinMachine = map.Remap(FreeSpinMachine);
    MachineCopy = map.Remap(MachineCopy);
    NorStack3 = map.Remap(NorStack3);
    FreeStack3 = map.Remap(FreeStack3);
    // The loop variables are references to the stored pointers, so the remapped value is written
    // back into the container; a plain copy would change nothing.
    for (auto*& g : NorBackGround) g = map.Remap(g);
    for (auto*& g : FreeBackGround) g = map.Remap(g);
    for (auto*& s : MachineReel) s = map.Remap(s);
    for (auto*& g : listSgObjs) g = map.Remap(g);
}

void FreeSpinModeSwitch::SwitchMode(bool Nor) {}
