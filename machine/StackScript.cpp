/*
 * Sets up one reel column and supplies what its cards need while they scroll: the strip, a
 * starting position on it and the picture for their speed. SetUp has to run before the cards are
 * started, since it fills CardsList and ColIndex, on which the other steps depend.
 */
#include "machine/StackScript.h"

#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "machine/CardScript.h"

void StackScript::Awake() { SetUp(); }

void StackScript::References(ReferenceVisitor& v) { REFERENCES(v, CardsList, StackImage); }

void StackScript::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    CardsList.clear();
    for (const char* name : {"Card01", "Card02", "Card03", "Card04", "Card05"}) {
        if (GameObject* child = gameObject->FindChild(name))
            if (auto* card = child->GetComponent<CardScript>()) CardsList.push_back(card);
    }
    ColIndex = gameObject->GetSiblingIndex();
    if (GameObject* frame = gameObject->FindChild("StackImage")) StackImage = frame->GetComponent<Image>();
    // The height is the distance between the second and third cards, cut to a whole number: y of 0
    // and -125 gives 125. With fewer cards OneHeight stays 0 and TopPos keeps its default.
    if (CardsList.size() >= 3) {
        OneHeight = static_cast<int32_t>(CardsList[1]->gameObject->localPosition.y - CardsList[2]->gameObject->localPosition.y);
        TopPos = {0, static_cast<float>(OneHeight)};
    }
}

// Points into the machine's own list, so it holds only while that list is unchanged. Null without
// a current machine or for a column outside the list.
const std::vector<CardType>* StackScript::Strip() const {
    MachineController* mc = MachineController::curMachine;
    if (!mc || ColIndex < 0 || ColIndex >= static_cast<int>(mc->SlotsList_Original.size())) return nullptr;
    return &mc->SlotsList_Original[ColIndex];
}

void StackScript::StackCardsAnima() {
    _canDoStop = false;
    const std::vector<CardType>* strip = Strip();
    // Where the pictures flashing past start only changes the look; the window itself was drawn already.
    RandomNum = strip && !strip->empty() ? Random::PresentationRange(0, static_cast<int>(strip->size())) : 0;
    for (CardScript* card : CardsList) card->CardAnima();
}

namespace {
// Asked quietly: a run without the motion pictures, or a picture made in place, has no streaked copy.
SpritePtr StreakedCopy(const Sprite& sharp, CardMotion motion) {
    const std::string path = MotionPath(sharp.name, motion);
    return !sharp.name.empty() && Resources::Exists(path) ? Resources::LoadSprite(path) : nullptr;
}
}  // namespace

void StackScript::PrepareMotionPictures(const SpritePtr& sharp) {
    if (!sharp) return;
    // The results are dropped on purpose: the call is made for the loader's work, and each column
    // still fills motionPictures_ on first use.
    for (CardMotion motion : {CardMotion::Slow, CardMotion::Full}) StreakedCopy(*sharp, motion);
}

SpritePtr StackScript::MotionPicture(const SpritePtr& sharp, CardMotion motion) {
    if (!sharp || motion == CardMotion::Sharp) return sharp;
    const auto key = std::make_pair(sharp.get(), motion);
    if (auto it = motionPictures_.find(key); it != motionPictures_.end()) return it->second.second;
    SpritePtr shown = StreakedCopy(*sharp, motion);
    // The sharp fallback is stored as well, so a missing streaked copy is looked up once per
    // column and motion, not at every step.
    if (!shown) shown = sharp;
    motionPictures_.emplace(key, std::make_pair(sharp, shown));
    return shown;
}

bool StackScript::CanDoStop() {
    // With four cards, the last one must have VectorIndex 3. The empty check comes first because
    // back() needs an element.
    _canDoStop = !CardsList.empty() && CardsList.back()->VectorIndex + 1 == static_cast<int>(CardsList.size());
    return _canDoStop;
}
