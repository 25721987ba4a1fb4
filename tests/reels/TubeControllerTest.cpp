/*
 * Raises the machine's spin-end and spin-start events by hand and checks how tube lights, the
 * free-spin background and win decorations answer over simulated frames. SetUp builds a machine
 * and a tube whose two lights start transparent. SpinEnds stores a win amount and then raises the
 * end event, SpinStarts raises the start event, and the tests advance the engine before reading
 * image alpha. The free-spin test instead calls CheckFreeSpinBg directly and counts recorded music
 * plays. Times are frame counts at 60 per second, so 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "reels/LevelItemAnim.h"
#include "reels/LightScript.h"
#include "reels/TubeController.h"

namespace {

class TubeControllerTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        AddClips({"Sound/Bgm/freeSpinBg", "Sound/Bgm/Machine"});
        MakeMachine();
        mc->BGM = Resources::LoadAudioClip("Sound/Bgm/Machine");
        GameObject* holder = GameObject::Create("Tube");
        // The holder stays inactive while its parts are attached, so the controller wakes with
        // both lights and the background already assigned. The single frame run at the end lets
        // its first-frame work finish before a test begins.
        holder->SetActive(false);
        tube = holder->AddComponent<TubeController>();
        tube->LeftLight = MakeLight("LeftLight", holder);
        tube->RightLight = MakeLight("RightLight", holder);
        tube->imgFreeSpinBg = GameObject::Create("FreeSpinBg", holder)->AddComponent<Image>();
        holder->SetActive(true);
        engine().RunFrames(1);
    }
    static GameObject* MakeLight(const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<Image>()->color.a = 0;
        g->AddComponent<LightScript>();
        return g;
    }
    static float Alpha(GameObject* light) { return light->GetComponent<Image>()->color.a; }
    static LightScript* Script(GameObject* light) { return light->GetComponent<LightScript>(); }
    // The amount must be stored before the event is raised, because listeners respond during Raise
    // and the win decides whether anything lights up.
    void SpinEnds(int64_t win) {
        mc->WinCoinsNow = win;
        mc->Dele_Processing.Raise();
    }
    void SpinStarts() { mc->Dele_OnSpinStart.Raise(); }
    // Counts over the whole recording, not since the last call, so a repeated expectation of 1
    // proves that no further play was added. The loop flag must match too.
    static int MusicPlays(const std::string& clip, bool loop) {
        int n = 0;
        for (auto& e : AudioSource::Recording()->Entries())
            if (e.action == "play" && e.clip == clip && e.loop == loop) ++n;
        return n;
    }

    TubeController* tube = nullptr;
};

TEST_F(TubeControllerTest, ASpinWithoutAWinLeavesTheLightsOff) {
    EXPECT_FLOAT_EQ(tube->imgFreeSpinBg->color.a, 0);  // faded out at the first frame
    SpinEnds(0);
    engine().RunFor(2);
    for (GameObject* light : {tube->LeftLight, tube->RightLight}) {
        EXPECT_FLOAT_EQ(Alpha(light), 0);
        EXPECT_FALSE(Script(light)->IsFading());
    }
}

TEST_F(TubeControllerTest, AWinningSpinBlinksTheLightsUntilTheNextSpinStarts) {
    SpinEnds(500);
    engine().RunFrames(30);  // 0.5 s a fade
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 1);
    EXPECT_FLOAT_EQ(Alpha(tube->RightLight), 1);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 0);
    // Five more fades bring the total to 210 frames, or seven fades. An odd count ends lit, an
    // even one dark.
    engine().RunFrames(30 * 5);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 1);
    EXPECT_TRUE(Script(tube->LeftLight)->IsFading());

    // Stopped while lit: the light fades down once more and stays dim.
    SpinStarts();
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 0);
    engine().RunFor(2);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 0);
    EXPECT_FALSE(Script(tube->LeftLight)->IsFading());
}

TEST_F(TubeControllerTest, ASecondStartWhileBlinkingKeepsTheSamePace) {
    SpinEnds(500);
    // The first fade is half done here. It still has to reach full alpha 15 frames later, at frame
    // 30 of the original blink; a fade begun afresh by the second win would need 30 more.
    engine().RunFrames(15);
    SpinStarts();
    SpinEnds(700);  // the next winning spin comes while the light still fades
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 1);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(tube->LeftLight), 0);
}

TEST_F(TubeControllerTest, EveryLampOfARowBlinks) {
    // The row object itself carries neither an Image nor a LightScript, so the blink and the stop
    // must both reach its children. Swapping LeftLight after SetUp works because the controller
    // looks at the field when the spin ends.
    GameObject* row = GameObject::Create("LampRow", tube->gameObject);
    for (int i = 0; i < 3; ++i) MakeLight("Lamp", row);
    tube->LeftLight = row;
    SpinEnds(500);
    engine().RunFrames(30);
    for (const auto& lamp : row->children()) EXPECT_FLOAT_EQ(lamp->GetComponent<Image>()->color.a, 1);
    SpinStarts();
    engine().RunFrames(30);
    for (const auto& lamp : row->children()) {
        EXPECT_FLOAT_EQ(lamp->GetComponent<Image>()->color.a, 0);
        EXPECT_FALSE(lamp->GetComponent<LightScript>()->IsFading());
    }
}

TEST_F(TubeControllerTest, ALightThatPlaysAwakeBlinksWhenShown) {
    GameObject* g = GameObject::Create("Lamp");
    g->SetActive(false);
    g->AddComponent<Image>()->color.a = 0;
    auto* light = g->AddComponent<LightScript>();
    light->PlayAwake = true;
    // A quarter second is 15 frames, so the lamp climbs from 0 to its upper bound by frame 15 and
    // falls to the lower bound, not to 0, by frame 30. No spin event is involved.
    light->BlinkOneTime = 0.25f;
    light->MaxLight = 0.8f;
    light->MinLitgt = 0.2f;
    g->SetActive(true);
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(g->GetComponent<Image>()->color.a, 0.8f);
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(g->GetComponent<Image>()->color.a, 0.2f);
}

TEST_F(TubeControllerTest, TheControllerLeavesTheMachinesEventsWhenDestroyed) {
    EXPECT_TRUE(mc->Dele_Processing.HasOwner(tube));
    GameObject* left = tube->LeftLight;  // the light outlives the controller; the controller's memory does not
    Object::Destroy(tube);
    engine().RunFrames(1);
    // The pointer now serves merely as a key for the owner lookup; the test does not read through
    // it after the destroy.
    EXPECT_FALSE(mc->Dele_Processing.HasOwner(tube));
    EXPECT_FALSE(mc->Dele_OnSpinStart.HasOwner(tube));
    SpinEnds(500);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(left), 0);
}

TEST_F(TubeControllerTest, TheFreeSpinBackgroundFollowsTheFreeSpinsLeft) {
    Image* bg = tube->imgFreeSpinBg;
    mc->FreeSpinTime = 8;
    tube->CheckFreeSpinBg();
    engine().RunFor(1);  // the music changes after the old track's fade
    EXPECT_EQ(MusicPlays("Sound/Bgm/freeSpinBg", true), 1);
    // One second in, the fade is still under way. This call must leave it alone, so that full
    // alpha is reached by 2.05 s after the first call with the music started once.
    tube->CheckFreeSpinBg();  // half way: nothing
    engine().RunFor(1.05f);
    EXPECT_FLOAT_EQ(bg->color.a, 1);
    tube->CheckFreeSpinBg();  // shown already while spins are left: nothing
    EXPECT_EQ(MusicPlays("Sound/Bgm/freeSpinBg", true), 1);

    // With no spins left the same call works in reverse: the background fades out and the
    // machine's own track returns, played without looping. Calling again once hidden adds no
    // second play.
    mc->FreeSpinTime = 0;
    tube->CheckFreeSpinBg();
    engine().RunFor(2.05f);
    EXPECT_EQ(MusicPlays("Sound/Bgm/Machine", false), 1);
    EXPECT_FLOAT_EQ(bg->color.a, 0);
    tube->CheckFreeSpinBg();
    EXPECT_EQ(MusicPlays("Sound/Bgm/Machine", false), 1);
}

TEST_F(TubeControllerTest, DecorationsTakeTheirWinPoseAfterAWinningSpin) {
    GameObject* g = GameObject::Create("Decoration");
    auto* animator = g->AddComponent<Animator>();
    g->AddComponent<LevelItemAnim>();
    engine().RunFrames(1);
    SpinEnds(300);
    // No frame runs between the event and this check, so the pose has to change inside the event
    // call itself. The frame before SpinEnds gives the component time to start listening.
    EXPECT_TRUE(animator->GetBool("isWin"));
    SpinStarts();
    EXPECT_FALSE(animator->GetBool("isWin"));
    SpinEnds(0);
    EXPECT_FALSE(animator->GetBool("isWin"));
}

}  // namespace
