/*
 * Switches a five-column machine between its normal and its free-spin look and checks the numbers
 * of both. SwitchMode(false) moves the frame, columns, cards and win lines to the free-spin layout
 * at once and fades the backgrounds over time; SwitchMode(true) goes back. The pictures are a
 * separate step, done by New3atkFreeSpin right after each switch. The layouts are measured from
 * two reference columns, one for each mode, which take no part in the spinning.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "machine/CardsImagesSetting.h"
#include "engine/Image.h"
#include "machine/FreeSpinModeSwitch.h"
#include "reels/LinesController.h"
#include "machine/New3atkFreeSpin.h"
#include "services/AnimTool.h"

namespace {

class FreeSpinModeSwitchTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        AddClips({"Sound/Clip/transition"});
        MakeMachine(5, GameMode::New3atk);
        machineObject->localPosition = {0, -20, 0};
        machineObject->size = {856, 536};
        lines = GameObject::Create("Lines")->AddComponent<LinesController>();

        GameObject* holder = GameObject::Create("FreeSpinModeSwitch");
        holder->SetActive(false);
        sw = holder->AddComponent<FreeSpinModeSwitch>();
        sw->Machine = machineObject;
        // The copy carries the machine's own position and size, the normal frame that a return
        // from the free spins has to reproduce.
        sw->MachineCopy = GameObject::Create("MachineCopy", Templates());
        sw->MachineCopy->localPosition = machineObject->localPosition;
        sw->MachineCopy->size = machineObject->size;
        sw->FreeSpinMachine = GameObject::Create("FreeSpinMachine", Templates());
        sw->FreeSpinMachine->localPosition = {0, -10, 0};
        sw->FreeSpinMachine->size = {920, 520};
        sw->NorStack3 = Reference("NorStack3", {0, 140}, 160);
        sw->FreeStack3 = Reference("FreeStack3", {0, 150}, 150);
        sw->NorReelWidth = 160;
        sw->FreeReelWidth = 176;
        // The very columns the machine spins, so a switch moves the real reels.
        sw->MachineReel = mc->Stacks;
        sw->NorBackGround = {GameObject::Create("NorBack")->AddComponent<Image>()};
        sw->FreeBackGround = {GameObject::Create("FreeBack")->AddComponent<Image>()};
        // The free-spin background starts fully transparent; its alpha of 1 after the switch can
        // then only come from the fade.
        sw->FreeBackGround[0]->color.a = 0;
        decoration = GameObject::Create("Decoration")->AddComponent<Image>();
        sw->listSgObjs = {decoration};
        sw->clipTransition = Resources::LoadAudioClip("Sound/Clip/transition");
        holder->SetActive(true);
        GameObject::Create("AnimTool")->AddComponent<AnimTool>();
    }
    // Builds a column that serves as a measure: its world position, its card height and a top
    // position one card height above its origin.
    StackScript* Reference(const char* name, Vector2 world, int height) {
        GameObject* g = GameObject::Create(name, Templates());
        g->SetPosition(world);
        auto* stack = g->AddComponent<StackScript>();
        stack->OneHeight = height;
        stack->TopPos = {0, float(height)};
        return stack;
    }
    // Everything a switch may move, compared by plain equality without tolerance, so a return that
    // is off by a rounding error fails.
    struct Layout {
        Vector3 machine;
        Vector2 size;
        std::vector<Vector3> columns, cards;
        std::vector<int> heights;
        std::vector<Vector2> tops;
        bool operator==(const Layout&) const = default;
    };
    // Walks columns and cards in a fixed order. The tops of a column and of its cards share one
    // list, each column's own top coming before those of its cards.
    Layout Snapshot() const {
        Layout l{machineObject->localPosition, machineObject->size, {}, {}, {}, {}};
        for (StackScript* s : mc->Stacks) {
            l.columns.push_back(s->gameObject->localPosition);
            l.heights.push_back(s->OneHeight);
            l.tops.push_back(s->TopPos);
            for (CardScript* c : s->CardsList) {
                l.cards.push_back(c->gameObject->localPosition);
                l.tops.push_back(c->_topPos);
            }
        }
        return l;
    }

    FreeSpinModeSwitch* sw = nullptr;
    LinesController* lines = nullptr;
    Image* decoration = nullptr;
};

TEST_F(FreeSpinModeSwitchTest, TheFreeSpinLayoutSpreadsTheColumnsAroundItsReferenceColumn) {
    for (StackScript* s : mc->Stacks)
        for (CardScript* c : s->CardsList) c->ResetData();
    sw->SwitchMode(false);
    EXPECT_EQ(machineObject->localPosition, Vector3(0, -10, 0));
    EXPECT_EQ(machineObject->size, Vector2(920, 520));
    for (int i = 0; i < 5; ++i) {
        // Column 2 stands on the reference column and the others step away from it by the reel
        // width of 176: x is -352, -176, 0, 176 and 352.
        StackScript* column = mc->Stacks[size_t(i)];
        // In world units the reference column stands at (0, 150); the frame's origin moved to y = -10.
        EXPECT_EQ(column->gameObject->position(), Vector3(176.0f * float(i - 2), 150, 0)) << i;
        EXPECT_EQ(column->OneHeight, 150);
        EXPECT_EQ(column->TopPos, Vector2(0, 150));
        for (int k = 0; k < 4; ++k) {
            CardScript* card = column->CardsList[size_t(k)];
            // With a height of 150 the four cards sit at y 150, 0, -150 and -300, so the first one
            // is at the column's top position.
            EXPECT_EQ(card->gameObject->localPosition, Vector3(0, (1.0f - float(k)) * 150, 0));
            EXPECT_FLOAT_EQ(card->_oneHeight, 150);
            EXPECT_EQ(card->_topPos, Vector2(0, 150));
        }
    }
    // The win lines have to follow the switch too, or they would be drawn with the normal card
    // height and column distance.
    EXPECT_EQ(lines->CardHeight, sw->FreeStack3);
    EXPECT_FLOAT_EQ(lines->_stackOffset, 176);
    // Long enough for the fades to end; the layout above was checked before a single frame had
    // run.
    engine().RunFor(1.05f);
    EXPECT_FLOAT_EQ(sw->NorBackGround[0]->color.a, 0);
    EXPECT_FLOAT_EQ(sw->FreeBackGround[0]->color.a, 1);
    EXPECT_FLOAT_EQ(decoration->color.a, 0);
    // Entering the free spins is silent; the transition sound belongs to the way back.
    EXPECT_EQ(Plays("Sound/Clip/transition"), 0);
}

TEST_F(FreeSpinModeSwitchTest, LeavingTheFreeSpinsRestoresTheExactNormalLayoutAndPictures) {
    // The normal pictures of a New3atk machine and its free-spin set.
    auto* images = machineObject->AddComponent<CardsImagesSetting>();
    mc->_cardsImageSetting = images;
    GameObject* holder = GameObject::Create("New3atkFreeSpin");
    holder->SetActive(false);
    auto* sets = holder->AddComponent<New3atkFreeSpin>();
    holder->SetActive(true);
    auto sprite = [](const std::string& name) { return std::make_shared<const Sprite>(name, 4, 4); };
    // Each entry points to a normal and a free-spin picture. The machine's slot gets the same
    // sprite object as the normal one, which the pointer comparison at the end relies on.
    for (auto& [type, set] : sets->PictureSets()) {
        *set.first = sprite("normal " + std::string(CardTypeName(type)));
        *set.second = sprite("free " + std::string(CardTypeName(type)));
        *images->Slot(type) = *set.first;
    }
    images->s_Bonus = sprite("bonus");
    images->s_Type_Null = sprite("blank");
    auto slots = [&] {
        std::vector<SpritePtr> all;
        for (int t = 1; t < kCardTypeCount; ++t) all.push_back(*images->Slot(CardTypeFromIndex(t)));
        return all;
    };
    // Shared pointers compare by address, so the same sprite objects must return, not equal copies
    // of them.
    const std::vector<SpritePtr> normalPictures = slots();
    for (StackScript* s : mc->Stacks)
        for (CardScript* c : s->CardsList) c->ResetData();
    const Layout normal = Snapshot();

    sw->SwitchMode(false);
    sets->GetInFreeSpin();
    EXPECT_EQ(images->s_Wild->name, "free Wild");
    EXPECT_EQ(images->s_Type_B5->name, "free B5");
    EXPECT_EQ(images->s_Bonus->name, "bonus");  // no free-spin picture: unchanged
    // Guards the comparison below: if the switch had changed nothing, the restored layout would
    // match without proving anything.
    EXPECT_NE(Snapshot(), normal);
    // Lets the fades of the entry finish before the way back starts its own.
    engine().RunFor(2);

    sw->SwitchMode(true);
    sets->OutFreeSpin();
    // Checked before any frame runs: the layout is back at once and only the backgrounds and the
    // decoration take time.
    EXPECT_EQ(Snapshot(), normal);
    EXPECT_EQ(slots(), normalPictures);
    EXPECT_EQ(lines->CardHeight, sw->NorStack3);
    EXPECT_FLOAT_EQ(lines->_stackOffset, 160);
    EXPECT_EQ(Plays("Sound/Clip/transition"), 1);
    engine().RunFor(1.05f);
    EXPECT_FLOAT_EQ(sw->NorBackGround[0]->color.a, 1);
    EXPECT_FLOAT_EQ(sw->FreeBackGround[0]->color.a, 0);
    EXPECT_FLOAT_EQ(decoration->color.a, 1);
}

}  // namespace
