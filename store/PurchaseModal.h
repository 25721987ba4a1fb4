#pragma once
// The sandbox store's dialog: "Test purchase — no payment is taken", the product and its price, and three
// answers: APPROVE (the purchase is paid), DECLINE (it is refused) and LATER (it waits for an answer that
// comes later). It stands on the persistent object, over every scene; purchases asked while it is open
// wait their turn. Each question is answered once: the buttons are disabled from the tap that answers.
#include <deque>
#include <functional>
#include <string>

#include "engine/Component.h"

class Button;
class GameObject;
class Image;
class Text;

class PurchaseModal : public Component {
public:
    COMPONENT(PurchaseModal)

    enum class Answer { Approve, Decline, Later };
    using OnAnswer = std::function<void(const std::string& transaction, Answer answer)>;

    static PurchaseModal* instance;
    static constexpr const char* kTitle = "Test purchase \u2014 no payment is taken";

    GameObject* panel = nullptr;
    Text* txtTitle = nullptr;
    Text* txtProduct = nullptr;
    Text* txtPrice = nullptr;
    Image* imgProduct = nullptr;
    Button* btnPurchaseApprove = nullptr;
    Button* btnPurchaseDecline = nullptr;
    Button* btnPurchaseLater = nullptr;

    // Asks about a transaction (shown at once, or after the questions before it).
    void Ask(const std::string& transaction, const std::string& product, const std::string& price,
             const std::string& picture, OnAnswer answer);
    // Drops every question (their service is gone); the dialog closes.
    void Forget();
    bool IsOpen() const;
    // The transaction the dialog asks about now ("" when closed).
    std::string Asking() const { return questions_.empty() ? "" : questions_.front().transaction; }
    void Answer_(Answer answer);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    struct Question {
        std::string transaction, product, price, picture;
        OnAnswer answer;
    };
    void ShowFront();
    std::deque<Question> questions_;
};
