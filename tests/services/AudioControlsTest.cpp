// The sound and music toggle, the clip player of an object and the older sound front end.
#include "ServicesFixture.h"
#include "engine/Button.h"
#include "engine/PlayerPrefs.h"
#include "services/AudioButtonScript.h"
#include "services/SoundEffect.h"
#include "services/SoundManager.h"

// Gives the tests a toggle wired the way a scene would wire it. The tests then drive it through
// the frame loop and real button clicks, and read the outcome from the audio manager's switches,
// the stored keys and the recorded plays.
class AudioControlsTest : public ServicesTest {
protected:
    // A toggle with its two pictures, shown from the next frame.
    AudioButtonScript* MakeToggle(ButtonType type) {
        GameObject* g = GameObject::Create("Toggle");
        g->AddComponent<Button>();
        auto* toggle = g->AddComponent<AudioButtonScript>();
        // The object is already active when the script is added, yet its type and pictures are
        // filled in afterwards. That works because the script first acts on them in the next
        // frame, so a caller can still change the fields until it runs one.
        toggle->Button = type;
        toggle->ButtonOn = GameObject::Create("On", g);
        toggle->ButtonOff = GameObject::Create("Off", g);
        return toggle;
    }
};

TEST_F(AudioControlsTest, ToggleWritesTheSwitchBackAndShowsItsPictureAtTheFirstFrame) {
    struct Case {
        ButtonType type;
        bool on;
        const char* key;
    };
    for (Case c : {Case{ButtonType::Sound, false, "Sound"}, Case{ButtonType::Sound, true, "Sound"},
                   Case{ButtonType::Music, false, "Music"}, Case{ButtonType::Music, true, "Music"}}) {
        SCOPED_TRACE(std::string(c.key) + (c.on ? " on" : " off"));
        // The round before leaves its key stored. Without this the second Sound case would already
        // find "Sound" and the check that building a toggle writes nothing would fail.
        PlayerPrefs::DeleteAll();
        // The profile's load sets the field; the toggle stores it under its key.
        (c.type == ButtonType::Music ? Audio()->musicSwitch : Audio()->soundSwitch) = c.on;
        AudioButtonScript* toggle = MakeToggle(c.type);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        engine().RunFrames(1);
        // The default of -1 tells a missing key apart from a stored 0, which is the value expected
        // for a switch that is off.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.on ? 1 : 0);
        EXPECT_EQ(toggle->ButtonOn->activeSelf(), c.on);
        EXPECT_EQ(toggle->ButtonOff->activeSelf(), !c.on);
        EXPECT_EQ(toggle->ButtonSwitch(), c.on);
        // Only one toggle exists at a time, so the next case starts with its own button and
        // pictures.
        Object::DestroyImmediate(toggle->gameObject);
    }
}

// Music is on at the start, so the first click turns it off and the second turns it on again.
// After each click the switch, the stored number and the two pictures must agree with no frame run
// in between. The first click also has to mute the music player at once.
TEST_F(AudioControlsTest, PressTurnsTheSwitchOverEachTime) {
    AudioButtonScript* music = MakeToggle(ButtonType::Music);
    engine().RunFrames(1);
    Button* button = music->gameObject->GetComponent<Button>();
    button->Click();
    EXPECT_FALSE(Audio()->MusicSwitch());
    EXPECT_TRUE(Audio()->_musicSourceClip->mute);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(music->ButtonOn->activeSelf());
    EXPECT_TRUE(music->ButtonOff->activeSelf());
    EXPECT_TRUE(Audio()->SoundSwitch());  // the other switch is untouched
    button->Click();
    EXPECT_TRUE(Audio()->MusicSwitch());
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);
    EXPECT_TRUE(music->ButtonOn->activeSelf());
    EXPECT_FALSE(music->ButtonOff->activeSelf());
}

// Only the script is destroyed here. Its object and the button live on, so a handler left on the
// button would be called by the click and turn the sound switch off.
TEST_F(AudioControlsTest, ToggleDestroyedBeforeItsButtonLeavesNoHandler) {
    AudioButtonScript* toggle = MakeToggle(ButtonType::Sound);
    engine().RunFrames(1);
    Button* button = toggle->gameObject->GetComponent<Button>();
    Object::Destroy(toggle);
    // Destroy takes effect with the running of a frame, not at the call, so the click has to wait
    // for it.
    engine().RunFrames(1);
    button->Click();  // nothing left to call
    EXPECT_TRUE(Audio()->SoundSwitch());
}

TEST_F(AudioControlsTest, SoundEffectOnEnablePlaysAfterItsDelayEachTimeTheObjectIsShown) {
    AudioClipPtr clip = MakeClip("coinShine", 0.2f);
    GameObject* holder = GameObject::Create("Holder");
    // The object is hidden while the clip and the delay are set. The effect plays on being
    // enabled, so on an active object it would be enabled before it had either of them.
    holder->SetActive(false);
    auto* effect = holder->AddComponent<SoundEffect>();
    effect->clip = clip;
    effect->delayTime = 0.5f;
    holder->SetActive(true);
    // A frame lasts 1/60 second, so a delay of 0.5 is 30 frames: nothing may have played after 29,
    // and the next frame brings the one play.
    engine().RunFrames(29);
    EXPECT_EQ(Recording().CountPlays("coinShine"), 0);
    engine().RunFrames(1);
    EXPECT_EQ(Recording().CountPlays("coinShine"), 1);
    ASSERT_FALSE(Audio()->_effectSourceClip.empty());
    EXPECT_EQ(Audio()->_effectSourceClip.back().key, "");  // a clip object has no key

    holder->SetActive(false);
    // Hiding and showing within one frame still counts as a new showing. It starts a fresh delay,
    // and the total goes from 1 to 2 another half second later.
    holder->SetActive(true);
    engine().RunFor(0.5f);
    EXPECT_EQ(Recording().CountPlays("coinShine"), 2);
}

