// The two multi-round pick games of the New2Fishman machines, played in their built scenes through the
// dispatcher: the numbers and prizes drawn, the picks allowed by the number found, the payment at the last
// pick (wallet, ledger and the spin's win before the summary), the reveal, the summary 3.5 s later and the
// way back; taps after the last pick, damaged scene data, the autoplay choices, and the agreement with the
// rules' own play.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BonusFixture.h"
#include "base/Xoshiro256.h"
#include "bonus/New2NightingaleBonus.h"
#include "bonus/New2TinSoldierBonus.h"
#include "core/MultiPickRules.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/BonusScenes.h"

namespace {

using C = CardType;
using R = MultiPickRules;

struct PickGame {
    const char* name;
    const char* machine;
    GameObject* (*build)(GameObject*, Image*);
    const char* boxesField;  // how the game names its nine items
};
void PrintTo(const PickGame& g, std::ostream* out) { *out << g.machine; }

const PickGame kNightingale{"Nightingale", "New2FishmanTheNightingale", BuildNew2NightingaleBonus, "Chests"};
const PickGame kTinSoldier{"TinSoldier", "New2FishmanTheTinSoldier", BuildNew2TinSoldierBonus, "Cards"};

// Both games seen the same way.
struct View {
    BonusGameFrame* frame = nullptr;
    New2NightingaleBonus* nightingale = nullptr;
    New2TinSoldierBonus* tinSoldier = nullptr;
    std::vector<Button*>* items = nullptr;
    std::vector<Text*>* numbers = nullptr;
    std::vector<Button*>* boxes = nullptr;
    std::vector<Text*>* prizes = nullptr;
    int32_t* picksLeft = nullptr;
    SpritePtr opened, closed;
    Color picked;  // the colour of a picked prize

    SpritePtr Face(int i) const { return (*boxes)[size_t(i)]->gameObject->GetComponent<Image>()->sprite; }
};

View ViewOf(GameObject* g) {
    View v;
    if (auto* n = g->GetComponent<New2NightingaleBonus>()) {
        v.frame = v.nightingale = n;
        v.items = &n->RewardNumberChests;
        v.numbers = &n->RewardNumberText;
        v.boxes = &n->Chests;
        v.prizes = &n->RewardText;
        v.picksLeft = &n->NowRewardNumber;
        v.opened = n->OpenedBox;
        v.closed = n->ClosedBox;
        v.picked = Color::yellow();
    } else if (auto* t = g->GetComponent<New2TinSoldierBonus>()) {
        v.frame = v.tinSoldier = t;
        v.items = &t->RewardNumberChests;
        v.numbers = &t->RewardNumberText;
        v.boxes = &t->Cards;
        v.prizes = &t->RewardText;
        v.picksLeft = &t->NowRewardNumber;
        v.opened = t->OpenedCard;
        v.closed = t->ClosedCard;
        v.picked = t->Gold;
    }
    return v;
}

// Table rows of MultiPickPrizes for the values the tests use.
constexpr int kRow10 = 0, kRow35 = 159, kRow250 = 317, kRow5 = 10, kRow20 = 60;

class MultiPickFixture : public BonusTest {
protected:
    // The machine with the dispatcher, the game built on its overlay (the fade beside it), the toolkit and the
    // win summary; a total bet of 1,500 on 15 lines unless told.
    View OpenGame(const PickGame& kind, int64_t bet = 1500, int lines = 15) {
        OpenBareMachine(kind.machine, nullptr, [this, &kind](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            GameObject* f = GameObject::Create("BonusFade", parts.overlay);
            f->size = kCanvasSize;
            fade = f->AddComponent<Image>();
            f->SetActive(false);
            game = kind.build(parts.overlay, fade);
        });
        dispatcher = SpecialRewardController::instance;
        dispatcher->BonusFather = game;
        MakeToolkit();
        GameObject* summaryObject = GameObject::Create("Summary");
        summary = summaryObject->AddComponent<BonusGameWinNum>();
        summary->OK = GameObject::Create("OK", summaryObject)->AddComponent<Button>();
        summary->BonusGameWinNumText = GameObject::Create("Total", summaryObject)->AddComponent<Text>();
        engine().RunFrames(1);
        MC()->BetCoinsNow = bet;
        MC()->RewardLinesNumber = lines;
        return ViewOf(game);
    }

