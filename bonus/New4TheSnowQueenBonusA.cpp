/*
 * Deals shuffled prizes and treasure pieces to the chests, then lets game_ judge each pick while
 * the scene shows the result. ResetGame fills the scene and hands the same values to game_, and
 * GetReward asks it for the coins, the piece and whether the pick was the last. That last pick
 * makes both payments at once; DisposeTreasure and TreasureReward follow on timers and only show
 * what was already paid. Automatic play goes through the chests' own buttons and so meets the same
 * checks as a tap.
 */
#include "bonus/New4TheSnowQueenBonusA.h"

#include "bonus/TreasureGameFrame.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

namespace {
constexpr const char* kName = "New4TheSnowQueenBonusA";
using TreasureGameFrame::PlayClip;
const Color kGrey(0.5f, 0.5f, 0.5f, 1);

// T must be a pointer type, since an index outside the list gives null. This lets the loops below
// run to kTreasureItems even when a scene list is shorter.
template <class T>
T At(const std::vector<T>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}
Image* ImageOf(GameObject* g) { return g ? g->GetComponent<Image>() : nullptr; }
Image* ImageOf(Button* b) { return b ? b->gameObject->GetComponent<Image>() : nullptr; }

template <class T>
std::string CheckObjects(const char* field, const T& list, size_t count) {
    return TreasureGameFrame::CheckSceneList(kName, field, list, count, "one");
}
}  // namespace

void New4TheSnowQueenBonusA::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, Light, Chests, Treasure, FoundTreasure, RewardText, TreasureCentre, TreasureRewardText);
}

void New4TheSnowQueenBonusA::Awake() {
    BonusGameFrame::Awake();
    // Binding a second time would make one tap call GetReward twice, so a repeated Awake stops
    // here.
    if (bound_) return;
    bound_ = true;
    for (size_t i = 0; i < Chests.size(); ++i) BindClick(Chests[i], this, [this, i] { GetReward(int(i)); });
}

std::string New4TheSnowQueenBonusA::CheckSceneData() const {
    for (const std::string& error : {CheckObjects("Chests", Chests, kTreasureItems),
                                     CheckObjects("Light", Light, kTreasureItems),
                                     CheckObjects("RewardText", RewardText, kTreasureItems),
                                     CheckObjects("Treasure", Treasure, kTreasurePieces)})
        if (!error.empty()) return error;
    if (std::string error = CheckTreasureTransform(TreasureTransform); !error.empty())
        return std::string(kName) + ".TreasureTransform: " + error;
    // Unlike the lists above, Birds needs no fixed length: ResetGame draws a picture for each
    // chest at random, so one is enough and repeats are fine.
    if (Birds.empty()) return std::string(kName) + ".Birds: no bird pictures";
    for (size_t i = 0; i < Birds.size(); ++i)
        if (!Birds[i]) return std::string(kName) + ".Birds: entry " + std::to_string(i) + " is missing";
    if (!RewardFather) return std::string(kName) + ".RewardFather: missing";
    if (!RewardTransitions) return std::string(kName) + ".RewardTransitions: missing";
    return {};
}

