// The audio manager: effects on players of their own, cleaned up one a frame; the switches and their
// keys; the music fade on the fixed step; silence after a scene change.
#include <algorithm>

#include "ServicesFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
// The fade rate is per second and the fixed step runs 60 times a second. The fade test multiplies
// this by the step number to get the volume it expects.
constexpr float kStep = AudioManager::kFadeRate / 60.0f;  // one fixed step of the fade

// On the manager's object this is one player for the music plus one for each effect record not yet
// released. The cast to int keeps comparisons with plain literals free of signed and unsigned
// mixing.
int Players(GameObject* g) { return int(g->GetComponents<AudioSource>().size()); }
}  // namespace

class AudioManagerTest : public ServicesTest {};

// A second call must hand back the same component without adding another music player. Both
// volumes start at full and both switches on, which the other tests rely on when they expect sound
// without setting anything.
TEST_F(AudioManagerTest, InstanceIsMadeOnceWithItsMusicPlayer) {
    AudioManager* audio = Audio();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gameObject, keeper);
    EXPECT_EQ(Audio(), audio);
    ASSERT_TRUE(audio->_musicSourceClip);
    EXPECT_TRUE(audio->_effectSourceClip.empty());
    EXPECT_EQ(Players(keeper), 1);
    EXPECT_FLOAT_EQ(audio->SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
    EXPECT_TRUE(audio->SoundSwitch());
    EXPECT_TRUE(audio->MusicSwitch());
}

TEST_F(AudioManagerTest, InstanceMakesThePersistentObjectWhenThereIsNone) {
    // The object goes at once, so the accessor finds neither the manager nor its holder and has to
    // build both. The new object must belong to the persistent scene, or the next scene load would
    // take the audio with it.
    Object::DestroyImmediate(keeper);
    AudioManager* audio = Audio();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gameObject, GameManager::Find());
    EXPECT_EQ(audio->gameObject->scene(), SceneManager::PersistentScene());
}

TEST_F(AudioManagerTest, EachEffectPlaysOnItsOwnPlayerAndIsReleasedWhenItEnds) {
    AddClip("Sound/Clip/btnSpin", 0.5f);
    Audio()->PlayEffectFromRes("Sound/Clip/btnSpin", false);
    // The same path is played twice in a row. Each call must get its own player, since one shared
    // player would cut off the first sound.
    Audio()->PlayEffectFromRes("Sound/Clip/btnSpin", false);
    ASSERT_EQ(Audio()->_effectSourceClip.size(), 2u);
    // This refers into the live list, so it is read only before any frame runs. Releasing a record
    // shifts or drops the elements behind it.
    const EffectAudio& first = Audio()->_effectSourceClip[0];
    EXPECT_EQ(first.key, "Sound/Clip/btnSpin");
    EXPECT_FALSE(first.loop);
    ASSERT_TRUE(first.source);
    EXPECT_NE(first.source.Get(), Audio()->_effectSourceClip[1].source.Get());
    EXPECT_TRUE(first.source->isPlaying());
    EXPECT_FALSE(first.source->mute);
    // One music player and two effect players.
    EXPECT_EQ(Players(keeper), 3);
    EXPECT_EQ(Recording().AudibleStarts(), (std::vector<std::string>{"Sound/Clip/btnSpin", "Sound/Clip/btnSpin"}));

    // Half a second is 30 frames and the clips end in the last of them. The cleanup sees them as
    // finished only from the next frame on and takes one each frame, so the list goes 2, 1, 0.
    engine().RunFor(0.5f);
    EXPECT_EQ(Audio()->_effectSourceClip.size(), 2u);  // ended this frame, released from the next
    engine().RunFrames(1);
    EXPECT_EQ(Audio()->_effectSourceClip.size(), 1u);
    engine().RunFrames(1);
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());
    EXPECT_EQ(Players(keeper), 1);  // only the music player is left
}

TEST_F(AudioManagerTest, AtMostOneFinishedEffectIsRemovedPerFrameOldestFirst) {
    // A clip of zero length counts as playing when it starts and is over after the first frame.
    // That is why both short records outlast the silent one, although they were added before it.
    AddClip("Sound/Clip/short", 0.0f);
    AudioClipPtr longer = AddClip("Sound/Clip/long", 10.0f);
    Audio()->PlayEffectFromRes("Sound/Clip/short", false);
    Audio()->PlayEffect(longer, false);
    Audio()->PlayEffectFromRes("Sound/Clip/short", false);
    Audio()->PlayEffectFromRes("Missing/NoSuchClip", false);  // a silent record: it never plays
    // Four records go in and the list is measured after each of four frames. The last size repeats
    // the one before, which shows that the cleanup steps over the long effect and leaves it alone.
    std::vector<size_t> sizes;
    for (int i = 0; i < 4; ++i) {
        engine().RunFrames(1);
        sizes.push_back(Audio()->_effectSourceClip.size());
    }
    // Frame 1: the record that never played goes; then the two short ones, one a frame; the long one stays.
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 2, 1, 1}));
    ASSERT_EQ(Audio()->_effectSourceClip.size(), 1u);
    // The survivor was started from a clip object, which leaves its key empty.
    EXPECT_EQ(Audio()->_effectSourceClip[0].key, "");
    EXPECT_TRUE(Audio()->_effectSourceClip[0].source->isPlaying());
}