    // The game stream of one play: the numbers' bytes, each box's table rows (two or three), then the
    // summary's draw and the dispatcher's diamond draw (neither gives anything).
    static void ScriptPlay(std::array<uint8_t, 3> bytes, const std::vector<std::vector<int>>& boxes) {
        ScriptedRandom& s = Random::Script();
        for (uint8_t b : bytes) s.PushByte(b);
        for (const std::vector<int>& rows : boxes) {
            s.PushInt(int(rows.size()) - R::kMinDraws);
            for (int r : rows) s.PushInt(r);
        }
        s.PushInt(0);
        s.PushFloat(0.5f);
    }
    // Nine boxes of the same rows.
    static std::vector<std::vector<int>> Same(std::vector<int> rows) { return std::vector<std::vector<int>>(9, rows); }

    // The dispatcher starts the game; the entry fade runs out.
    void StartPlay() {
        RewardPhase({SpinWinLine(C::Bonus, 3)});
        dispatcher->StartSpecailState();
        engine().RunFor(2.05f);
    }
    // The summary opens, its OK is pressed and the exit fade runs out.
    void FinishPlay() {
        engine().RunFor(3.6f);
        ASSERT_TRUE(summary->IsOpen());
        summary->OK->Click();
        engine().RunFor(2.1f);
    }

    GameObject* game = nullptr;
    Image* fade = nullptr;
    BonusGameWinNum* summary = nullptr;
};

class MultiPickBonusTest : public MultiPickFixture, public ::testing::WithParamInterface<PickGame> {};

TEST_P(MultiPickBonusTest, TheLastPickPaysThePickedPrizesAtOnceAndEveryPrizeIsShown) {
    View v = OpenGame(GetParam());
    ASSERT_EQ(v.frame->CheckSceneData(), "");
    // Items hold 3, 4, 2; box 0 is 10 + 35 = 45 (4,500 coins at a line bet of 100), box 4 is 750.
    std::vector<std::vector<int>> boxes = Same({kRow10, kRow10});
    boxes[0] = {kRow10, kRow35};
    boxes[4] = {kRow250, kRow250, kRow250};
    ScriptPlay({200, 10, 99}, boxes);
    const int64_t coins = Data()->TotalCoins();
    MC()->WinCoinsNow = 0;
    LogCapture log;

    StartPlay();
    EXPECT_EQ(v.frame->AutoPlayChoiceCount(), 3);
    const std::vector<std::string> numbers{"×3", "×4", "×2"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((*v.numbers)[size_t(k)]->text, numbers[size_t(k)]);
        EXPECT_FALSE((*v.numbers)[size_t(k)]->gameObject->activeSelf());
    }
    EXPECT_EQ((*v.prizes)[0]->text, "4500");
    EXPECT_EQ((*v.prizes)[4]->text, "75.0K");
    EXPECT_EQ((*v.prizes)[1]->text, "2000");
    for (Button* box : *v.boxes) EXPECT_FALSE(box->interactable);

    (*v.items)[2]->Click();  // the 2
    EXPECT_EQ(*v.picksLeft, 2);
    for (Text* n : *v.numbers) EXPECT_TRUE(n->gameObject->activeSelf());
    for (Button* item : *v.items) EXPECT_FALSE(item->interactable);
    engine().RunFor(3.0f);
    (*v.boxes)[0]->Click();
    EXPECT_EQ(v.frame->AllWinCoins, 4500);
    EXPECT_EQ(Data()->TotalCoins(), coins);  // nothing is paid before the game is decided
    (*v.boxes)[4]->Click();

    // Paid at the pick: wallet, ledger and the spin's win, well before the summary.
    EXPECT_EQ(Data()->TotalCoins(), coins + 79500);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 79500);
    EXPECT_EQ(MC()->WinCoinsNow, 79500);
    for (Button* box : *v.boxes) EXPECT_FALSE(box->interactable);
    engine().RunFor(1.0f);
    for (int i = 0; i < R::kBoxes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.Face(i), v.opened);
        Text* prize = (*v.prizes)[size_t(i)];
        EXPECT_TRUE(prize->gameObject->activeSelf());
        const Color want = i == 0 || i == 4 ? v.picked : Color::grey();
        EXPECT_EQ(prize->color.r, want.r);
        EXPECT_EQ(prize->color.b, want.b);
    }

    // The summary 3.5 s after the last pick shows the picked prizes' sum only.
    engine().RunFor(2.4f);
    EXPECT_FALSE(summary->IsOpen());
    engine().RunFor(0.15f);
    ASSERT_TRUE(summary->IsOpen());
    EXPECT_EQ(summary->BonusGameWinNumText->text, "79,500");
    summary->OK->Click();
    engine().RunFor(2.1f);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins + 79500);
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
}

