// The player's portrait on the lobby's bar: the six choices, kept in the profile and shown again on the
// next start.
#include <gtest/gtest.h>

#include "../scenes/MachineSceneFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "lobby/LobbyManager.h"
#include "services/Headportrait.h"

class HeadportraitTest : public MachineSceneTest {
protected:
    // Each call loads the lobby afresh and stands for one start of the game, while the stored
    // preferences carry over. It returns null when there is no portrait, so callers assert on it
    // before using it.
    Headportrait* Lobby() {
        RegisterScenes();
        PlayerPrefs::SetInt(LobbyManager::kFirstCoinKey, 1);
        SceneManager::LoadScene("LobbyScene");
        engine().RunFrames(2);
        GameObject* frame = GameObject::Find("Portrait");
        return frame ? frame->GetComponent<Headportrait>() : nullptr;
    }
    void Tap(GameObject* g) {
        // The tap goes through the input queue at the object's centre instead of calling the
        // handler. The 30 frames after it are half a second for the tap to be handled and the
        // popup to open or close.
        Input::QueueTap(Input::CenterOf(g));
        engine().RunFrames(30);
    }
    // A portrait without a picture gives an empty string instead of a null access.
    static std::string Shown(const Headportrait* p) { return p->MyHead->sprite ? p->MyHead->sprite->name : ""; }
};

TEST_F(HeadportraitTest, ANewPlayerShowsTheFirstPortraitAndAPickStaysAfterARestart) {
    Headportrait* p = Lobby();
    ASSERT_TRUE(p);
    EXPECT_EQ(Shown(p), "Bao");
    EXPECT_FALSE(p->Headportraits->activeSelf());
    Tap(p->btnOpen->gameObject);
    ASSERT_TRUE(p->Headportraits->activeSelf());
    Tap(p->Tou3->FindDeep(Headportrait::kChoiceButtonName));
    EXPECT_FALSE(p->Headportraits->activeSelf());
    EXPECT_EQ(Shown(p), "Lang");
    EXPECT_EQ(PlayerPrefs::GetInt(Headportrait::kTouxiangKey), 3);

    // The pointer is taken anew because the earlier component belonged to the scene that has just
    // been replaced.
    p = Lobby();  // the next start
    ASSERT_TRUE(p);
    EXPECT_EQ(Shown(p), "Lang");
    // Choosing the first portrait stores 0, the same picture a new player sees without any stored
    // value.
    p->ClosePop(Headportrait::KindofPopups::Portraits);
    EXPECT_EQ(Shown(p), "Bao");
    EXPECT_EQ(PlayerPrefs::GetInt(Headportrait::kTouxiangKey), 0);
}

TEST_F(HeadportraitTest, AStoredValueOutsideTheSixLeavesThePictureAlone) {
    Headportrait* p = Lobby();
    ASSERT_TRUE(p);
    // A known picture is chosen first, so that "nothing changed" can be told from a fall back to
    // the first portrait.
    p->ClosePop(Headportrait::KindofPopups::Portraits4);
    PlayerPrefs::SetInt(Headportrait::kTouxiangKey, 9);
    // Reads the stored 9, finds no portrait for it and leaves both the picture and the stored
    // value as they are.
    p->SaveYourHead();
    EXPECT_EQ(Shown(p), "Xing");
    EXPECT_EQ(PlayerPrefs::GetInt(Headportrait::kTouxiangKey), 9);
    p->ClosePop(static_cast<Headportrait::KindofPopups>(7));  // not a portrait: nothing changes
    EXPECT_EQ(Shown(p), "Xing");
    EXPECT_EQ(PlayerPrefs::GetInt(Headportrait::kTouxiangKey), 9);
}
