/*
 * Drops a result into the window with delayed tweens instead of scrolling. Start regroups the
 * machine's cards from columns into slots, and SetSpinStartAnim sends each slot down in turn, then
 * advances the machine when the top window row has landed.
 */
#include "machine/SpinAnimRowByRow.h"

#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "machine/CardScript.h"
#include "machine/StackScript.h"
#include "services/AudioManager.h"

namespace {
constexpr float kFall = 0.3f;
// Equal to kFall, so a row starts as the one below it lands: slots 3, 2, 1 and 0 start at 0.5,
// 0.8, 1.1 and 1.4 seconds.
constexpr float kRowGap = 0.3f;
constexpr float kFirstDelay = 0.5f;
}  // namespace

void SpinAnimRowByRow::Start() {
    MachineController* mc = gameObject->GetComponent<MachineController>();
    if (!mc) mc = MachineController::curMachine;
    if (!mc) return;
    for (auto& list : listRect) list.clear();
    for (const auto& column : mc->AllCardsList)
        for (size_t s = 0; s < column.size() && s < listRect.size(); ++s) listRect[s].push_back(column[s]);
    // OneHeight is filled by StackScript::SetUp, which must have run by now. Without stacks the
    // default height stays.
    if (!mc->Stacks.empty()) CellHeight = static_cast<float>(mc->Stacks.front()->OneHeight);
}

void SpinAnimRowByRow::References(ReferenceVisitor& v) { REFERENCES(v, listRect); }

void SpinAnimRowByRow::SetSpinStartAnim() {
    for (int s = 3; s >= 0; --s) {
        const auto& cards = listRect[s];
        for (size_t col = 0; col < cards.size(); ++col) {
            CardScript* card = cards[col];
            GameObject* g = card->gameObject;
            // A symbol dropping more than one row falls with the short streak and lands sharp.
            card->ShowPicture(card->TypeOfCard, s >= 2 ? CardMotion::Slow : CardMotion::Sharp);
            g->SetAnchoredPosition({0, CellHeight});
            const bool first = col == 0;
            const bool last = col + 1 == cards.size();
            // With a height of 125, slots 3, 2 and 1 end at -250, -125 and 0, while slot 0 stays
            // at 125, above the window, and is scaled away.
            DOAnchorPosY(g, CellHeight - CellHeight * s, kFall)
                ->SetDelay((3 - s) * kRowGap + kFirstDelay)
                ->OnComplete([card, g, s, first, last] {
                    card->SetRealCardImage();
                    if (s == 0) {
                        g->localScale = {0, 0, 0};
                    } else {
                        g->localScale = {1, 1, 1};
                        DOShakeScale(g, Random::PresentationRange(0.2f, 0.6f), 0.5f, 10, 90, true);
                        if (first)
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->PlayEffectFromRes("Sound/Clip/alienCardStop");
                    }
                    // Just one card reports the landing; otherwise the machine would advance once
                    // per column.
                    if (s == 1 && last)
                        if (MachineController* mc = MachineController::curMachine) {
                            mc->NextState();
                            mc->NextState();
                        }
                });
        }
    }
}
