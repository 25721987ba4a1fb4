#include "services/AudioManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/GameManager.h"

namespace {
constexpr const char* kDampPlayBg = "DampPlayBg";
}

Handle<AudioManager> AudioManager::_instance;

AudioManager* AudioManager::Instance() {
    if (AudioManager* manager = _instance.Get(); manager && !manager->destroyCalled_) return manager;
    // Sound may be asked for before the start scene has made the persistent object (a scene opened on its
    // own): then the manager makes the object itself.
    GameObject* keeper = GameManager::Find();
    if (!keeper) keeper = GameManager::Create();
    AudioManager* manager = keeper->GetOrAddComponent<AudioManager>();
    _instance.Reset(manager);
    manager->MusicPlayer();  // also when the object is hidden and Awake has not run yet
    return manager;
}

void AudioManager::Awake() {
    if (!_instance) _instance.Reset(this);
    MusicPlayer();
    SceneManager::activeSceneChanged().Add(this, [this](std::string, std::string) { OnSceneChanged(); });
}

void AudioManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

AudioSource* AudioManager::MusicPlayer() {
    if (!_musicSourceClip) _musicSourceClip.Reset(gameObject->AddComponent<AudioSource>());
    return _musicSourceClip.Get();
}

// ---- switches -----------------------------------------------------------------------------------

void AudioManager::SetSoundSwitch(bool on) {
    soundSwitch = on;
    PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
    if (!on) StopAllEffect();  // the clean-up then removes them, one a frame
}

void AudioManager::SetMusicSwitch(bool on) {
    musicSwitch = on;
    PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
    MusicPlayer()->mute = !on;
}

// ---- effects ------------------------------------------------------------------------------------

void AudioManager::StartEffect(const std::string& key, AudioClipPtr clip, bool isLoop) {
    // Every effect gets a player of its own on the persistent object, so effects never cut each other off.
    AudioSource* player = gameObject->AddComponent<AudioSource>();
    player->clip = std::move(clip);
    player->volume = _soundVolume;
    player->loop = isLoop;
    player->mute = !soundSwitch;  // with sound off the effect still runs, silently, and ends as usual
    player->Play();
    _effectSourceClip.push_back({key, isLoop, Handle<AudioSource>(player)});
}

void AudioManager::PlayEffectFromRes(const std::string& path, bool isLoop) {
    StartEffect(path, Resources::LoadAudioClip(path), isLoop);
}

void AudioManager::PlayEffect(AudioClipPtr clip, bool isLoop) { StartEffect("", std::move(clip), isLoop); }

void AudioManager::StopEffect(const std::string& clip) {
    if (clip.empty()) return;  // clip objects carry no key and are never stopped by name
    for (auto& effect : _effectSourceClip)
        if (effect.key == clip && effect.source) effect.source->Stop();
}

void AudioManager::StopAllEffect() {
    for (auto& effect : _effectSourceClip)
        if (effect.source) effect.source->Stop();
}

void AudioManager::Update() {
    // Release at most one finished effect a frame, the oldest first: a burst of effects is freed over the
    // following frames instead of all at once.
    for (auto it = _effectSourceClip.begin(); it != _effectSourceClip.end(); ++it) {
        if (it->source && it->source->isPlaying()) continue;
        if (AudioSource* player = it->source.Get()) Object::Destroy(player);
        _effectSourceClip.erase(it);
        break;
    }
}

// ---- music --------------------------------------------------------------------------------------

void AudioManager::PlayMusic(AudioClipPtr clip, bool isLoop) {
    AudioSource* music = MusicPlayer();
    music->clip = clip;
    music->loop = isLoop;
    music->volume = _musicVolume;
    music->mute = !musicSwitch;
    if (!gameObject->activeInHierarchy()) {
        // No routine can run on a hidden object: start the track at once, without the fade.
        music->Play();
        return;
    }
    StartCoroutine(DampPlayBg(std::move(clip)), kDampPlayBg);
}

void AudioManager::PlayMusicFromRes(const std::string& path, bool isLoop) {
    AudioClipPtr clip = Resources::LoadAudioClip(path);
    if (!clip) {
        Debug::LogError("PlayMusicFromRes null " + path);
        return;
    }
    PlayMusic(std::move(clip), isLoop);
}

void AudioManager::StopMusic() {
    if (AudioSource* music = _musicSourceClip.Get()) music->Stop();
}

void AudioManager::ChangeMusicVolume(float delta) {
    if (AudioSource* music = _musicSourceClip.Get()) music->volume = std::clamp(music->volume + delta, 0.0f, 1.0f);
}

Routine AudioManager::DampPlayBg(AudioClipPtr clip) {
    // Each step waits for the fixed-rate step, so the fade takes the same game time at any frame rate.
    const float step = kFadeRate * Time::fixedDeltaTime;
    for (int i = 0; i < kFadeSteps; ++i) {
        co_await WaitFixedStep();
        ChangeMusicVolume(-step);
    }
    if (AudioSource* music = _musicSourceClip.Get()) {
        music->clip = clip;
        music->Play();
    }
    for (int i = 0; i < kFadeSteps; ++i) {
        co_await WaitFixedStep();
        ChangeMusicVolume(step);
    }
}

void AudioManager::OnSceneChanged() {
    // Nothing of the scene left behind may be heard: the music and every effect stop, and a music change
    // still fading is dropped too, or it would start the old scene's track in the new one.
    StopCoroutine(kDampPlayBg);
    if (AudioSource* music = _musicSourceClip.Get()) music->volume = _musicVolume;
    StopMusic();
    StopAllEffect();
}