TEST_F(AudioControlsTest, SoundEffectOnClickNeedsAButton) {
    // Scene data is set before the object is shown.
    GameObject* lonely = GameObject::Create("Lonely");
    lonely->SetActive(false);
    auto* silent = lonely->AddComponent<SoundEffect>();
    silent->playType = PlayType::onClick;
    silent->clip = MakeClip("click", 0.1f);
    lonely->SetActive(true);
    // The capture begins after the object is shown, so the message must come during the next frame
    // and not from the activation itself.
    LogCapture log;
    engine().RunFrames(1);
    EXPECT_TRUE(log.Contains("not find button!"));

    // A button below the object: each click plays after the delay.
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    GameObject* child = GameObject::Create("Child", row);
    // The effect sits on the row and the button on its child, so the search for a button has to
    // reach below the effect's own object.
    Button* button = child->AddComponent<Button>();
    auto* effect = row->AddComponent<SoundEffect>();
    effect->playType = PlayType::onClick;
    effect->clip = MakeClip("click", 0.1f);
    effect->delayTime = 0.2f;
    row->SetActive(true);
    engine().RunFrames(1);
    EXPECT_EQ(Recording().CountPlays("click"), 0);  // no sound just for being shown
    button->Click();
    // Both clicks fall into the same frame and wait side by side. If the second replaced the wait
    // of the first, only one play would be counted after the 12 frames of delay.
    button->Click();
    engine().RunFor(0.2f);
    EXPECT_EQ(Recording().CountPlays("click"), 2);
}

// With no clip the effect must not even add a record to the manager's list. The recording has to
// stay empty too, so a silent or muted start would also fail here.
TEST_F(AudioControlsTest, SoundEffectWithoutClipPlaysNothing) {
    GameObject* g = GameObject::Create("Empty");
    g->AddComponent<SoundEffect>();
    engine().RunFor(0.5f);
    EXPECT_TRUE(Recording().Entries().empty());
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());
}

// The front end turns short names into resource paths, "lobby" into "Sound/Bgm/lobby" and
// "btnSpin" into "Sound/Clip/btnSpin", and hands them to the audio manager. Its own two players
// make no sound here; the background one only matters for the clip name it holds.
TEST_F(AudioControlsTest, SoundManagerPlaysMusicAndEffectsThroughTheAudioManager) {
    AddClip("Sound/Bgm/lobby", 30.0f);
    AddClip("Sound/Clip/btnSpin", 0.3f);
    GameObject* g = GameObject::Create("Sounds");
    auto* sounds = g->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance, sounds);
    sounds->bgSource = g->AddComponent<AudioSource>();
    sounds->clipSource = g->AddComponent<AudioSource>();

    sounds->PlayBg("lobby");
    // The manager fades down for 50 steps before it starts a new track, even when nothing was
    // playing, so the play is recorded by frame 50.
    engine().RunFrames(50);
    EXPECT_EQ(Recording().CountPlays("Sound/Bgm/lobby"), 1);
    EXPECT_TRUE(Audio()->_musicSourceClip->loop);

    // Its own player already holding a clip of that name: nothing changes.
    sounds->bgSource->clip = MakeClip("calm", 1.0f);
    AudioClipPtr music = Audio()->_musicSourceClip->clip;
    sounds->PlayBg("calm");
    // This is another clip object with the same name, so the comparison must go by name and not by
    // identity.
    sounds->PlayBg(MakeClip("calm", 1.0f));
    // Sixty frames are more than the 50 steps of a fade down, so a change started by mistake would
    // have swapped the clip by now.
    engine().RunFrames(60);
    EXPECT_EQ(Audio()->_musicSourceClip->clip, music);

    sounds->PlayClip("btnSpin", 3.0f);  // at once; the delay is not used
    ASSERT_FALSE(Audio()->_effectSourceClip.empty());
    EXPECT_EQ(Audio()->_effectSourceClip.back().key, "Sound/Clip/btnSpin");
    EXPECT_EQ(Recording().CountPlays("Sound/Clip/btnSpin"), 1);
}

TEST_F(AudioControlsTest, SoundManagerDelayPlayClipUsesItsOwnPlayer) {
    AddClip("Sound/Clip/cardStop", 0.3f);
    GameObject* g = GameObject::Create("Sounds");
    auto* sounds = g->AddComponent<SoundManager>();
    sounds->clipSource = g->AddComponent<AudioSource>();
    // DelayPlayClip only does its work as a coroutine, so it is handed to StartCoroutine. The
    // check after 0.45 seconds is 27 frames in, before the delay of 30; the next one is at frame
    // 33, while the 0.3 second clip is still sounding.
    sounds->StartCoroutine(sounds->DelayPlayClip("cardStop", 0.5f));
    engine().RunFor(0.45f);
    EXPECT_FALSE(sounds->clipSource->isPlaying());
    engine().RunFor(0.1f);
    EXPECT_TRUE(sounds->clipSource->isPlaying());
    EXPECT_EQ(sounds->clipSource->clip->name, "Sound/Clip/cardStop");
    // This path goes round the manager's list, so the manager neither stops nor releases such a
    // sound.
    EXPECT_TRUE(Audio()->_effectSourceClip.empty());

    // With sound off it plays muted.
    Audio()->SetSoundSwitch(false);
    sounds->StartCoroutine(sounds->DelayPlayClip("cardStop", 0.0f));
    // Even a delay of zero is given a frame before the result is read.
    engine().RunFrames(1);
    EXPECT_TRUE(sounds->clipSource->mute);
}