// The number found is the number of picks: the box after the last one cannot be picked. Each play starts
// again from closed boxes at their places, with fresh numbers and prizes.
TEST_P(MultiPickBonusTest, TheNumberFoundIsTheNumberOfPicksAndEveryStartBeginsAfresh) {
    View v = OpenGame(GetParam());
    std::vector<Vector3> places;
    for (Button* box : *v.boxes) places.push_back(box->gameObject->localPosition);
    for (int number : {2, 3, 4}) {
        SCOPED_TRACE(number);
        ScriptPlay({0, 1, 2}, Same({kRow5, kRow5, kRow20}));  // items hold 2, 3, 4; every box is 30
        const int64_t coins = Data()->TotalCoins();
        StartPlay();
        for (int i = 0; i < R::kBoxes; ++i) {
            EXPECT_EQ(v.Face(i), v.closed);
            EXPECT_EQ((*v.boxes)[size_t(i)]->gameObject->localPosition, places[size_t(i)]);
            EXPECT_FALSE((*v.prizes)[size_t(i)]->gameObject->activeSelf());
            EXPECT_EQ((*v.prizes)[size_t(i)]->text, "3000");
        }
        for (Button* item : *v.items) EXPECT_EQ(item->gameObject->localScale, Vector3::one());

        (*v.items)[size_t(number - 2)]->Click();
        (*v.items)[0]->Click();  // a second item is no second pick
        EXPECT_EQ(*v.picksLeft, number);
        engine().RunFor(4.0f);
        for (Button* box : *v.boxes) box->Click();  // every box in turn: only the first `number` count
        EXPECT_EQ(v.frame->AllWinCoins, number * 3000);
        EXPECT_EQ(Data()->TotalCoins(), coins + number * 3000);
        EXPECT_EQ(v.frame->AutoPlayChoiceCount(), 0);
        FinishPlay();
        EXPECT_EQ(Data()->TotalCoins(), coins + number * 3000);
    }
}

// The rules' random play and the game agree: the draws the rules make, fed to the game as its stream and its
// player's choices, win the same coins; the autoplay choices carry the game to its end.
TEST_P(MultiPickBonusTest, AutoPlayWinsWhatTheRulesPlayWinsWithTheSameDraws) {
    View v = OpenGame(GetParam(), 2400, 25);
    struct Recorder {
        Xoshiro256 gen;
        std::vector<std::pair<uint32_t, uint32_t>> draws;
        uint32_t Below(uint32_t n) {
            const uint32_t value = gen.Below(n);
            draws.push_back({n, value});
            return value;
        }
    };
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Recorder rec{Xoshiro256(seed), {}};
        const int64_t expected = PlayMultiPick(rec, 2400, 25);
        ScriptedRandom& s = Random::Script();
        size_t k = 0;
        for (; k < 3; ++k) s.PushByte(uint8_t(rec.draws[k].second));
        for (; rec.draws[k].first != R::kItems; ++k) s.PushInt(int(rec.draws[k].second));
        s.PushInt(0);
        s.PushFloat(0.5f);
        const int64_t coins = Data()->TotalCoins();

        RewardPhase({SpinWinLine(C::Bonus, 3)});
        dispatcher->StartSpecailState();
        EXPECT_EQ(v.frame->AutoPlayChoiceCount(), 0);  // nothing to pick behind the fade
        engine().RunFor(2.05f);
        for (; k < rec.draws.size(); ++k) {
            ASSERT_EQ(v.frame->AutoPlayChoiceCount(), int(rec.draws[k].first));
            v.frame->AutoPlayChoose(int(rec.draws[k].second));
            engine().RunFrames(5);
        }
        EXPECT_EQ(v.frame->AutoPlayChoiceCount(), 0);
        EXPECT_TRUE(v.frame->IsDecided());
        EXPECT_EQ(Data()->TotalCoins() - coins, expected);
        FinishPlay();
    }
}

// A damaged table is found before a play; a game started with it anyway never reads past its lists.
TEST_P(MultiPickBonusTest, AShortListIsNamedAndAPlayWithItStaysInRange) {
    View v = OpenGame(GetParam());
    v.boxes->pop_back();
    v.prizes->pop_back();
    EXPECT_EQ(v.frame->CheckSceneData(),
              std::string(v.nightingale ? "New2NightingaleBonus." : "New2TinSoldierBonus.") + GetParam().boxesField +
                  ": 8 entries where 9 are needed");
    ScriptPlay({0, 1, 2}, Same({kRow10, kRow10}));
    LogCapture log;
    StartPlay();
    (*v.items)[2]->Click();  // four picks
    engine().RunFor(4.0f);
    while (v.frame->AutoPlayChoiceCount() > 0) {
        v.frame->AutoPlayChoose(v.frame->AutoPlayChoiceCount() - 1);
        engine().RunFrames(2);
    }
    EXPECT_TRUE(v.frame->IsDecided());
    EXPECT_EQ(v.frame->AllWinCoins, 4 * 2000);
    v.frame->AutoPlayChoose(0);
    EXPECT_TRUE(log.Contains("no choice 0 of 0"));
    FinishPlay();
}

