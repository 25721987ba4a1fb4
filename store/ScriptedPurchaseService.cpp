/*
 * Ask starts a timer for each purchase, and when it runs out Answer_ applies the one configured
 * answer.
 */
#include "store/ScriptedPurchaseService.h"

std::string ScriptedPurchaseService::AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Approve: return "approve";
        case Answer::Decline: return "decline";
        case Answer::Defer: return "defer";
        case Answer::Fail: return "fail";
        case Answer::Duplicate: return "duplicate";
    }
    return "approve";
}

// Names are compared through AnswerName, so both directions share one spelling. A new answer must
// join this list too, or its name gives nullopt.
std::optional<ScriptedPurchaseService::Answer> ScriptedPurchaseService::ParseAnswer(const std::string& name) {
    for (Answer a : {Answer::Approve, Answer::Decline, Answer::Defer, Answer::Fail, Answer::Duplicate})
        if (AnswerName(a) == name) return a;
    return std::nullopt;
}

void ScriptedPurchaseService::Ask(const Transaction& transaction) {
    // The id is copied, as the lambda runs after Ask has returned.
    After(answerSeconds, [this, id = transaction.id] { Answer_(id); });
}

void ScriptedPurchaseService::OnReady(const std::vector<Transaction>& waiting) {
    for (const Transaction& t : waiting)
        if (t.state == State::Asked) Ask(t);
}

void ScriptedPurchaseService::Answer_(const std::string& id) {
    switch (answer) {
        case Answer::Approve: Approve(id); break;
        case Answer::Decline: Decline(id); break;
        case Answer::Defer: Defer(id); break;
        case Answer::Fail: Fail(id, kFailReason); break;
        case Answer::Duplicate:
            Approve(id);
            // This delay counts from the approval: with deliverSeconds 1 and duplicateSeconds 0.5
            // the repeat comes at 1.5 seconds, half a second after the first.
            After(deliverSeconds + duplicateSeconds, [this, id] { DeliverAgain(id); });
            break;
    }
}