void New4TheSnowQueenBonusA::ResetGame() {
    // One value is used for the whole start: it chooses the prize table and is later passed to
    // game_, so both follow the same count.
    NowBonusANum = TreasureGameFrame::StartingBonusANum();
    FoundTreasure.clear();
    CanOpenNum = kTreasurePicks;
    treasureCoins_ = 0;
    textShown_.fill(false);
    closeDelay = kCloseDelay;
    // A treasure step still waiting from the last play would otherwise run in the new one, with
    // its coins and found pieces already cleared.
    CancelInvoke();

    for (int i = 0; i < kTreasureItems; ++i) {
        if (Button* chest = At(Chests, i)) {
            DOTween::Kill(chest->gameObject);
            chest->interactable = true;
            chest->gameObject->localScale = Vector3::one();
            if (Image* image = ImageOf(chest)) {
                // The fade in GetReward runs on the Image, not on the game object, so it needs a
                // stop of its own before the colour is restored.
                DOTween::Kill(image);
                image->color = Color::white();
            }
        }
        if (GameObject* glow = At(Light, i)) {
            // Chests picked in the last play still carry LightOn; without this their glow would
            // look picked again at the next reveal.
            if (Image* image = ImageOf(glow); image && LightOff) image->SetSprite(LightOff);
            glow->SetActive(false);
        }
        if (Text* text = At(RewardText, i)) {
            DOTween::Kill(text->gameObject);
            text->gameObject->localScale = Vector3::one();
            text->gameObject->SetActive(false);
        }
    }
    if (TreasureRewardText) TreasureRewardText->gameObject->SetActive(false);

    // The prizes, in chest order.
    const auto table = GetBonusProbability(NowBonusANum);
    // The table is copied, so the shuffle changes only this game's own list.
    RewardValue.assign(table.begin(), table.end());
    ShuffleByBytes(RewardValue);
    std::array<int32_t, kTreasureItems> values{};
    for (int i = 0; i < kTreasureItems; ++i) values[size_t(i)] = RewardValue[size_t(i)];
    // A bird's picture is only its look: drawn from the presentation stream.
    for (int i = 0; i < kTreasureItems; ++i) {
        if (Image* image = ImageOf(At(Chests, i)); image && !Birds.empty())
            image->SetSprite(Birds[size_t(Random::PresentationRange(0, int(Birds.size())))]);
        // The text is written now but stays hidden until ShowPrizeText, and it holds the converted
        // amount rather than the raw table value.
        if (Text* text = At(RewardText, i)) text->text = MyExtension::ToValue(GetRealReward(values[size_t(i)]));
    }

    // The pieces, hidden and grey under their chests. A damaged table is read only within its bounds.
    ShuffleByBytes(TreasureTransform);
    // Starts as zeros, and zero means no piece, so a table that is too short just leaves the
    // remaining chests without one. TreasureTransform itself is shuffled in place, so the next
    // play reshuffles this play's order.
    std::array<int32_t, kTreasureItems> transform{};
    for (size_t i = 0; i < transform.size() && i < TreasureTransform.size(); ++i) transform[i] = TreasureTransform[i];
    // Hidden before they are dealt out, so a piece that no entry names does not stay visible from
    // the last play.
    for (GameObject* piece : Treasure)
        if (piece) piece->SetActive(false);
    for (int i = 0; i < kTreasureItems; ++i) {
        const int32_t k = transform[size_t(i)];
        Button* chest = At(Chests, i);
        // Entries count pieces from 1: a 3 at position 5 puts Treasure[2] under chest 5, while 0
        // or a number above kTreasurePieces puts nothing there.
        if (k < 1 || k > kTreasurePieces || !chest) continue;
        GameObject* piece = Treasure[size_t(k - 1)];
        if (!piece) continue;
        // Stops the move and growth that DisposeTreasure may have left running, which would fight
        // the placement below.
        DOTween::Kill(piece);
        // The parent must change first, because the local position and scale set next are relative
        // to the chest.
        piece->SetParent(chest->gameObject);
        piece->localPosition = {0, 50, 0};
        piece->localScale = Vector3::one();
        piece->SetActive(false);
        if (Image* image = ImageOf(piece)) image->color = kGrey;
    }

    // game_ receives the very arrays that filled the scene, so the prize text and piece at a chest
    // match what its pick is judged by.
    TreasureGameFrame::StartAtMachineBet(game_, NowBonusANum, values, transform);
}

void New4TheSnowQueenBonusA::ShowPrizeText(int i) {
    Text* text = At(RewardText, i);
    // The flag keeps RevealAll from shaking again the prizes that were shown when picked. The null
    // test comes first, so the flag is read only for an index inside RewardText.
    if (!text || textShown_[size_t(i)]) return;
    textShown_[size_t(i)] = true;
    text->gameObject->SetActive(true);
    DOShakeScale(text->gameObject, 3.0f, 1.0f, 10, 90);
}

void New4TheSnowQueenBonusA::GetReward(int index) {
    // From the decision on nothing is pickable, so a tap after the fifth pick (or a double tap) does nothing.
    if (IsDecided() || !game_.CanPick(index)) return;
    const TreasurePick pick = game_.Pick(index);
    // Read after Pick, so that the public counter already includes this pick.
    CanOpenNum = game_.CanOpenNum();
    AllWinCoins += pick.coins;

    if (Button* chest = At(Chests, index)) {
        chest->interactable = false;
        if (Image* image = ImageOf(chest)) DOFade(image, 0.0f, 0.5f);
    }
    if (GameObject* glow = At(Light, index)) {
        if (Image* image = ImageOf(glow); image && LightOn) image->SetSprite(LightOn);
        glow->SetActive(true);
    }
    ShowPrizeText(index);

    // Here the piece number counts from 0, unlike the entries of TreasureTransform, and a negative
    // number means the chest held none.
    GameObject* piece = pick.piece >= 0 ? Treasure[size_t(pick.piece)] : nullptr;
    if (piece) {
        PlayClip(DiamondAC);
        piece->SetActive(true);
        if (Image* image = ImageOf(piece)) image->color = Color::white();
        // The pieces are kept in the order they were found, which is also their order from left to
        // right in DisposeTreasure.
        FoundTreasure.push_back(piece);
    } else {
        PlayClip(LightAC);
    }
    // The upper bound is exclusive, so the clip is one of birdVoice0 to birdVoice4. The choice is
    // drawn from the presentation stream and does not touch the prize draws.
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/birdVoice" +
                                                std::to_string(Random::PresentationRange(0, 5)));

    if (!pick.last) return;
    // Decided: both payments now. With pieces the summary waits for the treasure step (3.1 s + its 4 s).
    const bool treasure = game_.PiecesFound() > 0;
    // With pieces this gives 3.1 + 4 = 7.1 s. It is set before Decide so that the longer wait is
    // in place when the play is decided.
    closeDelay = treasure ? kDisposeDelay + kTreasureCloseDelay : kCloseDelay;
    for (Button* chest : Chests)
        if (chest) chest->interactable = false;
    // At this point AllWinCoins holds only the chest prizes. The treasure coins are added after
    // this call because PayTotal pays them separately; adding them earlier would pay them twice.
    Decide(Vector3::zero());
    if (treasure) {
        // The treasure prize is a payment of its own, made when it is decided rather than at its step.
        treasureCoins_ = game_.TreasureCoins();
        PayTotal(treasureCoins_);
        AllWinCoins += treasureCoins_;
        Invoke("DisposeTreasure", kDisposeDelay, [this] { DisposeTreasure(); });
    }
    RevealAll();
}

