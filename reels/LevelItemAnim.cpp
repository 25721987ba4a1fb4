#include "reels/LevelItemAnim.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void LevelItemAnim::Start() {}
void LevelItemAnim::OnDestroy() {}
void LevelItemAnim::RemapReferences(const CloneMap& map) { animator = map.Remap(animator); }
void LevelItemAnim::OnSpinStart() {}
void LevelItemAnim::OnProcessing() {}
