/*
 * Checks how a reel symbol gets its animation and when the camera adds an effect of its own. The
 * table maps a card type to a template, with separate answers for normal and free-spin reels, and
 * CreateAnima turns a template into a hidden copy on a card. The same component listens to the
 * machine's win event for the shock wave and looks at the scene's name for the opening water drop.
 * Templates have to be set before the holder is activated, because the template list is built
 * then.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/AnimatedPicture.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "reels/CardAnimaController.h"

namespace {

class CardAnimaControllerTest : public PresentationTest {
protected:
    // A table with every template set, each named after its slot.
    CardAnimaController* MakeFullTable() {
        GameObject* holder = GameObject::Create("CardAnima");
        holder->SetActive(false);
        auto* table = holder->AddComponent<CardAnimaController>();
        // Each slot gets a template bearing the slot's own name, so a lookup can be checked by
        // comparing names.
        for (auto [slot, name] : Slots(table)) *slot = GameObject::Create(name, Templates());
        holder->SetActive(true);
        return table;
    }
    // Returns the addresses of the table's fields, so that one loop can fill them. A slot missing
    // here stays null and its lookups read as "none".
    static std::vector<std::pair<const GameObject**, const char*>> Slots(CardAnimaController* t) {
        return {{&t->A1, "A1"},       {&t->A2, "A2"},         {&t->A3, "A3"},      {&t->A4, "A4"},
                {&t->Scatter, "Scatter"}, {&t->FreeSpin, "FreeSpin"}, {&t->Jackpot, "Jackpot"}, {&t->Wild, "Wild"},
                {&t->Bonus, "Bonus"}, {&t->BonusA, "BonusA"}, {&t->BonusB, "BonusB"}, {&t->FA1, "FA1"},
                {&t->FA2, "FA2"},     {&t->FA3, "FA3"},       {&t->FA4, "FA4"},    {&t->FScatter, "FScatter"},
                {&t->FWild, "FWild"}};
    }
    static std::string NameOf(const GameObject* g) { return g ? g->name : "none"; }
};

TEST_F(CardAnimaControllerTest, EachSymbolFindsItsAnimationOnNormalAndFreeSpinReels) {
    CardAnimaController* table = MakeFullTable();
    struct Case {
        CardType type;
        const char* normal;
        const char* freeSpin;
    };
    // Every template is set, so a "none" here is a decision of the lookup and not an empty slot.
    // On free-spin reels only Wild, Scatter and A1 to A4 have an animation; the others give null
    // and do not fall back to their normal template.
    const Case cases[] = {
        {CardType::None, "none", "none"},         {CardType::FreeSpin, "FreeSpin", "none"},
        {CardType::Bonus, "Bonus", "none"},       {CardType::BonusA, "BonusA", "none"},
        {CardType::BonusB, "BonusB", "none"},     {CardType::Jackpot, "Jackpot", "none"},
        {CardType::Wild, "Wild", "FWild"},        {CardType::Scatter, "Scatter", "FScatter"},
        {CardType::A1, "A1", "FA1"},              {CardType::A2, "A2", "FA2"},
        {CardType::A3, "A3", "FA3"},              {CardType::A4, "A4", "FA4"},
        {CardType::B1, "none", "none"},           {CardType::B5, "none", "none"},
        {CardType::Null, "none", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(table->GetSpecialAnima(c.type)), c.normal) << CardTypeName(c.type);
        EXPECT_EQ(NameOf(table->GetFreeSpinSpecialAnima(c.type)), c.freeSpin) << CardTypeName(c.type);
    }
}

TEST_F(CardAnimaControllerTest, TheTemplateListHoldsTheSetTemplatesNormalFirst) {
    GameObject* holder = GameObject::Create("CardAnima");
    holder->SetActive(false);
    auto* table = holder->AddComponent<CardAnimaController>();
    // The slots are filled in the reverse of the expected order, which shows that the list follows
    // the table's own order and not that of assignment or creation. Unset slots leave no null
    // entries: three of the 17 are set and the list holds three.
    table->FWild = GameObject::Create("FWild", Templates());
    table->Wild = GameObject::Create("Wild", Templates());
    table->A2 = GameObject::Create("A2", Templates());
    holder->SetActive(true);
    ASSERT_EQ(table->AnimaList.size(), 3u);
    EXPECT_EQ(table->AnimaList[0]->name, "A2");
    EXPECT_EQ(table->AnimaList[1]->name, "Wild");
    EXPECT_EQ(table->AnimaList[2]->name, "FWild");
}

TEST_F(CardAnimaControllerTest, FeatureSymbolWinsSendAShockWave) {
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    MakeMachine();
    MakeFullTable();
    engine().RunFrames(1);
    struct Case {
        std::vector<SpinWinLine> wins;
        bool wave;
    };
    // A wave needs a Scatter, Jackpot, FreeSpin, Bonus or BonusB win; BonusA and plain line wins
    // send none. In the sixth case the line win comes first, so the check has to look past the
    // first entry.
    const std::vector<Case> cases = {
        {{SpecialWin(CardType::BonusA, 4)}, false},
        {{LineWin(CardType::A1, 5, {1, 1, 1, 1, 1})}, false},
        {{}, false},
        {{SpecialWin(CardType::Scatter, 3)}, true},
        {{SpecialWin(CardType::Jackpot, 3)}, true},
        {{LineWin(CardType::A1, 3, {1, 1, 1, 1, 1}), SpecialWin(CardType::FreeSpin, 3)}, true},
        {{SpecialWin(CardType::Bonus, 3)}, true},
        {{SpecialWin(CardType::BonusB, 2)}, true},
    };
    for (const Case& c : cases) {
        // No frame runs between the cases, so without this the wave of one case would still be
        // counted in the next.
        camera->StopEffects();
        mc->WinResultList = c.wins;
        // Raising the event by hand stands for a finished spin. The win list must be filled before
        // it, since the listener reads the list when called.
        mc->Dele_OnSpinWinAnim.Raise();
        // An assertion that stops the test, because the first effect is indexed below.
        ASSERT_EQ(camera->Effects().size(), c.wave ? 1u : 0u);
        if (!c.wave) continue;
        const Camera::Effect& e = camera->Effects()[0];
        EXPECT_EQ(e.kind, Camera::EffectKind::ShockWave);
        EXPECT_EQ(e.center, Vector2(0, 0));
        EXPECT_FLOAT_EQ(e.duration, 1.5f);
        EXPECT_FLOAT_EQ(e.strength, 2.0f);
    }
}

TEST_F(CardAnimaControllerTest, TheMermaidsMachineOpensWithAWaterDrop) {
    // Both scenes are built from the same objects and differ in name alone, so the name must be
    // what decides on the water drop.
    for (const char* scene : {"New3atkTheLittleMermaid", "New3atkTheSnowMan"}) {
        SceneManager::Register(scene, [] {
            GameObject::Create("Main Camera")->AddComponent<Camera>();
            GameObject::Create("CardAnima")->AddComponent<CardAnimaController>();
        });
        SceneManager::LoadScene(scene);
        engine().RunFrames(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const bool mermaid = std::string(scene) == "New3atkTheLittleMermaid";
        ASSERT_EQ(camera->HasEffect(Camera::EffectKind::WaterDrop), mermaid) << scene;
        if (mermaid) {
            EXPECT_FLOAT_EQ(camera->Effects()[0].duration, 1.5f);
            EXPECT_FLOAT_EQ(camera->Effects()[0].strength, 2.0f);
        }
    }
}

TEST_F(CardAnimaControllerTest, ACopyStartsHiddenAtItsCardsOriginPlayingItsFirstAnimation) {
    GameObject* templ = GameObject::Create("WildAnim", Templates());
    // Offset and scale are deliberately not neutral: the copy has to drop (12, 34) and the double
    // size for its card's origin and a scale of 1.
    templ->localPosition = {12, 34, 0};
    templ->localScale = {2, 2, 2};
    auto* picture = templ->AddComponent<AnimatedPicture>();
    // The only clip, so it is also the first one, which the copy must play in a loop without being
    // told its name.
    picture->clips["pulse"] = {{}, 0.8f, AnimatedPicture::Motion::Pulse, 0.2f};
    GameObject* card = GameObject::Create("Card");
    GameObject* anim = CardAnimaController::CreateAnima(templ, card);
    EXPECT_EQ(anim->parent(), card);
    EXPECT_EQ(anim->localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(anim->localScale, Vector3(1, 1, 1));
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_EQ(anim->GetComponent<AnimatedPicture>()->AnimationName(), "pulse");
    EXPECT_TRUE(anim->GetComponent<AnimatedPicture>()->IsLooping());
    // A null template gives a null copy, so the result of a lookup for a symbol without an
    // animation can be passed straight on.
    EXPECT_EQ(CardAnimaController::CreateAnima(nullptr, card), nullptr);
}

}  // namespace
