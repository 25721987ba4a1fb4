/*
 * Runs a pick-five-of-thirteen game in which rules_ decides the coins and the component shows
 * them. ResetGame checks the scene, shuffles prizes and piece places, and gives rules_ the same
 * values it writes on the texts. GetReward passes each pick to rules_, and the last pick makes all
 * payments before any closing animation. From there timed callbacks lead through
 * OpenedGlowMidpoint, SettlementReward, DisposeTreasure and TreasureReward, none of which pays
 * anything. closeDelay has to cover that whole chain and is set before Decide, while usable_ keeps
 * the play away from scene lists that failed the check.
 */
#include "bonus/New4ThumbelinaBonusA.h"

#include <algorithm>
#include <array>

#include "bonus/TreasureGameFrame.h"
#include "core/BonusPrizeTables.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/AnimTool.h"
#include "services/MyExtension.h"

namespace {

constexpr const char* kName = "New4ThumbelinaBonusA";
constexpr float kGlowHalf = 0.5f;          // the glow grows, then shrinks, in this time each
constexpr float kRevealToTreasure = 3.1f;  // from the settlement to the treasure step
constexpr float kRevealToClose = 3.5f;     // from the settlement to the summary, without pieces
constexpr float kTreasureStep = 4.0f;      // the treasure step, to the summary
const Color kGrey = Color::grey();

using TreasureGameFrame::CheckSceneList;
using TreasureGameFrame::PlayClip;

}  // namespace

New4ThumbelinaBonusA::New4ThumbelinaBonusA() {
    prizeRule = PrizeRule::LineBet;
    // The time from the decision to the summary without pieces: two glow halves and the reveal,
    // 1.0 + 3.5 = 4.5 seconds.
    closeDelay = kGlowHalf * 2 + kRevealToClose;
}

void New4ThumbelinaBonusA::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, Frog, Light, RewardText, Treasure, TreasureAnimPos, animFrogBoom, txtTrasureReward, FoundTreasure);
}

std::vector<int32_t> New4ThumbelinaBonusA::GetBonusProbability(int nowBonusANum) {
    const auto values = TreasurePrizes::GetBonusProbability(nowBonusANum);
    return {values.begin(), values.end()};
}

int32_t New4ThumbelinaBonusA::GetBonusTreasureMultiple(int nowBonusANum, int treasureCount) {
    return TreasurePrizes::GetBonusTreasureMultiple(nowBonusANum, treasureCount);
}

// Returns the first problem found, or an empty string. The list checks come first because the
// piece loop below dereferences each entry of Treasure.
std::string New4ThumbelinaBonusA::CheckSceneData() const {
    const std::string prefix = std::string(kName) + ".";
    for (std::string error :
         {CheckSceneList(kName, "Frog", Frog, kFrogs), CheckSceneList(kName, "Light", Light, kFrogs),
          CheckSceneList(kName, "RewardText", RewardText, kFrogs), CheckSceneList(kName, "Treasure", Treasure, kPieces),
          CheckSceneList(kName, "TreasureAnimPos", TreasureAnimPos, kPieces)})
        if (!error.empty()) return error;
    if (!RewardFather) return prefix + "RewardFather is missing";
    if (!RewardTransitions) return prefix + "RewardTransitions is missing";
    if (!txtTrasureReward) return prefix + "txtTrasureReward is missing";
    if (!animFrogBoom) return prefix + "animFrogBoom is missing";
    // PlayTreasureAnim picks a piece's destination by its sibling index, not by its index in
    // Treasure, so each sibling index must fall inside TreasureAnimPos.
    for (size_t k = 0; k < Treasure.size(); ++k) {
        const int place = Treasure[k]->GetSiblingIndex();
        if (place < 0 || place >= int(TreasureAnimPos.size()))
            return prefix + "Treasure: piece " + std::to_string(k) + " is child " + std::to_string(place) +
                   " of its parent, and TreasureAnimPos has no place for it";
    }
    // ResetGame uses the table's entries as piece numbers to index Treasure, so a bad table has to
    // be caught here.
    if (const std::string table = CheckTreasureTransform(TreasureTransform); !table.empty())
        return prefix + "TreasureTransform: " + table;
    return {};
}

void New4ThumbelinaBonusA::Awake() {
    // The game sits at its parent's origin whatever the layout left it at.
    gameObject->localPosition = Vector3::zero();
    BonusGameFrame::Awake();
    for (size_t i = 0; i < Frog.size(); ++i) {
        // Each click handler captures its own copy of the index, which ties the button to its
        // entry in the other per-frog lists.
        const int index = int(i);
        BindClick(Frog[i], this, [this, index] { GetReward(index); });
    }
}