// Records are matched by the path they were started with and not by the clip they play. The second
// effect plays the very clip of that path but came in as a clip object, so it must go on.
TEST_F(AudioManagerTest, StopEffectStopsEveryEffectOfThatPathAndNoClipObject) {
    AudioClipPtr on = AddClip("Sound/Clip/AutoSpinOn", 5.0f);
    AddClip("Sound/Clip/AutoSpinOff", 5.0f);
    Audio()->PlayEffectFromRes("Sound/Clip/AutoSpinOn", true);
    Audio()->PlayEffect(on, true);  // the same clip, started as a clip object
    Audio()->PlayEffectFromRes("Sound/Clip/AutoSpinOn", false);
    Audio()->PlayEffectFromRes("Sound/Clip/AutoSpinOff", false);
    // The copy keeps hold of all four players under fixed indices, while the manager's own list
    // shrinks in the frames below.
    auto effects = Audio()->_effectSourceClip;

    Audio()->StopEffect("Sound/Clip/AutoSpinOn");
    EXPECT_FALSE(effects[0].source->isPlaying());
    EXPECT_TRUE(effects[1].source->isPlaying());
    EXPECT_FALSE(effects[2].source->isPlaying());
    EXPECT_TRUE(effects[3].source->isPlaying());
    // An empty key never matches the clip objects' records.
    Audio()->StopEffect("");
    EXPECT_TRUE(effects[1].source->isPlaying());

    // Two stopped records leave in two frames, one each. The third frame shows that the two still
    // playing are kept, in their old order.
    engine().RunFrames(3);
    ASSERT_EQ(Audio()->_effectSourceClip.size(), 2u);
    EXPECT_EQ(Audio()->_effectSourceClip[0].source.Get(), effects[1].source.Get());
    EXPECT_EQ(Audio()->_effectSourceClip[1].key, "Sound/Clip/AutoSpinOff");
}

TEST_F(AudioManagerTest, SoundSwitchIsStoredStopsEffectsAndMutesLaterOnes) {
    AddClip("Sound/Clip/Loop", 5.0f);
    AddClip("Sound/Clip/btnLogoClick", 0.2f);
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    // The player is kept apart from its record so that it can be asked directly after the switch
    // has stopped it.
    auto running = Audio()->_effectSourceClip[0].source;

    Audio()->SetSoundSwitch(false);
    EXPECT_FALSE(Audio()->SoundSwitch());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
    // Switching sound off stops running effects instead of muting them, so a looping one does not
    // come back when sound is turned on.
    EXPECT_FALSE(running->isPlaying());

    // With sound off a tap on a locked machine plays nothing audible, and its record is gone soon after.
    Recording().Clear();
    Audio()->PlayEffectFromRes("Sound/Clip/btnLogoClick", false);
    // A copy of the record, with its own handle to the player, so the checks do not depend on the
    // list.
    EffectAudio tap = Audio()->_effectSourceClip.back();
    EXPECT_TRUE(tap.source->isPlaying());
    EXPECT_TRUE(tap.source->mute);
    EXPECT_TRUE(Recording().AudibleStarts().empty());
    // The 0.3 seconds are 18 frames. The stopped loop leaves in one of them, and the tap ends
    // after 12, which leaves enough frames to release it as well.
    engine().RunFor(0.3f);
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());

    // Turning sound on again does not unmute an effect that started muted.
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    auto muted = Audio()->_effectSourceClip.back().source;
    Audio()->SetSoundSwitch(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
    EXPECT_TRUE(muted->mute);
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    EXPECT_FALSE(Audio()->_effectSourceClip.back().source->mute);
}