INSTANTIATE_TEST_SUITE_P(MultiPick, MultiPickBonusTest, ::testing::Values(kNightingale, kTinSoldier),
                         [](const ::testing::TestParamInfo<PickGame>& info) { return std::string(info.param.name); });

class New2NightingaleBonusTest : public MultiPickFixture {};

TEST_F(New2NightingaleBonusTest, TheBoxesDropIntoThreeRowsAndAPickedBoxLandsAtOnce) {
    View v = OpenGame(kNightingale);
    ScriptPlay({0, 1, 2}, Same({kRow10, kRow10}));
    StartPlay();
    GameObject* lantern = (*v.items)[1]->gameObject;
    (*v.items)[1]->Click();
    // A box tapped before it has dropped is in its row at once; the others wait.
    (*v.boxes)[7]->Click();
    EXPECT_FLOAT_EQ((*v.boxes)[7]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(7));
    EXPECT_FLOAT_EQ((*v.boxes)[3]->gameObject->localPosition.y, v.nightingale->ChestsPos[3].y);
    // The lantern grows and moves aside in 2 s; then the boxes drop, box i in 1 + 0.1 i seconds.
    engine().RunFor(1.95f);
    EXPECT_FLOAT_EQ((*v.boxes)[3]->gameObject->localPosition.y, v.nightingale->ChestsPos[3].y);
    engine().RunFor(1.25f);
    EXPECT_FLOAT_EQ((*v.boxes)[0]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(0));
    EXPECT_GT((*v.boxes)[8]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(8) + 1.0f);
    engine().RunFor(0.65f);
    for (int i = 0; i < R::kBoxes; ++i) {
        EXPECT_FLOAT_EQ((*v.boxes)[size_t(i)]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(i)) << i;
        EXPECT_NEAR((*v.boxes)[size_t(i)]->gameObject->localPosition.x, v.nightingale->ChestsPos[size_t(i)].x, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(lantern->localPosition.x, -320);
    EXPECT_NEAR(lantern->localScale.x, 1.2f, 1e-4f);
    EXPECT_NEAR((*v.items)[0]->gameObject->localScale.x, 0.0f, 1e-4f);
}

// The game's motion is timed in seconds: at 30 and at 120 frames a second the boxes land in the same rows,
// the same prize is paid and the summary opens 3.5 s after the last pick.
TEST_F(New2NightingaleBonusTest, TheFrameRateChangesNothing) {
    for (float fps : {30.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        View v = OpenGame(kNightingale);
        ScriptPlay({0, 1, 2}, Same({kRow10, kRow35}));
        const int64_t coins = Data()->TotalCoins();
        RewardPhase({SpinWinLine(C::Bonus, 3)});
        dispatcher->StartSpecailState();
        auto run = [fps](float seconds) {
            for (int f = 0; f < int(std::lround(seconds * fps)); ++f) Engine::Get().Frame(1.0f / fps);
        };
        run(2.1f);
        (*v.items)[0]->Click();
        run(4.0f);
        for (int i = 0; i < R::kBoxes; ++i)
            EXPECT_FLOAT_EQ((*v.boxes)[size_t(i)]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(i));
        (*v.boxes)[2]->Click();
        (*v.boxes)[6]->Click();
        EXPECT_EQ(Data()->TotalCoins(), coins + 2 * 4500);
        run(3.45f);
        EXPECT_FALSE(summary->IsOpen());
        run(0.1f);
        EXPECT_TRUE(summary->IsOpen());
        EXPECT_FLOAT_EQ((*v.boxes)[6]->gameObject->localPosition.y, New2NightingaleBonus::BoxDownY(6));
    }
}

class New2TinSoldierBonusTest : public MultiPickFixture {};

TEST_F(New2TinSoldierBonusTest, ATapAfterTheLastPickDoesNothingEvenWhileTheLastCardTurns) {
    View v = OpenGame(kTinSoldier);
    New2TinSoldierBonus* tin = v.tinSoldier;
    ScriptPlay({0, 1, 2}, Same({kRow10, kRow10}));
    StartPlay();
    tin->ChooseCard(3);  // no picks yet: ignored
    EXPECT_FALSE(tin->IsPicked(3));
    (*v.items)[0]->Click();  // the 2
    engine().RunFor(1.5f);   // the cards have slid in
    EXPECT_FLOAT_EQ(tin->CardsFather->localPosition.x, tin->CardsFatherPos.x - 1080);
    const int64_t coins = Data()->TotalCoins();

    (*v.boxes)[1]->Click();
    engine().RunFor(0.7f);
    (*v.boxes)[4]->Click();  // the last pick: paid now
    EXPECT_EQ(Data()->TotalCoins(), coins + 4000);
    (*v.boxes)[5]->Click();
    tin->ChooseCard(5);
    engine().RunFor(0.15f);  // card 4 stands on its edge
    (*v.boxes)[5]->Click();
    tin->ChooseCard(5);
    EXPECT_FALSE(tin->IsPicked(5));
    EXPECT_EQ(tin->AllWinCoins, 4000);
    EXPECT_EQ(v.Face(5), v.closed);
    EXPECT_FALSE((*v.prizes)[5]->gameObject->activeSelf());

    engine().RunFor(0.5f);  // card 4 has turned: the rest turn over and every prize shows
    EXPECT_TRUE((*v.prizes)[5]->gameObject->activeSelf());
    engine().RunFor(0.7f);
    for (int i = 0; i < R::kBoxes; ++i) {
        EXPECT_EQ(v.Face(i), v.opened) << i;
        EXPECT_FLOAT_EQ((*v.boxes)[size_t(i)]->gameObject->localEulerAngles.y, 0.0f) << i;
    }
    EXPECT_EQ(Data()->TotalCoins(), coins + 4000);
    FinishPlay();
    EXPECT_EQ(Data()->TotalCoins(), coins + 4000);

    // The next play starts with the cards off the screen again and the drums upright.
    ScriptPlay({0, 1, 2}, Same({kRow10, kRow10}));
    StartPlay();
    EXPECT_FLOAT_EQ(tin->CardsFather->localPosition.x, tin->CardsFatherPos.x);
    for (Button* drum : *v.items) EXPECT_FLOAT_EQ(drum->gameObject->localEulerAngles.z, 0.0f);
}

// Each game checks its own scene data; a damaged entry is named.
TEST_F(MultiPickFixture, DamagedSceneDataIsNamed) {
    struct Case {
        const PickGame* kind;
        std::function<void(View&)> damage;
        std::string error;
    };
    const Case cases[] = {
        {&kNightingale, [](View& v) { (*v.boxes)[3] = nullptr; }, "New2NightingaleBonus.Chests: entry 3 is missing"},
        {&kNightingale, [](View& v) { (*v.prizes)[8] = (*v.prizes)[2]; },
         "New2NightingaleBonus.RewardText: entry 8 repeats an earlier one"},
        {&kNightingale, [](View& v) { v.items->push_back((*v.items)[0]); },
         "New2NightingaleBonus.RewardNumberChests: 4 entries where 3 are needed"},
        {&kNightingale, [](View& v) { v.nightingale->OpenedBox = nullptr; }, "New2NightingaleBonus.OpenedBox: no picture"},
        {&kNightingale, [](View& v) { v.frame->RewardTransitions = nullptr; },
         "New2NightingaleBonus.RewardTransitions: missing"},
        {&kTinSoldier, [](View& v) { v.numbers->pop_back(); },
         "New2TinSoldierBonus.RewardNumberText: 2 entries where 3 are needed"},
        {&kTinSoldier, [](View& v) { (*v.boxes)[6]->gameObject->SetParent(v.frame->RewardFather); },
         "New2TinSoldierBonus.Cards: card 6 is not held by CardsFather"},
        {&kTinSoldier, [](View& v) { v.tinSoldier->FlipCardAC = nullptr; }, "New2TinSoldierBonus.FlipCardAC: no clip"},
        {&kTinSoldier, [](View& v) { v.frame->RewardTransitions = (*v.boxes)[0]->gameObject->GetComponent<Image>(); },
         "New2TinSoldierBonus.RewardTransitions: inside the game, it would vanish with it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        View v = OpenGame(*c.kind);
        ASSERT_EQ(v.frame->CheckSceneData(), "");
        c.damage(v);
        EXPECT_EQ(v.frame->CheckSceneData(), c.error);
    }
}

}  // namespace
