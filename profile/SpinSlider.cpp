/*
 * Publishes the latest awakened spin meter as the shared instance, withdraws it on destruction,
 * and moves the meter's references over to the copies when it is cloned.
 */
#include "profile/SpinSlider.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"

SpinSlider* SpinSlider::instance = nullptr;

void SpinSlider::Awake() { instance = this; }
void SpinSlider::Start() {}
void SpinSlider::OnDestroy() {
    // Only the meter that is still current clears the pointer, so a replacement stays reachable.
    if (instance == this) instance = nullptr;
}

// A new object or component pointer in the header needs a line here too.
void SpinSlider::RemapReferences(const CloneMap& map) {
    imgFill = map.Remap(imgFill);
    txtRate = map.Remap(txtRate);
    psSliderFill = map.Remap(psSliderFill);
    imgBox = map.Remap(imgBox);
    objReward = map.Remap(objReward);
    txtReward = map.Remap(txtReward);
    objRewardPanel = map.Remap(objRewardPanel);
    txtReward2 = map.Remap(txtReward2);
    btnCollect = map.Remap(btnCollect);
}

void SpinSlider::OnSpinStart() {}
void SpinSlider::OnSpinEnd() {}
void SpinSlider::ShowRewardPanel(bool isTrue) {}
void SpinSlider::OnBtnCollect() {}
