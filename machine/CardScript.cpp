#include "machine/CardScript.h"

#include "machine/CardsImagesSetting.h"
#include "machine/CardsTypeSetting.h"
#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "machine/AnimEnd.h"
#include "machine/StackScript.h"
#include "services/AudioManager.h"

namespace {
constexpr float kFullSpeed = 40.0f;
constexpr float kStopStepFactor = 1.2f;
constexpr float kBounce = 20.0f;
constexpr float kBounceTime = 0.08f;
// From this many steps a second a card shows the long streak; slower (the spin's first step), the short one.
constexpr float kLongStreakSpeed = 30.0f;

SpritePtr PictureOf(CardType type) {
    MachineController* mc = MachineController::curMachine;
    return mc && mc->_cardsImageSetting ? mc->_cardsImageSetting->GetSprite(type) : nullptr;
}
}  // namespace

void CardScript::Awake() {
    if (!_stackScript) _stackScript = gameObject->GetComponentInParent<StackScript>();
    if (!CardImage) CardImage = gameObject->GetComponentInChildren<Image>(true);
    TypeOfCard = CardType::A1;
}

void CardScript::Start() {
    if (MachineController::curMachine) _animaSpeed = MachineController::curMachine->AnimaSpeed;
    _oriIndex = VectorIndex;
    ResetData();
}

void CardScript::References(ReferenceVisitor& v) { REFERENCES(v, CardImage, _stackScript); }

void CardScript::ResetData() {
    ERR_FAIL_NULL(_stackScript);
    _topPos = _stackScript->TopPos;
    _oneHeight = static_cast<float>(_stackScript->OneHeight);
}

void CardScript::CardAnima() {
    MachineController* mc = MachineController::curMachine;
    if (mc) mc->Dele_OnStackStart.Raise(_stackScript);
    if (CardImage && CardImage->gameObject != gameObject) CardImage->gameObject->localPosition = {0, 0, 0};
    const float speed = _animaSpeed > 0 ? _animaSpeed : kFullSpeed;
    const CardMotion streak = speed >= kLongStreakSpeed ? CardMotion::Full : CardMotion::Slow;
    if (motion != streak) ShowPicture(shownType, streak);
    DOLocalMove(gameObject, {0, -_oneHeight, 0}, 1.0f / speed)
        ->SetRelative()
        ->SetEase(Ease::Flash)
        ->OnComplete([this] { Step(); });
}

void CardScript::Step() {
    ERR_FAIL_NULL(_stackScript);
    const int count = static_cast<int>(_stackScript->CardsList.size());
    if (!_stackScript->CanAnima && VectorIndex >= count - 1 && _stackScript->CanDoStop()) {
        gameObject->localPosition = {_topPos.x, _topPos.y, 0};
        VectorIndex = _oriIndex;
        // The result slides in with the short streak and is sharp for its last step (CardAnima_Stop).
        ShowPicture(TypeOfCard, _oriIndex > 1 ? CardMotion::Slow : CardMotion::Sharp);
        CardAnima_Stop();
        return;
    }
    if (VectorIndex < count - 1) {
        VectorIndex += 1;
    } else {
        gameObject->localPosition = {_topPos.x, _topPos.y, 0};
        VectorIndex = 0;
        SetCardImage();
    }
    CardAnima();
    _animaSpeed = kFullSpeed;
}

