/*
 * Collects a wheel's segments, fills them with prizes, draws a winner and turns the disc to it.
 * Create runs once and leads into InitGame, which sets the prizes before placing the segments,
 * since Place writes the label. DecideWinner and SpinBonus are separate steps joined by the stored
 * winner, so a panel can read WinValue before anything moves. WinBonus ends the turn: it passes
 * the prize to the panel's setter for the wheel's type, then runs the caller's callback.
 */
#include "bonus/AllBigBonus.h"

#include <cmath>

#include "bonus/ABigBonus.h"
#include "bonus/BigBonusForm.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "economy/StoreValues.h"
#include "profile/DataManager.h"

void AllBigBonus::References(ReferenceVisitor& v) {
    REFERENCES(v, allBigBonusList, spinButton, bonusRound, bonusPart, form, winBigBonus);
}

void AllBigBonus::RemapReferences(const CloneMap& map) {
    Component::RemapReferences(map);
    // The map by id follows the list it indexes.
    allBigBonus.clear();
    for (size_t i = 0; i < allBigBonusList.size(); ++i) allBigBonus.emplace(static_cast<int32_t>(i), allBigBonusList[i]);
}

std::array<float, AllBigBonus::kSegments> AllBigBonus::Factors(float r) {
    return {r,         r,         r + 0.05f, r + 0.05f, 5.0f,      5.0f,      r + 0.1f,  r + 0.1f,  r + 0.15f, r + 0.15f,
            r + 0.2f,  r + 0.2f,  r + 0.3f,  r + 0.31f, r + 0.32f, r + 0.33f, r + 0.34f, r + 0.35f, r + 0.36f, 3.5f};
}

// The cast cuts the fraction and the integer division drops the last two digits: 3.5 x 1234 = 4319
// becomes 4300, and a product below 100 becomes 0.
int64_t AllBigBonus::SegmentPrize(float factor, int64_t oneDollar) {
    const float product = factor * static_cast<float>(oneDollar);
    return static_cast<int64_t>(product) / 100 * 100;
}

// An id outside the list, such as -1, clears the winner pointer, so WinValue gives 0; a negative
// id also makes the next SpinBonus draw afresh.
void AllBigBonus::SetWinBonusID(int32_t id) {
    winBonusID_ = id;
    winBigBonus = id >= 0 && id < static_cast<int32_t>(allBigBonusList.size()) ? allBigBonusList[id] : nullptr;
}

void AllBigBonus::Awake() { Create(); }

void AllBigBonus::Create() {
    if (created_) return;
    // Set before the work, so the later of the panel's call and Awake returns at once; a second
    // run would redraw the prizes.
    created_ = true;
    allBigBonus.clear();
    allBigBonusList.clear();
    for (ABigBonus* segment : gameObject->GetComponentsInChildren<ABigBonus>(true)) {
        allBigBonusList.push_back(segment);
        allBigBonus.emplace(static_cast<int32_t>(allBigBonus.size()), segment);
        segment->bonusID = static_cast<int32_t>(allBigBonusList.size()) - 1;
        segment->wheel = this;
    }
    if (allBigBonusList.size() != kSegments)
        Debug::LogError("AllBigBonus: a wheel has " + std::to_string(allBigBonusList.size()) + " segments, not 20");
    InitGame();
}

void AllBigBonus::InitGame() {
    // The coin store's coins per dollar at the player's level (the store sells by the same table).
    const DataManager* data = DataManager::Instance();
    oneDollarCoins = StoreValues::GetOneDollarCoins(data ? data->PlayerLevel() : 1);
    const int n = static_cast<int>(allBigBonusList.size());
    if (myBonusType == BonusType::bet) {
        // A multiplier of coin prizes must stay small: a coin-sized one would pay thousands of dollars.
        for (int i = 0; i < n; ++i) allBigBonusList[i]->bonusValue = kBetMultipliers[i % kSegments];
    } else {
        const std::array<float, kSegments> factors = Factors(Random::Range(0.1f, 0.9f));
        // The modulo keeps the table index in range when the segment count is not twenty.
        for (int i = 0; i < n; ++i) allBigBonusList[i]->bonusValue = SegmentPrize(factors[i % kSegments], oneDollarCoins);
    }
    for (ABigBonus* segment : allBigBonusList) segment->Place(n, radius);
    if (bonusPart) bonusPart->SetActive(false);
}

void AllBigBonus::DecideWinner() {
    if (allBigBonusList.empty()) return;
    SetWinBonusID(Random::Range(0, static_cast<int>(allBigBonusList.size())));
}

int64_t AllBigBonus::WinValue() const { return winBigBonus ? winBigBonus->bonusValue : 0; }

// With twenty segments the first term is -18 x -5 = 90, the top. A winner at 99 degrees gives 90 -
// 99 - 3600 = -3609, and 99 - 3609 = -3510 is the top again after whole turns.
float AllBigBonus::TurnAngle() const {
    const int n = allBigBonusList.empty() ? kSegments : static_cast<int>(allBigBonusList.size());
    const int angle = winBigBonus ? winBigBonus->bonusAngel : 0;
    return (-360.0f / static_cast<float>(n)) * -5.0f - static_cast<float>(angle) - 3600.0f;
}

void AllBigBonus::SpinBonus(const std::function<void()>& turned) {
    turned_ = turned;
    BigBonusForm* panel = Form();
    if (spinButton) {
        if (panel && panel->canSpinSpi)
            if (Image* face = spinButton->gameObject->GetComponent<Image>()) face->sprite = panel->canSpinSpi;
        spinButton->interactable = false;
    }
    // A winner already decided is kept, because the panel has stored its prize; only a wheel
    // without one draws here.
    if (winBonusID_ < 0) DecideWinner();
    if (bonusPart) bonusPart->SetActive(true);
    // Without a disc the result and the callback come before SpinBonus returns, so callers must be
    // ready for that.
    if (!bonusRound) {
        WinBonus();
        return;
    }
    // From where the last turn left the disc, seen as less than one turn, so every spin runs ten turns.
    bonusRound->localEulerAngles.z = std::fmod(bonusRound->localEulerAngles.z, 360.0f);
    DOLocalRotate(bonusRound, {0, 0, TurnAngle()}, spinTime, RotateMode::FastBeyond360)
        ->SetEase(Ease::OutQuart)
        ->OnComplete([this] { WinBonus(); });
}

void AllBigBonus::WinBonus() {
    switch (myBonusType) {
        case BonusType::bet: BetValue(); break;
        case BonusType::bonus: BonusValue(); break;
        case BonusType::collect: CollectValue(); break;
    }
    if (bonusPart) bonusPart->SetActive(false);
    if (turned_) {
        // The callback is moved out and the member cleared first, so a callback that starts
        // another spin can store its own without losing it.
        auto call = std::move(turned_);
        turned_ = nullptr;
        call();
    }
}

void AllBigBonus::CollectValue() {
    if (BigBonusForm* panel = Form()) panel->SetBigBonusCollectValue(WinValue());
}

void AllBigBonus::BonusValue() {
    if (BigBonusForm* panel = Form()) panel->SetBigBonusBonusValue(WinValue());
}

void AllBigBonus::BetValue() {
    if (BigBonusForm* panel = Form()) panel->SetBigBonusBetValue(WinValue());
}

void AllBigBonus::OnDisable() {
    if (bonusPart) bonusPart->SetActive(false);
}

BigBonusForm* AllBigBonus::Form() const { return form ? form : BigBonusForm::instance; }
