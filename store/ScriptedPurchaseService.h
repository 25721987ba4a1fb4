#pragma once
// The purchase service of scripted and automatic runs (--purchases): every purchase is answered the same
// way, with no dialog, answerSeconds after it starts. An approved one completes deliverSeconds after its
// payment, which leaves the moment between the payment and the grant that a stopped game must survive.
// Duplicate approves as well, then delivers the completion once more duplicateSeconds after the first, as a
// store that repeats its callback: the game must grant it once.
#include <optional>
#include <string>

#include "store/PurchaseService.h"

class ScriptedPurchaseService : public PurchaseService {
public:
    enum class Answer { Approve, Decline, Defer, Fail, Duplicate };
    static constexpr const char* kFailReason = "the payment failed";

    explicit ScriptedPurchaseService(Answer answer) : answer(answer) {}

    Answer answer;
    float answerSeconds = 0.5f;
    float duplicateSeconds = 0.5f;

    std::string Mode() const override { return AnswerName(answer); }
    static std::string AnswerName(Answer answer);
    static std::optional<Answer> ParseAnswer(const std::string& name);

protected:
    void Ask(const Transaction& transaction) override;
    // Purchases asked before the game stopped get their answer now.
    void OnReady(const std::vector<Transaction>& waiting) override;

private:
    void Answer_(const std::string& id);
};