TEST_F(AudioManagerTest, MusicSwitchMutesAtOnceAndUnmutesWithoutRestarting) {
    AudioClipPtr track = AddClip("Sound/Bgm/lobby", 30.0f);
    Audio()->PlayMusic(track, true);
    // Three seconds are 180 frames, well past the 100 steps of a fade down and up, so the track is
    // running at full volume before the switch is touched.
    engine().RunFor(3.0f);
    AudioSource* music = Audio()->_musicSourceClip.Get();
    ASSERT_TRUE(music->isPlaying());
    // The count so far is kept because a restart would show as one more play of the same track.
    const int plays = Recording().CountPlays("Sound/Bgm/lobby");

    Audio()->SetMusicSwitch(false);
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    engine().RunFor(1.0f);
    // Read while muted. After unmuting, a position beyond this one rules out a jump back to the
    // start.
    const float position = music->time();

    Audio()->SetMusicSwitch(true);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);
    engine().RunFrames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), position);  // carried on, not from the beginning
    EXPECT_EQ(Recording().CountPlays("Sound/Bgm/lobby"), plays);
}

// Follows one change step by step. The old track fades down for 50 steps, the clip is swapped in
// the fiftieth, and the new one fades up for 50 more. The volume is compared at each step down, so
// a fade tied to drawn frames or to another rate would fail early.
TEST_F(AudioManagerTest, MusicChangeFadesOnTheFixedStep) {
    AudioClipPtr first = AddClip("Sound/Bgm/first", 60.0f);
    AudioClipPtr second = AddClip("Sound/Bgm/second", 60.0f);
    Audio()->PlayMusic(first, true);
    engine().RunFor(2.0f);
    AudioSource* music = Audio()->_musicSourceClip.Get();
    ASSERT_NEAR(music->volume, 1.0f, 1e-5f);

    Audio()->PlayMusic(second, false);
    // The loop flag is taken over at the call, while the old track is still the one being faded
    // out.
    EXPECT_FALSE(music->loop);
    // Headless, each frame runs one fixed step: 50 steps down, then the new clip from its start, 50 up.
    for (int step = 1; step <= 49; ++step) {
        // After 49 steps the old track is still fading; the new one may not have been started yet.
        engine().RunFrames(1);
        ASSERT_NEAR(music->volume, 1.0f - kStep * float(step), 1e-5f) << step;
    }
    EXPECT_EQ(Recording().CountPlays("Sound/Bgm/second"), 0);
    engine().RunFrames(1);
    EXPECT_EQ(Recording().CountPlays("Sound/Bgm/second"), 1);
    EXPECT_NEAR(music->volume, 1.0f - 50 * kStep, 1e-5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, second);
    for (int step = 1; step <= 50; ++step) engine().RunFrames(1);
    EXPECT_NEAR(music->volume, 1.0f, 1e-5f);
    // Another 60 steps after the fade must leave the volume where it is, which shows that the fade
    // ends at full and does not run past it.
    engine().RunFor(1.0f);
    EXPECT_NEAR(music->volume, 1.0f, 1e-5f);
}

TEST_F(AudioManagerTest, TwoQuickMusicChangesLeaveTheSecondPlayingAtFullVolume) {
    AudioClipPtr a = AddClip("Sound/Bgm/a", 60.0f);
    AudioClipPtr b = AddClip("Sound/Bgm/b", 60.0f);
    // The gaps put the second change at the different stages of the first fade: 0 before any step,
    // 1 to 49 on the way down, 50 at the swap, 51 and 70 on the way up. From the second round on,
    // track b of the round before is still playing when a is asked for.
    for (int gap : {0, 1, 10, 45, 49, 50, 51, 70}) {
        SCOPED_TRACE(gap);
        Audio()->PlayMusic(a, true);
        engine().RunFrames(gap);
        Audio()->PlayMusic(b, true);
        // The two start at opposite ends of the range, so the volumes seen in the 150 frames
        // decide them. That is longer than a whole fade of 100 steps and also catches a short
        // overshoot below 0 or above 1 that the final volume would hide.
        float lowest = 1, highest = 0;
        for (int i = 0; i < 150; ++i) {
            engine().RunFrames(1);
            lowest = std::min(lowest, Audio()->_musicSourceClip->volume);
            highest = std::max(highest, Audio()->_musicSourceClip->volume);
        }
        AudioSource* music = Audio()->_musicSourceClip.Get();
        EXPECT_EQ(music->clip, b);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_NEAR(music->volume, 1.0f, 1e-4f);
        EXPECT_GE(lowest, 0.0f);
        EXPECT_LE(highest, 1.0f);
    }
}

TEST_F(AudioManagerTest, MusicIsMutedFromTheStartWhenMusicIsOff) {
    Audio()->SetMusicSwitch(false);
    Audio()->PlayMusic(AddClip("Sound/Bgm/quiet", 10.0f), true);
    // Sixty frames take the change past its swap at step 50, so the track has really started and
    // is running muted.
    engine().RunFor(1.0f);
    EXPECT_TRUE(Audio()->_musicSourceClip->isPlaying());
    EXPECT_TRUE(Audio()->_musicSourceClip->mute);
    EXPECT_TRUE(Recording().AudibleStarts().empty());
}