void New4TheSnowQueenBonusA::RevealAll() {
    // Only the glows of picked chests were switched to LightOn, so the others light up with their
    // LightOff picture.
    for (GameObject* glow : Light)
        if (glow) glow->SetActive(true);
    for (int i = 0; i < kTreasureItems; ++i) ShowPrizeText(i);
    for (GameObject* piece : Treasure)
        if (piece) piece->SetActive(true);  // those not found stay grey
}

void New4TheSnowQueenBonusA::DisposeTreasure() {
    // Without a centre object the pieces gather at the world origin.
    const Vector3 centre = TreasureCentre ? TreasureCentre->position() : Vector3::zero();
    for (size_t n = 0; n < FoundTreasure.size(); ++n) {
        GameObject* piece = FoundTreasure[n];
        if (!piece) continue;
        // The pieces line up side by side in the middle.
        const float offset = (float(n) - float(FoundTreasure.size() - 1) * 0.5f) * 90.0f;
        // The row is centred whatever its length: three pieces get offsets -90, 0 and 90, two get
        // -45 and 45.
        DOMove(piece, centre + Vector3{offset, 0, 0}, 1.0f)->SetEase(Ease::OutQuad);
        DOScale(piece, 1.5f, 1.0f);
    }
    // Started from here rather than at the pick, so the prize always follows the gathering by the
    // same delay, and CancelInvoke in ResetGame can still stop it.
    Invoke("TreasureReward", kTreasureRewardDelay, [this] { TreasureReward(); });
}

void New4TheSnowQueenBonusA::TreasureReward() {
    // Paid at the decision; here the prize is shown and its coins fly from the middle.
    PlayClip(DiamondAC);
    if (TreasureRewardText) {
        TreasureRewardText->text = MyExtension::ToValue(treasureCoins_);
        TreasureRewardText->gameObject->SetActive(true);
        // Set to zero so that the text grows from nothing to full size.
        TreasureRewardText->gameObject->localScale = Vector3::zero();
        DOScale(TreasureRewardText->gameObject, 1.0f, 0.5f)->SetEase(Ease::OutBack);
    }
    // Only the flight of the coins is skipped when there is no AnimTool; the payment does not
    // depend on it.
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect(TreasureCentre ? TreasureCentre->position() : Vector3::zero(), Vector3::zero(),
                                        coinCount, nullptr, coinSpread * AnimTool::kWorldUnit);
}

// Lists the chests that would accept a tap now, in rising order, and is empty once decided or
// while the game is hidden. Both the button and game_ must agree that a chest is open.
std::vector<int> New4TheSnowQueenBonusA::OpenChoices() const {
    std::vector<int> open;
    if (IsDecided() || !RewardFather || !RewardFather->activeInHierarchy()) return open;
    for (int i = 0; i < kTreasureItems; ++i) {
        Button* chest = At(Chests, i);
        if (chest && chest->interactable && game_.CanPick(i)) open.push_back(i);
    }
    return open;
}

int New4TheSnowQueenBonusA::AutoPlayChoiceCount() const { return int(OpenChoices().size()); }

void New4TheSnowQueenBonusA::AutoPlayChoose(int k) {
    // k is a place in this list, not a chest number: with chests 0 and 2 already picked the list
    // begins 1, 3, 4, so k = 1 means chest 3. The list is built afresh, so a k from an earlier
    // count may no longer fit; one out of range is logged and nothing is picked.
    const std::vector<int> open = OpenChoices();
    if (k < 0 || size_t(k) >= open.size()) {
        Debug::LogError(std::string(kName) + ": no choice " + std::to_string(k) + " of " + std::to_string(open.size()));
        return;
    }
    // Clicking the button takes the same path as a player's tap, so GetReward makes its usual
    // checks.
    Chests[size_t(open[size_t(k)])]->Click();
}
