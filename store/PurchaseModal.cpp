/*
 * Keeps questions in a queue and shows the front one in the panel until a button answers it. Ask
 * appends, Answer_ takes the front one off, and ShowFront brings the panel in line with whatever
 * is then at the front, closing it when nothing is left. The callback given to Ask carries the
 * answer back to the asker.
 */
#include "store/PurchaseModal.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

PurchaseModal* PurchaseModal::instance = nullptr;

void PurchaseModal::Awake() {
    instance = this;
    // "waiting" counts the question on show too, so a single open question reports 1.
    StateReport::Add("purchaseModal", this, [this] {
        return nlohmann::json{{"open", IsOpen()}, {"asking", Asking()},
                              {"product", questions_.empty() ? "" : questions_.front().product},
                              {"waiting", questions_.size()}};
    });
}

void PurchaseModal::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PurchaseModal::References(ReferenceVisitor& v) {
    REFERENCES(v, panel, txtTitle, txtProduct, txtPrice, imgProduct, btnPurchaseApprove, btnPurchaseDecline, btnPurchaseLater);
}

void PurchaseModal::Start() {
    ERR_FAIL_NULL(panel);
    if (txtTitle) txtTitle->text = kTitle;
    BindClick(btnPurchaseApprove, this, [this] { Answer_(Answer::Approve); });
    BindClick(btnPurchaseDecline, this, [this] { Answer_(Answer::Decline); });
    BindClick(btnPurchaseLater, this, [this] { Answer_(Answer::Later); });
    // A question may have been asked before Start ran; its panel then has to stay open.
    if (questions_.empty()) panel->SetActive(false);
}

bool PurchaseModal::IsOpen() const { return panel && panel->activeSelf(); }

void PurchaseModal::Ask(const std::string& transaction, const std::string& product, const std::string& price,
                        const std::string& picture, OnAnswer answer) {
    questions_.push_back({transaction, product, price, picture, std::move(answer)});
    // With more than one in the queue the front has not changed, so the question on screen is left
    // as it is.
    if (questions_.size() == 1) ShowFront();
}

void PurchaseModal::ShowFront() {
    if (!panel) return;
    if (questions_.empty()) {
        if (AnimTool::instance && panel->activeSelf())
            AnimTool::instance->ScaleShow(panel, false);
        else
            panel->SetActive(false);
        return;
    }
    const Question& q = questions_.front();
    if (txtProduct) txtProduct->text = q.product;
    if (txtPrice) txtPrice->text = q.price;
    if (imgProduct && !q.picture.empty()) imgProduct->SetSprite(q.picture);
    for (Button* b : {btnPurchaseApprove, btnPurchaseDecline, btnPurchaseLater})
        if (b) b->interactable = true;
    if (!panel->activeSelf()) {
        panel->SetActive(true);
        AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/panelStore");
    }
}

void PurchaseModal::Answer_(Answer answer) {
    if (!IsOpen() || questions_.empty()) return;
    // Disabled before ShowFront, which enables them again only when another question follows.
    for (Button* b : {btnPurchaseApprove, btnPurchaseDecline, btnPurchaseLater})
        if (b) b->interactable = false;
    Question q = std::move(questions_.front());
    questions_.pop_front();
    // Indexed by the value of Answer, so the order must match the enum: Later is 2 and gives
    // "later".
    static constexpr const char* kNames[] = {"approve", "decline", "later"};
    Debug::Log("Test purchase " + q.transaction + ": " + kNames[static_cast<int>(answer)]);
    ShowFront();
    // Called last, from the moved-out copy: the queue no longer holds this question, so a callback
    // that calls Ask again finds it already up to date.
    if (q.answer) q.answer(q.transaction, answer);
}

// The callbacks of the dropped questions are not called.
void PurchaseModal::Forget() {
    questions_.clear();
    if (panel) panel->SetActive(false);
}
