/*
 * Each purchase becomes a question to the shared PurchaseModal, and the button pressed there is
 * passed on to Approve, Decline or Defer under the transaction's id.
 */
#include "store/SandboxPurchaseService.h"

#include "engine/Log.h"
#include "store/PurchaseModal.h"

// The callbacks given to the dialog capture this service, so they have to be dropped before it is
// gone.
SandboxPurchaseService::~SandboxPurchaseService() {
    if (PurchaseModal::instance) PurchaseModal::instance->Forget();
}

void SandboxPurchaseService::Ask(const Transaction& transaction) {
    PurchaseModal* modal = PurchaseModal::instance;
    if (!modal) {
        // No dialog in this run: the purchase waits, and is asked again when the service next starts.
        Debug::Log("Purchase store: no dialog to ask for " + transaction.id + "; it waits");
        return;
    }
    // Without a describe hook the product itself serves as the title, with price and picture left
    // empty.
    const Description shown = describe ? describe(transaction.product) : Description{transaction.product, "", ""};
    modal->Ask(transaction.id, shown.title, shown.price, shown.picture, [this](const std::string& id, PurchaseModal::Answer answer) {
        switch (answer) {
            case PurchaseModal::Answer::Approve: Approve(id); break;
            case PurchaseModal::Answer::Decline: Decline(id); break;
            case PurchaseModal::Answer::Later: Defer(id); break;
        }
    });
}

void SandboxPurchaseService::OnReady(const std::vector<Transaction>& waiting) {
    for (const Transaction& t : waiting) Ask(t);
}