TEST_F(AudioManagerTest, MusicPathWithoutClipLogsAndKeepsTheCurrentMusic) {
    AudioClipPtr track = AddClip("Sound/Bgm/lobby", 30.0f);
    Audio()->PlayMusic(track, true);
    engine().RunFor(2.0f);
    LogCapture log;
    // The path has no clip. The call must log it and return before a fade begins, since a fade
    // with nothing to swap in would silence the current track.
    Audio()->PlayMusicFromRes("Missing/Bgm", true);
    EXPECT_TRUE(log.Contains("PlayMusicFromRes null Missing/Bgm"));
    // Long enough for a whole fade, so one begun by mistake would have changed the clip or stopped
    // the music by now.
    engine().RunFor(2.0f);
    EXPECT_EQ(Audio()->_musicSourceClip->clip, track);
    EXPECT_TRUE(Audio()->_musicSourceClip->isPlaying());
    EXPECT_NEAR(Audio()->_musicSourceClip->volume, 1.0f, 1e-5f);
}

TEST_F(AudioManagerTest, MusicFromAPathFades) {
    AddClip("Sound/Bgm/freeSpinBg", 30.0f);
    Audio()->PlayMusicFromRes("Sound/Bgm/freeSpinBg", true);
    engine().RunFrames(50);
    EXPECT_EQ(Recording().CountPlays("Sound/Bgm/freeSpinBg"), 1);
    EXPECT_TRUE(Audio()->_musicSourceClip->loop);
}

TEST_F(AudioManagerTest, StopMusicAndStopAllEffect) {
    Audio()->PlayMusic(AddClip("Sound/Bgm/lobby", 30.0f), true);
    AddClip("Sound/Clip/Loop", 5.0f);
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    engine().RunFor(1.0f);
    Audio()->StopMusic();
    Audio()->StopAllEffect();
    EXPECT_FALSE(Audio()->_musicSourceClip->isPlaying());
    for (auto& e : Audio()->_effectSourceClip) EXPECT_FALSE(e.source->isPlaying());
    // Stopped effects are released like finished ones, one a frame, so two records need two
    // frames.
    engine().RunFrames(2);
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());
}

// The manager outlives the scene, so it has to silence everything itself when the scene changes.
// The hard case is a fade that is still on its way down: its swap would start the next track in a
// scene it was not meant for.
TEST_F(AudioManagerTest, SceneChangeSilencesMusicEffectsAndAFadeStillRunning) {
    SceneManager::Register("Machine", [] {});
    SceneManager::Register("LoadScene", [] {});
    SceneManager::LoadScene("Machine");
    // The load is carried out by the frame. Music started before it would be silenced by this very
    // scene change.
    engine().RunFrames(1);
    AudioClipPtr machineMusic = AddClip("Sound/Bgm/machine", 60.0f);
    Audio()->PlayMusic(machineMusic, true);
    engine().RunFor(2.0f);
    AddClip("Sound/Clip/Loop", 5.0f);
    Audio()->PlayEffectFromRes("Sound/Clip/Loop", true);
    // A second change of music is still fading out when the player leaves.
    Audio()->PlayMusic(AddClip("Sound/Bgm/other", 60.0f), true);
    // Ten of the 50 steps down: the old track is still sounding and the new one has not started.
    engine().RunFrames(10);

    SceneManager::LoadScene("LoadScene");
    engine().RunFrames(1);
    EXPECT_FALSE(Audio()->_musicSourceClip->isPlaying());
    for (auto& e : Audio()->_effectSourceClip) EXPECT_FALSE(e.source->isPlaying());
    // Marks the end of the recording so far. Entries after this point belong to the loading scene,
    // and none of them may be a play.
    const size_t entries = Recording().Entries().size();
    // These 180 frames are longer than a full fade, so one that had survived the change would
    // reach its swap and be caught.
    engine().RunFor(3.0f);
    // Nothing of the machine scene starts again in the loading scene.
    for (size_t i = entries; i < Recording().Entries().size(); ++i) EXPECT_NE(Recording().Entries()[i].action, "play");
    EXPECT_FALSE(Audio()->_musicSourceClip->isPlaying());
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());

    // The next scene's music plays normally.
    Audio()->PlayMusic(AddClip("Sound/Bgm/lobby", 60.0f), true);
    // Fifty steps down and fifty up, which also shows that the broken-off fade left nothing behind
    // to hold the volume low.
    engine().RunFrames(100);
    EXPECT_TRUE(Audio()->_musicSourceClip->isPlaying());
    EXPECT_NEAR(Audio()->_musicSourceClip->volume, 1.0f, 1e-5f);
}
