/*
 * Turns clip names into resource paths and hands playback to the AudioManager, except in
 * DelayPlayClip, which drives clipSource itself. Background requests pass through HoldsBg first,
 * so asking again for the track bgSource holds does not restart it.
 */
#include "services/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/References.h"
#include "services/AudioManager.h"

namespace {
constexpr const char* kBgmFolder = "Sound/Bgm/";
constexpr const char* kClipFolder = "Sound/Clip/";
}  // namespace

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() { instance = this; }

void SoundManager::OnDestroy() {
    // Another manager may have taken over the static pointer by now; its entry is left alone.
    if (instance == this) instance = nullptr;
}

bool SoundManager::HoldsBg(const std::string& clipName) const {
    AudioSource* bg = bgSource.Get();
    if (!bg || !bg->clip) return false;
    // A clip is named by its path or by its last part ("Sound/Bgm/lobby" or "lobby").
    const std::string& name = bg->clip->name;
    return name == clipName || name == kBgmFolder + clipName;
}

void SoundManager::PlayBg(AudioClipPtr clip) {
    // The null test must come first, as the clip's name is read next.
    if (!clip || HoldsBg(clip->name)) return;
    AudioManager::Instance()->PlayMusic(std::move(clip), true);
}

void SoundManager::PlayBg(const std::string& clipName) {
    if (HoldsBg(clipName)) return;
    AudioManager::Instance()->PlayMusicFromRes(kBgmFolder + clipName, true);
}

void SoundManager::PlayClip(AudioClipPtr clip) { AudioManager::Instance()->PlayEffect(std::move(clip), false); }

void SoundManager::PlayClip(const std::string& clipName, float) {
    AudioManager::Instance()->PlayEffectFromRes(kClipFolder + clipName, false);
}

// The name is taken by value because the routine uses it after the wait, when a caller's string
// could be gone.
Routine SoundManager::DelayPlayClip(std::string clipName, float delayTime) {
    co_await WaitSeconds(delayTime);
    // Fetched after the wait, since the player may disappear during the delay.
    AudioSource* player = clipSource.Get();
    if (!player) co_return;
    player->clip = Resources::LoadAudioClip(kClipFolder + clipName);
    // The player's own switch decides here too: with sound off the clip plays muted.
    player->mute = !AudioManager::Instance()->SoundSwitch();
    player->loop = false;
    player->Play();
}

void SoundManager::References(ReferenceVisitor& v) { REFERENCES(v, bgSource, clipSource); }
