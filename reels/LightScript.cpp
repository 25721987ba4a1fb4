#include "reels/LightScript.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void LightScript::OnEnable() {}
void LightScript::RemapReferences(const CloneMap& map) { image = map.Remap(image); }
void LightScript::SetBlink(bool isBlink) { _canBlinkStop = isBlink; }
void LightScript::Blink() {}