// Builds a fresh play. The order matters: old timers go first, then the scene is checked, and only
// then are the lists indexed without further tests.
void New4ThumbelinaBonusA::ResetGame() {
    CancelInvoke();
    FoundTreasure.clear();
    CanOpenNum = kPicks;
    TreasureCoins = 0;
    settled_ = false;
    // A previous play with pieces leaves the longer delay behind. It is restored before the scene
    // check, because the failure path also calls Decide.
    closeDelay = kGlowHalf * 2 + kRevealToClose;
    const std::string problem = CheckSceneData();
    usable_ = problem.empty();
    if (!usable_) {
        // Never pick from a table that does not hold up: the play ends at once with nothing won.
        Debug::LogError(problem);
        // The check may have failed on this very list, so its entries are tested for null here.
        for (Button* frog : Frog)
            if (frog) frog->interactable = false;
        Decide(Vector3::zero(), false);
        return;
    }

    NowBonusANum = TreasureGameFrame::StartingBonusANum();
    if (NowBonusANum != 4 && NowBonusANum != 5) {
        Debug::LogError(std::string(kName) + ": started by " + std::to_string(NowBonusANum) +
                        " BonusA symbols; the prizes of four are used");
        NowBonusANum = 4;
    }

    textShown_.assign(kFrogs, false);
    glowShown_.assign(kFrogs, false);
    for (int i = 0; i < kFrogs; ++i) {
        GameObject* frog = Frog[size_t(i)]->gameObject;
        // Tweens left from the last play, such as a frog's turn or a text's shake, would otherwise
        // overwrite the values set below.
        DOTween::Kill(frog);
        Frog[size_t(i)]->interactable = true;
        frog->SetActive(true);
        frog->localEulerAngles = Vector3::zero();
        if (auto* picture = frog->GetComponent<Image>()) {
            // The colour fade runs on the Image and not on its GameObject, so it needs a kill of
            // its own.
            DOTween::Kill(picture);
            picture->color = Color::white();
        }
        GameObject* glow = Light[size_t(i)];
        DOTween::Kill(glow);
        glow->localScale = Vector3::one();
        if (auto* picture = glow->GetComponent<Image>()) {
            DOTween::Kill(picture);
            picture->color = Color::white();
        }
        glow->SetActive(false);
        GameObject* text = RewardText[size_t(i)]->gameObject;
        DOTween::Kill(text);
        text->localScale = Vector3::one();
        text->SetActive(false);
    }

    RewardValue = GetBonusProbability(NowBonusANum);
    // Prizes and pieces are shuffled separately, so a prize's size says nothing about whether a
    // piece lies under the same frog.
    ShuffleByBytes(RewardValue);
    for (int i = 0; i < kFrogs; ++i)
        RewardText[size_t(i)]->text = MyExtension::ToValue(GetRealReward(RewardValue[size_t(i)]));

    // Each play shuffles the scene's table afresh (the table itself stays as the scene gave it), so every
    // play draws its pieces' places the same way the payback model does.
    std::vector<int32_t> placed = TreasureTransform;
    ShuffleByBytes(placed);
    for (int i = 0; i < kFrogs; ++i) {
        // Entry 0 means no piece, and k means piece k - 1: a 3 at index 7 puts Treasure[2] under
        // Frog[7].
        const int32_t k = placed[size_t(i)];
        if (k == 0) continue;
        // The piece keeps its place in the hierarchy (its place among its siblings picks where it flies).
        GameObject* piece = Treasure[size_t(k - 1)];
        DOTween::Kill(piece);
        // The world position is used, so the piece lands on the frog without becoming its child.
        piece->SetPosition(Frog[size_t(i)]->gameObject->position());
        piece->localEulerAngles = Vector3::zero();
        // Pieces start hidden and grey. A found one turns white in OpenedGlowMidpoint; the rest
        // are still grey when SettlementReward shows them.
        piece->SetActive(false);
        if (auto* picture = piece->GetComponent<Image>()) picture->color = kGrey;
    }
    txtTrasureReward->text.clear();

    // The rules take fixed arrays. std::copy does not check the target's size, so neither source
    // may hold more than kFrogs values.
    std::array<int32_t, kFrogs> values{}, transform{};
    std::copy(RewardValue.begin(), RewardValue.end(), values.begin());
    std::copy(placed.begin(), placed.end(), transform.begin());
    TreasureGameFrame::StartAtMachineBet(rules_, NowBonusANum, values, transform);
}

bool New4ThumbelinaBonusA::CanPick(int index) const {
    // From the decision on nothing is pickable, whatever a late tap on a frog says.
    if (!usable_ || IsDecided() || !rules_.CanPick(index)) return false;
    return Frog[size_t(index)]->interactable;
}

