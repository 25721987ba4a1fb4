/*
 * Being enabled or a button click, as playType selects, leads to PlayLater, which schedules
 * PlayClip after the delay.
 */
#include "services/SoundEffect.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/AudioManager.h"

void SoundEffect::PlayClip() {
    // Tested when the delay ends, so a clip set or cleared in the meantime counts.
    if (clip) AudioManager::Instance()->PlayEffect(clip, false);
}

void SoundEffect::PlayLater() {
    Invoke("PlayClip", delayTime, [this] { PlayClip(); });
}

void SoundEffect::OnEnable() {
    if (playType == PlayType::onEnable) PlayLater();
}

void SoundEffect::Start() {
    if (playType != PlayType::onClick) return;
    Button* b = gameObject->GetComponentInChildren<Button>(true);
    if (!b) {
        Debug::LogError("not find button!");
        return;
    }
    b->onClick.Add(this, [this] { PlayLater(); });
}