void CardScript::CardAnima_Stop() {
    Old18200B7Align();
    AnimEnd* end = AnimEnd::instance;
    if (end && end->NeedOpenView && _oriIndex == 1 && _stackScript) end->StackAnimReadyToEnd(_stackScript->ColIndex);
    auto finished = [this] {
        MachineController* mc = MachineController::curMachine;
        if (mc) mc->CompleteStack();
        if (!_stackScript) return;
        if (!_stackScript->CardsList.empty() && _stackScript->CardsList.back() == this) {
            DOLocalMove(_stackScript->gameObject, {0, -kBounce, 0}, kBounceTime)
                ->SetRelative()
                ->SetLoops(2, LoopType::Yoyo);
            if (mc) mc->Dele_OnStackStop.Raise(_stackScript);
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes("Sound/Clip/cardStop");
        }
        if (AnimEnd::instance && _oriIndex == 3) AnimEnd::instance->StackAnimEnd(_stackScript->ColIndex);
    };
    if (_oriIndex <= 0) {
        finished();
        return;
    }
    const float speed = _animaSpeed > 0 ? _animaSpeed : kFullSpeed;
    SequencePtr moves = DOTween::Sequence();
    for (int i = 0; i < _oriIndex; ++i) {
        if (i + 1 == _oriIndex && motion != CardMotion::Sharp) moves->AppendCallback([this] { SetRealCardImage(); });
        moves->Append(DOLocalMove(gameObject, {0, -_oneHeight, 0}, 1.0f / speed * kStopStepFactor)->SetRelative());
    }
    // Whatever happened on the way, the result rests sharp.
    moves->OnComplete([this, finished] {
        if (motion != CardMotion::Sharp) SetRealCardImage();
        finished();
    });
}

void CardScript::SetCardImage() {
    const std::vector<CardType>* strip = _stackScript ? _stackScript->Strip() : nullptr;
    if (!strip || strip->empty()) return;
    if (_stackScript->RandomNum < 0 || _stackScript->RandomNum >= static_cast<int>(strip->size())) _stackScript->RandomNum = 0;
    const CardType shown = (*strip)[_stackScript->RandomNum];
    _stackScript->RandomNum += 1;
    if (_stackScript->RandomNum >= static_cast<int>(strip->size())) _stackScript->RandomNum = 0;
    ShowPicture(shown, motion);
}

void CardScript::SetRealCardImage() { ShowPicture(TypeOfCard, CardMotion::Sharp); }

void CardScript::ShowPicture(CardType type, CardMotion how) {
    shownType = type;
    motion = how;
    if (!CardImage) return;
    SpritePtr sprite = PictureOf(type);
    if (sprite && how != CardMotion::Sharp && _stackScript) sprite = _stackScript->MotionPicture(sprite, how);
    if (sprite) CardImage->SetSprite(sprite, true);
}

void CardScript::Old18200B7Align() {
    MachineController* mc = MachineController::curMachine;
    if (!mc || mc->NowUseGameMode != GameMode::Old18200B7 || !_stackScript) return;
    // Only the card of the middle row (the third card of the column) lines the blanks up.
    const auto& cards = _stackScript->CardsList;
    if (cards.size() < 4 || cards[2] != this) return;
    for (CardScript* neighbour : {cards[1], cards[3]}) {
        // A special symbol counts wherever it lands (three Jackpots stacked on a reel start the coin grab),
        // so a blank never covers one: the window shown is the window paid.
        if (CardsTypeSetting::IsSpecialType(neighbour->TypeOfCard)) continue;
        if (TypeOfCard != CardType::Null) {
            neighbour->TypeOfCard = CardType::Null;
        } else if (neighbour->TypeOfCard == CardType::Null) {
            neighbour->TypeOfCard = GetRandomType();
        } else {
            continue;
        }
        // Keeps its streak: a neighbour may still be sliding into its stop.
        neighbour->ShowPicture(neighbour->TypeOfCard, neighbour->motion);
    }
}

// A filler picture for a blank beside the middle row: the evaluation never sees it, so it comes from the
// presentation stream.
CardType CardScript::GetRandomType() {
    std::vector<CardType> pool;
    if (CardsTypeSetting* types = CardsTypeSetting::instance)
        for (CardType t : types->listAllCardTypes)
            if (!CardsTypeSetting::IsSpecialType(t)) pool.push_back(t);
    if (pool.empty()) return CardType::A1;
    return pool[Random::PresentationRange(0, static_cast<int>(pool.size()))];
}