// Lists the frogs in ascending index order, which gives AutoPlayChoose a stable meaning for k.
// usable_ is tested before RewardFather, which may be null when the scene check has failed.
std::vector<int> New4ThumbelinaBonusA::PickableFrogs() const {
    std::vector<int> open;
    if (!usable_ || !RewardFather->activeInHierarchy()) return open;
    for (int i = 0; i < kFrogs; ++i)
        if (CanPick(i) && Frog[size_t(i)]->isActiveAndEnabled()) open.push_back(i);
    return open;
}

int New4ThumbelinaBonusA::AutoPlayChoiceCount() const { return int(PickableFrogs().size()); }

void New4ThumbelinaBonusA::AutoPlayChoose(int k) {
    // k counts among the frogs still open to a pick, not among all of them: with frogs 0 and 2
    // opened the list starts 1, 3, 4, so k = 1 clicks frog 3.
    const std::vector<int> open = PickableFrogs();
    if (k < 0 || k >= int(open.size())) {
        Debug::LogError(std::string(kName) + ": no choice " + std::to_string(k) + " among " +
                        std::to_string(open.size()));
        return;
    }
    Frog[size_t(open[size_t(k)])]->Click();
}

void New4ThumbelinaBonusA::ShowPrizeText(int index) {
    textShown_[size_t(index)] = true;
    GameObject* text = RewardText[size_t(index)]->gameObject;
    text->SetActive(true);
    // The shake works around the scale it starts from, so the text is put at full size first.
    text->localScale = Vector3::one();
    DOShakeScale(text, 3.0f, 1.0f, 10, 90);
}

// Takes one pick from click to payment. All state and coins are settled in the first half; the
// rest only starts animations, so their timing cannot change the result.
void New4ThumbelinaBonusA::GetReward(int index) {
    if (!CanPick(index)) return;
    const size_t i = size_t(index);
    const TreasurePick pick = rules_.Pick(index);
    if (!pick.picked) return;
    CanOpenNum = rules_.CanOpenNum();
    PlayClip(LightAC);
    AllWinCoins += pick.coins;
    Frog[i]->interactable = false;
    ShowPrizeText(index);
    // Marked here so that SettlementReward does not light this frog's glow a second time.
    glowShown_[i] = true;
    Light[i]->SetActive(true);

    const int piece = pick.piece;  // 0..4, or -1 for none
    if (piece >= 0) FoundTreasure.push_back(Treasure[size_t(piece)]);

    const bool last = pick.last;
    if (last) {
        // Only frogs still interactable fade to grey; the five opened ones were switched off at
        // their own pick.
        for (Button* frog : Frog) {
            if (frog->interactable)
                if (auto* picture = frog->gameObject->GetComponent<Image>()) DOColor(picture, kGrey, 0.5f);
            frog->interactable = false;
        }
        // Everything is known at the fifth pick, so everything is paid now: leaving the machine or a crash
        // during the show that follows loses nothing and pays nothing twice.
        const int found = rules_.PiecesFound();
        TreasureCoins = found > 0 ? rules_.TreasureCoins() : 0;
        // With pieces the summary waits 1.0 + 3.1 + 4.0 = 8.1 seconds, without them 4.5. This must
        // stand before Decide, which times the summary.
        closeDelay = kGlowHalf * 2 + (found > 0 ? kRevealToTreasure + kTreasureStep : kRevealToClose);
        Decide(Vector3::zero(), false);  // the coins fly when the glow has settled
        // The treasure prize is a payment of its own. It joins AllWinCoins only after Decide, so
        // the sum present at the decision is that of the picks alone.
        if (TreasureCoins > 0) {
            PayTotal(TreasureCoins);
            AllWinCoins += TreasureCoins;
        }
    }

    // The glow flashes on the frog: at its height the frog shows what it hid.
    Handle<New4ThumbelinaBonusA> self(this);
    // The callback looks the game up through the handle, because the component may have been
    // destroyed while the glow was running.
    auto midpoint = [self, index] {
        if (auto* game = self.Get()) game->OpenedGlowMidpoint(index);
    };
    // Stays empty for the first four picks, so only the fifth glow leads to the settlement.
    CallBack end = nullptr;
    if (last)
        end = [self] {
            if (auto* game = self.Get()) game->SettlementReward();
        };
    if (AnimTool::instance) {
        AnimTool::instance->LightAnim(Light[i], midpoint, end);
    } else {
        // Without AnimTool two timers replace the glow's callbacks, at 0.5 and 1.0 seconds. The
        // index in the name gives each frog its own midpoint timer when picks follow quickly.
        Invoke("GlowMidpoint" + std::to_string(index), kGlowHalf, midpoint);
        if (end) Invoke("SettlementReward", kGlowHalf * 2, end);
    }

    GameObject* frog = Frog[i]->gameObject;
    // The flight waits one second before moving, which leaves the glow time to uncover the piece
    // at its midpoint.
    if (piece >= 0)
        PlayTreasureAnim(Treasure[size_t(piece)]);
    else
        DOLocalRotate(frog, {0, 90, 0}, 0.5f);  // turns edge-on, leaving its prize in sight

    if (animFrogBoom) {
        // The splash belongs to the frog's parent, so it stays when the frog goes.
        GameObject* boom = GameObject::Instantiate(animFrogBoom, frog);
        // Centred while still a child of the frog, then moved to the frog's parent with its world
        // position kept. In the other order, the zero would mean the parent's origin.
        boom->localPosition = Vector3::zero();
        boom->SetParent(frog->parent(), true);
        boom->SetActive(true);
        Object::Destroy(boom, 3.0f);
    }
}

// Swaps the frog for its piece while the glow covers the change. An empty frog stays active, since
// GetReward is already turning it edge-on.
void New4ThumbelinaBonusA::OpenedGlowMidpoint(int index) {
    const int piece = rules_.PieceAt(index);
    if (piece < 0) {
        PlayClip(FrogAC);
        return;
    }
    GameObject* treasure = Treasure[size_t(piece)];
    treasure->SetActive(true);
    if (auto* picture = treasure->GetComponent<Image>()) picture->color = Color::white();
    Frog[size_t(index)]->gameObject->SetActive(false);
    PlayClip(DiamondAC);
}

void New4ThumbelinaBonusA::PlayTreasureAnim(GameObject* treasure) {
    ERR_FAIL_NULL(treasure);
    const int place = treasure->GetSiblingIndex();
    // Repeats the bounds test of the scene check, as the method is public and the sibling order
    // can change after the start.
    if (place < 0 || place >= int(TreasureAnimPos.size()) || !TreasureAnimPos[size_t(place)]) {
        Debug::LogError(std::string(kName) + ": no TreasureAnimPos for the piece at place " + std::to_string(place));
        return;
    }
    DOMove(treasure, TreasureAnimPos[size_t(place)]->position(), 1.0f)->SetDelay(1.0f);
    Vector3 turned = treasure->localEulerAngles;
    // A full extra turn ends at the same angle it began with. FastBeyond360 is what makes it
    // visible; a shortest-way rotation would not move at all.
    turned.z += 360;
    DOLocalRotate(treasure, turned, 1.0f, RotateMode::FastBeyond360)->SetDelay(1.0f);
}

void New4ThumbelinaBonusA::SettlementReward() {
    // settled_ makes this run once per play, and nothing is revealed before the fifth pick has
    // decided the game.
    if (!usable_ || settled_ || !rules_.Decided()) return;
    settled_ = true;
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect(Vector3::zero(), Vector3::zero(), coinCount, nullptr,
                                        coinSpread * AnimTool::kWorldUnit);
    for (int i = 0; i < kFrogs; ++i) {
        // Opened frogs have had their glow, so only the eight others are lit here.
        if (glowShown_[size_t(i)]) continue;
        glowShown_[size_t(i)] = true;
        Light[size_t(i)]->SetActive(true);
        if (AnimTool::instance) AnimTool::instance->OffLightAnim(Light[size_t(i)], nullptr);
    }
    for (int i = 0; i < kFrogs; ++i)
        if (!textShown_[size_t(i)]) ShowPrizeText(i);
    // Found pieces are active already; this brings up the missed ones, still grey, at the places
    // where they lay hidden.
    for (GameObject* piece : Treasure) piece->SetActive(true);
    // The 3.1 seconds counted here are the same kRevealToTreasure that is included in closeDelay,
    // so changing the constant moves both together.
    if (!FoundTreasure.empty()) Invoke("DisposeTreasure", kRevealToTreasure, [this] { DisposeTreasure(); });
    // The summary itself was timed at the decision.
}

void New4ThumbelinaBonusA::DisposeTreasure() {
    if (!usable_) return;
    // The gathering point is one world unit above the prize text, which keeps the pieces from
    // covering the number.
    const Vector3 above = txtTrasureReward->gameObject->position() + Vector3(0, AnimTool::kWorldUnit, 0);
    for (GameObject* piece : FoundTreasure)
        if (piece) DOMove(piece, above, 1.0f);
    // The delay equals the length of the move, so the prize appears as the pieces arrive. That
    // uses 1.0 of the 4.0 seconds of the treasure step and leaves 3.0 to read it.
    Invoke("TreasureReward", 1.0f, [this] { TreasureReward(); });
}

void New4ThumbelinaBonusA::TreasureReward() {
    if (!usable_) return;
    // The treasure prize was paid at the fifth pick; here it is shown and its coins fly.
    txtTrasureReward->text = MyExtension::ToValue2(TreasureCoins);
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect(Vector3::zero(), Vector3::zero(), coinCount, nullptr,
                                        coinSpread * AnimTool::kWorldUnit);
}
